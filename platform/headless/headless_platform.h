// The headless backend: real drawing into an offscreen surface, scripted input, recorded system calls.
#pragma once

#include "platform/sdl_drawing.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// What the machine of a headless platform looks like and which of its start-up steps succeed.
struct HeadlessOptions {
    std::vector<DisplayMode> modes = {
        {640, 480, 32, 60}, {800, 600, 32, 60}, {1024, 768, 32, 60}, {1280, 1024, 32, 60}};
    bool screenActive = true;
    bool initSpritesSucceeds = true;
    bool openScreenSucceeds = true;
    bool beginSpritesSucceeds = true;
};

/// One scripted change of a pad, applied in order within its frame.
struct PadChange {
    enum What { Connect, Disconnect, Down, Up, Move } what = Connect;
    int player = 0;
    int index = 0; // the button or axis
    int value = 0; // the axis position
    std::string name;
};

/// The input of one scripted frame: what changes when `sampleInput` is called for the frame's number.
struct ScriptedFrame {
    std::vector<int> keysDown, keysUp;
    std::optional<std::pair<int, int>> mousePosition;
    std::vector<int> buttonsDown, buttonsUp;
    int wheelSteps = 0;
    bool closeRequest = false;
    std::vector<PadChange> padChanges;

    /// The key goes down in this frame and stays down until a frame lets it up.
    ScriptedFrame& down(int code);
    /// The key goes up in this frame.
    ScriptedFrame& up(int code);
    /// The mouse moves to (x, y) in screen pixels and stays there.
    ScriptedFrame& mouse(int x, int y);
    /// A mouse button goes down and stays down.
    ScriptedFrame& press(int button);
    /// A mouse button goes up.
    ScriptedFrame& release(int button);
    /// Wheel steps in this frame (up positive); they add up when given twice.
    ScriptedFrame& wheel(int steps);
    /// The window's close button is pressed in this frame.
    ScriptedFrame& close();
    /// A pad is plugged in as a player's pad (idle, all buttons up) and stays until unplugged.
    ScriptedFrame& padConnect(int player, const std::string& name = "Scripted pad");
    /// A player's pad is unplugged: it reads as disconnected, nothing held.
    ScriptedFrame& padDisconnect(int player);
    /// A pad button goes down and stays down (plugging the pad in if it is not).
    ScriptedFrame& padDown(int player, int button);
    /// A pad button goes up.
    ScriptedFrame& padUp(int player, int button);
    /// A pad axis moves to `value` (held to -32768..32767) and stays there (plugging the pad in).
    ScriptedFrame& padAxis(int player, int axis, int value);
};

/// A message box that a headless run would have shown.
struct RecordedMessage {
    std::string title;
    std::string text;
};

/// A full platform with no display: SDL's software renderer on an ARGB surface, input from a script.
class HeadlessPlatform : public SdlDrawing {
  public:
    /// Milliseconds the simulated clock moves on per flip.
    static constexpr uint32_t frameMilliseconds = 16;

    explicit HeadlessPlatform(HeadlessOptions options = {});
    ~HeadlessPlatform() override;

    // The screen and system services of platform.h, documented there; the clock is simulated.
    bool initSprites() override { return options_.initSpritesSucceeds; }
    std::vector<DisplayMode> displayModes() override;
    bool openScreen(const ScreenRequest& request) override;
    bool screenActive() override { return options_.screenActive; }
    void flipScreen() override;
    void releaseMouse() override { mouseCaptured_ = false; }
    void captureMouse() override { mouseCaptured_ = true; }
    bool beginSprites() override;

    uint32_t ticks() override { return ticks_; }
    void sleep(uint32_t milliseconds) override { ticks_ += milliseconds; }
    void messageBox(const std::string& title, const std::string& text) override;
    /// Records the code and throws ExitRequested{code}.
    [[noreturn]] void exit(int code) override;

    // ---- for tests and tools -------------------------------------------------------------------
    /// The script entry of a frame: frame N is the N-th call of `sampleInput` (counting from 0).
    ScriptedFrame& script(int frame) { return script_[frame]; }
    /// A key pressed in one frame and let up in the next.
    void tap(int code, int frame);
    /// A pad button pressed in one frame and let up in the next.
    void tapPad(int player, int button, int frame);
    /// How many times input has been sampled so far (the number of the next scripted frame).
    int sampledFrames() const { return sampled_; }
    /// Sets whether the screen counts as active (a full screen switched away from when false).
    void setScreenActive(bool active) { options_.screenActive = active; }
    /// The message boxes shown so far, oldest first.
    const std::vector<RecordedMessage>& messages() const { return messages_; }
    /// The code given to `exit`, if it was called.
    std::optional<int> exitCode() const { return exitCode_; }
    /// The request of the last successful `openScreen`.
    const std::optional<ScreenRequest>& openedScreen() const { return opened_; }
    /// Whether the program holds the mouse (captureMouse after the last releaseMouse).
    bool mouseCaptured() const { return mouseCaptured_; }
    /// Flips so far.
    int frameCount() const { return frames_; }
    /// Writes the screen as a BMP file; false when there is no screen or the write failed.
    bool saveFrame(const std::string& path) const;

  protected:
    void pollInput(RawInput& raw) override;
    std::string characterOfKey(int code, const RawInput& raw) override;

  private:
    void closeScreen();
    void applyPadChange(const PadChange& change);

    HeadlessOptions options_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* softwareRenderer_ = nullptr;
    std::optional<ScreenRequest> opened_;

    std::map<int, ScriptedFrame> script_;
    int sampled_ = 0;
    RawInput held_{}; // keys, buttons and mouse position as the script has left them

    uint32_t ticks_ = 0;
    int frames_ = 0;
    bool mouseCaptured_ = false;
    std::vector<RecordedMessage> messages_;
    std::optional<int> exitCode_;
};

} // namespace platform
