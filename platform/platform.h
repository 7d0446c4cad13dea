// The one door to the operating system: screen, image slots, sprites, 2D drawing, input, system.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pad_pointer.h"

namespace platform {

/// One display mode as the screen reports it.
struct DisplayMode {
    int16_t width = 0;
    int16_t height = 0;
    int16_t depth = 0;
    int16_t refresh = 0;
};

/// Orders display modes smallest first (by width, then height, then refresh, then depth) and drops
/// exact duplicates, as every backend reports them.
void sortDisplayModes(std::vector<DisplayMode>& modes);

/// An RGB colour, each channel 0..255.
struct Colour {
    uint8_t r = 0, g = 0, b = 0;
};

/// A colour channel from any integer, held to 0..255.
inline uint8_t colourChannel(int value) {
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

/// How sprites are mixed with what is already on the screen.
enum class Blend {
    Normal,   // source * alpha + destination * (1 - alpha)
    Additive, // source * alpha added to the destination
};

/// 2D drawing modes: they decide whether boxes are filled and whether text gets a background box.
enum class DrawMode {
    Default,     // boxes filled, text on an opaque background
    Transparent, // boxes filled, text without background
    Outlined,    // boxes as outlines, text on an opaque background
};

/// What opening the screen asks for.
struct ScreenRequest {
    int width = 1280;
    int height = 1024;
    bool windowed = true; // a resizable window, else a full screen at 32-bit colour
    std::string title = "Bad Solution Window";
};

/// A corner of a sprite transform, in screen pixels.
struct Point {
    float x = 0, y = 0;
};

/// Mouse buttons as indexed by `mouseButton`.
enum MouseButton { MouseLeft = 0, MouseRight = 1, MouseMiddle = 2 };

/// Game controllers: two pads, one per player (the first connected is player 1's), in SDL's layout.
namespace pad {
/// Pads the platform follows; a third pad waits until one of the two is removed.
constexpr int Players = 2;
/// Buttons as indexed in `PadState::buttons`; A is the south button, B east, X west, Y north.
enum Button {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    ButtonCount
};
/// Axes as indexed in `PadState::axes`: sticks -32768..32767 (right and down positive), triggers 0..32767.
enum Axis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, AxisCount };
/// How far an axis must be pushed to count as held: half its range.
constexpr int AxisHeld = 16384;
} // namespace pad

/// One pad as sampled: whether it is there, its buttons and axes, and its name from SDL's database.
struct PadState {
    bool connected = false;
    std::array<bool, pad::ButtonCount> buttons{};
    std::array<int16_t, pad::AxisCount> axes{};
    std::string name;
};

/// One pad input as a binding names it: a button, or an axis pushed past `pad::AxisHeld` one way.
struct PadInput {
    enum Kind : uint8_t { None, Button, AxisNegative, AxisPositive };
    Kind kind = None;
    uint8_t index = 0; // a pad::Button or pad::Axis
    friend bool operator==(const PadInput&, const PadInput&) = default;
};

/// Whether an input is down on a sampled pad (never on a pad that is not connected).
bool padInputDown(const PadState& state, PadInput input);
/// The input of a name as pads.ini writes it (SDL's names: "a", "dpleft", "leftshoulder", and an axis
/// with its direction, "leftx-", "lefty+"); None for an unknown name. Case is ignored.
PadInput padInputOfName(std::string_view name);
/// The name of an input as pads.ini writes it ("" for None).
std::string padInputName(PadInput input);

/// Raw input that a backend records once per frame; the portable layer derives "released".
struct RawInput {
    std::array<bool, 256> keys{}; // indexed by the game's scan-code numbers (see keycodes below)
    int mouseX = 0, mouseY = 0;   // in screen pixels (after the window's stretch is undone)
    std::array<bool, 3> buttons{};
    int wheel = 0;               // wheel steps since the previous sample, up positive
    bool closeRequested = false; // the window's close button was pressed since the previous sample
    std::array<PadState, pad::Players> pads{}; // index 0 is player 1's pad
};

/// Key codes: set-1 scan codes, extended keys + 128. keys.ini stores these numbers.
namespace key {
constexpr int Escape = 1, Digit1 = 2, Digit2 = 3, Digit0 = 11, Return = 28, Space = 57, P = 25, L = 38,
              C = 46;
constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, KeypadMinus = 74, KeypadPlus = 78;
constexpr int RightShift = 54, RightControl = 157, Up = 200, Left = 203, Right = 205, Down = 208;
constexpr int LeftShift = 42;
constexpr int W = 17, S = 31, A = 30, D = 32, Q = 16, E = 18;
constexpr int Count = 256;
} // namespace key

/// Thrown by a backend whose exit is intercepted (the headless one) so a test sees the program end.
struct ExitRequested {
    int code = 0;
};

/// Every service the programs need from the machine. Two implementations: sdl/ and headless/.
class Platform {
  public:
    virtual ~Platform() = default;

    // ---- screen ---------------------------------------------------------------------------------
    /// Prepares sprite support; false when the machine cannot draw sprites at all.
    virtual bool initSprites() = 0;
    /// The display modes, smallest first, so the last one is the largest.
    virtual std::vector<DisplayMode> displayModes() = 0;
    /// Opens a window or a full screen of the requested size; false on failure.
    virtual bool openScreen(const ScreenRequest& request) = 0;
    /// Whether the screen can be drawn to (false while a full screen is switched away from).
    virtual bool screenActive() = 0;
    /// Screen size in pixels as opened (the logical size; a window stretches it).
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    /// Fills the whole screen with one colour.
    virtual void clearScreen(Colour colour) = 0;
    /// Shows what has been drawn; paced by vsync on a real screen.
    virtual void flipScreen() = 0;
    /// Gives the mouse back to the desktop (the screen was switched away from).
    virtual void releaseMouse() = 0;
    /// Takes the mouse again.
    virtual void captureMouse() = 0;

    // ---- image slots ----------------------------------------------------------------------------
    /// Loads a BMP into a slot; black (0,0,0) becomes fully transparent. False leaves the slot empty.
    virtual bool loadImage(int slot, const std::string& gamePath) = 0;
    /// Makes a blank (black, transparent) image of the given size in a slot.
    virtual bool createImage(int slot, int width, int height) = 0;
    /// Copies a rectangle of the screen into a slot (opaque).
    virtual bool grabScreen(int slot, int x, int y, int width, int height) = 0;
    /// Frees a slot; later draws of it draw nothing.
    virtual void freeImage(int slot) = 0;
    /// Size of the image in a slot; 0 for an empty slot.
    virtual int imageWidth(int slot) const = 0;
    virtual int imageHeight(int slot) const = 0;

    // ---- sprite pass ----------------------------------------------------------------------------
    /// Begins a pass of sprite draws; false when the platform refuses.
    virtual bool beginSprites() = 0;
    virtual void endSprites() = 0;
    /// Zooms a slot's image to a drawn size in pixels; lasts until changed, ends a corner transform.
    virtual void zoomImage(int slot, float width, float height) = 0;
    /// Turns a slot's image to an absolute angle in degrees (clockwise), about its centre.
    virtual void rotateImage(int slot, float degrees) = 0;
    /// Maps the image's top-left, top-right, bottom-right and bottom-left onto four points; draws
    /// of the slot then use these corners (moved by the draw position) until the next zoom or turn.
    virtual void transformImage(int slot, Point c1, Point c2, Point c3, Point c4) = 0;
    /// Blending for the following sprite draws.
    virtual void setBlend(Blend blend) = 0;
    /// Draws a slot's image with its top-left at (x, y) and the given alpha (0..255).
    virtual void drawImage(int slot, float x, float y, int alpha) = 0;

    // ---- 2D drawing -----------------------------------------------------------------------------
    virtual void setDrawMode(DrawMode mode) = 0;
    virtual DrawMode drawMode() const = 0;
    /// Text in the default font; the back colour fills its box unless the mode is Transparent.
    virtual void drawText(int x, int y, std::string_view text, Colour front, Colour back) = 0;
    virtual int textWidth(std::string_view text) = 0;
    virtual int textHeight(std::string_view text) = 0;
    /// A box, filled or outlined as the drawing mode says.
    virtual void drawBox(int x, int y, int width, int height, Colour colour) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2, Colour colour) = 0;

    // ---- input ----------------------------------------------------------------------------------
    /// Samples keyboard, mouse, pads and window events once per frame; held/released derive from it.
    void sampleInput();
    /// Whether a key is down in the latest sample.
    bool keyHeld(int code) const { return valid(code) && current_.keys[code]; }
    /// Whether a key went up between the previous sample and the latest one.
    bool keyReleased(int code) const { return valid(code) && previous_.keys[code] && !current_.keys[code]; }
    /// The character of the first key released in the latest sample ("" when none or no character).
    const std::string& releasedCharacter() const { return releasedCharacter_; }
    int mouseX() const { return current_.mouseX; }
    int mouseY() const { return current_.mouseY; }
    bool mouseButton(int button) const { return button >= 0 && button < 3 && current_.buttons[button]; }
    /// Wheel steps since the previous sample.
    int mouseWheel() const { return current_.wheel; }
    /// Whether the window's close button was pressed since the previous sample.
    bool closeRequested() const { return current_.closeRequested; }
    /// The raw state of the latest sample.
    const RawInput& sampled() const { return current_; }

    /// Replaces the machine's keys, mouse and wheel by a feed (a replay) from the next sample on; the
    /// machine's close requests still count. A feed that returns false has run out: nothing is held then.
    /// While a feed or a tap is set, released keys type their US-layout character on every machine.
    void setInputFeed(std::function<bool(RawInput&)> feed) { feed_ = std::move(feed); }
    /// Hands every sample, as the game will see it, to a tap (a replay recorder).
    void setInputTap(std::function<void(const RawInput&)> tap) { tap_ = std::move(tap); }
    /// Lets the pads move the mouse pointer and press its left button from the next sample on (the menu);
    /// the tap still sees the pads as they were, so a replay moves the pointer again in the same way.
    void setPadPointer(bool on);
    /// The pad of a player (0 or 1) in the latest sample; a disconnected, idle pad for any other number.
    const PadState& pad(int player) const { return validPad(player) ? current_.pads[player] : noPad_; }
    /// Whether a pad input of a player is down in the latest sample.
    bool padHeld(int player, PadInput input) const { return padInputDown(pad(player), input); }
    /// Whether a pad input of a player was down in the previous sample.
    bool padWasHeld(int player, PadInput input) const {
        return validPad(player) && padInputDown(previous_.pads[player], input);
    }
    /// Whether a pad input of a player went up between the previous sample and the latest one.
    bool padReleased(int player, PadInput input) const {
        return padWasHeld(player, input) && !padHeld(player, input);
    }

    // ---- system ---------------------------------------------------------------------------------
    /// Milliseconds since an arbitrary start.
    virtual uint32_t ticks() = 0;
    virtual void sleep(uint32_t milliseconds) = 0;
    /// A modal message box; returns when dismissed.
    virtual void messageBox(const std::string& title, const std::string& text) = 0;
    /// Releases the screen and ends the process with the given code, after the exit hook has run.
    [[noreturn]] virtual void exit(int code) = 0;
    /// Something to do just before the program ends, however it ends (a replay to write).
    void setExitHook(std::function<void()> hook) { exitHook_ = std::move(hook); }

  protected:
    /// Runs the exit hook once; every backend's exit calls it first.
    void runExitHook() {
        if (auto hook = std::move(exitHook_)) hook();
    }
    /// Fills `raw` with the state of the machine now.
    virtual void pollInput(RawInput& raw) = 0;
    /// The character a released key gives with the modifiers of `raw` ("" if none).
    virtual std::string characterOfKey(int code, const RawInput& raw) = 0;

  private:
    static bool valid(int code) { return code >= 0 && code < key::Count; }
    static bool validPad(int player) { return player >= 0 && player < pad::Players; }
    static inline const PadState noPad_{};
    RawInput previous_{}, current_{};
    std::string releasedCharacter_;
    std::function<bool(RawInput&)> feed_;
    std::function<void(const RawInput&)> tap_;
    std::function<void()> exitHook_;
    bool padPointerOn_ = false;
    PadPointer padPointer_;
};

} // namespace platform
