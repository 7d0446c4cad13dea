// The headless backend: SDL's software renderer on an offscreen surface, a frame script, a simulated clock.
#include "platform/headless/headless_platform.h"

#include "platform/bmp_loader.h"
#include "platform/files.h"
#include "platform/keycodes.h"

#include <algorithm>

namespace platform {

// Runs the platform without a display: drawing lands in a surface in memory, input comes from a
// script keyed by frame number, and the clock moves on by flips and sleeps alone. The
// ScriptedFrame builders only record changes and return the frame so that calls can be chained.
// Each input poll looks up the entry for its running number and applies it to held_, which carries
// keys, buttons, mouse and pads over to later polls. Polls and flips have separate counters, so a
// script follows the polls, not the frames drawn.
ScriptedFrame& ScriptedFrame::down(int code) {
    keysDown.push_back(code);
    return *this;
}

ScriptedFrame& ScriptedFrame::up(int code) {
    keysUp.push_back(code);
    return *this;
}

ScriptedFrame& ScriptedFrame::mouse(int x, int y) {
    mousePosition = std::pair{x, y};
    return *this;
}

ScriptedFrame& ScriptedFrame::press(int button) {
    buttonsDown.push_back(button);
    return *this;
}

ScriptedFrame& ScriptedFrame::release(int button) {
    buttonsUp.push_back(button);
    return *this;
}

ScriptedFrame& ScriptedFrame::wheel(int steps) {
    wheelSteps += steps;
    return *this;
}

ScriptedFrame& ScriptedFrame::close() {
    closeRequest = true;
    return *this;
}

ScriptedFrame& ScriptedFrame::padConnect(int player, const std::string& name) {
    padChanges.push_back({PadChange::Connect, player, 0, 0, name});
    return *this;
}

ScriptedFrame& ScriptedFrame::padDisconnect(int player) {
    padChanges.push_back({PadChange::Disconnect, player, 0, 0, {}});
    return *this;
}

ScriptedFrame& ScriptedFrame::padDown(int player, int button) {
    padChanges.push_back({PadChange::Down, player, button, 0, {}});
    return *this;
}

ScriptedFrame& ScriptedFrame::padUp(int player, int button) {
    padChanges.push_back({PadChange::Up, player, button, 0, {}});
    return *this;
}

ScriptedFrame& ScriptedFrame::padAxis(int player, int axis, int value) {
    // The value is stored as given; applyPadChange limits it when the frame is played.
    padChanges.push_back({PadChange::Move, player, axis, value, {}});
    return *this;
}

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options) : options_(std::move(options)) {}

HeadlessPlatform::~HeadlessPlatform() {
    closeScreen();
}

void HeadlessPlatform::closeScreen() {
    // The order matters: the drawing base lets go of the renderer before it is destroyed, and the
    // renderer goes before the surface it draws into. Nulling both pointers lets this run again
    // from openScreen or the destructor.
    detachRenderer();
    if (softwareRenderer_) SDL_DestroyRenderer(softwareRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
    softwareRenderer_ = nullptr;
    surface_ = nullptr;
    opened_.reset();
}

std::vector<DisplayMode> HeadlessPlatform::displayModes() {
    // Sorts a copy, so the configured list keeps its own order.
    std::vector<DisplayMode> modes = options_.modes;
    sortDisplayModes(modes);
    return modes;
}

bool HeadlessPlatform::openScreen(const ScreenRequest& request) {
    // The old screen goes first, even when the new request is then refused; openedScreen() is
    // empty after such a failure.
    closeScreen();
    if (!options_.openScreenSucceeds || request.width <= 0 || request.height <= 0 ||
        request.width > maxImageSide || request.height > maxImageSide)
        return false;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, request.width, request.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return false;
    softwareRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!softwareRenderer_) {
        // Releases the surface that was already created.
        closeScreen();
        return false;
    }
    attachRenderer(softwareRenderer_, request.width, request.height);
    clearScreen(Colour{});
    opened_ = request;
    return true;
}

bool HeadlessPlatform::beginSprites() {
    // The option is tested first, so a simulated failure never reaches the real drawing code.
    return options_.beginSpritesSucceeds && SdlDrawing::beginSprites();
}

void HeadlessPlatform::flipScreen() {
    // Nothing to show: the surface keeps the frame for pixel() and saveFrame() until it is drawn over.
    if (softwareRenderer_) SDL_RenderFlush(softwareRenderer_);
    ++frames_;
    ticks_ += frameMilliseconds;
}

void HeadlessPlatform::messageBox(const std::string& title, const std::string& text) {
    messages_.push_back({title, text});
}

void HeadlessPlatform::exit(int code) {
    // The hook has to run before the throw, which leaves this function for good.
    runExitHook();
    exitCode_ = code;
    // Unwinds to whoever catches it instead of ending the process, so the caller can go on and
    // look at exitCode().
    throw ExitRequested{code};
}

void HeadlessPlatform::tap(int code, int frame) {
    // tap(30, 5) is down for poll 5 and up from poll 6. Both steps add to whatever those frames
    // already hold.
    script(frame).down(code);
    script(frame + 1).up(code);
}

void HeadlessPlatform::tapPad(int player, int button, int frame) {
    script(frame).padDown(player, button);
    script(frame + 1).padUp(player, button);
}

void HeadlessPlatform::applyPadChange(const PadChange& change) {
    if (change.player < 0 || change.player >= pad::Players) return;
    PadState& state = held_.pads[change.player];
    // Input from a pad that is not plugged in plugs it in, as a scripted pad.
    if (change.what != PadChange::Disconnect && !state.connected) {
        state = PadState{};
        state.connected = true;
        state.name = "Scripted pad";
    }
    switch (change.what) {
    case PadChange::Connect:
        // Connecting a pad that is already connected starts it afresh: held buttons are let go and
        // the axes return to zero.
        state = PadState{};
        state.connected = true;
        state.name = change.name;
        break;
    case PadChange::Disconnect:
        state = PadState{};
        break;
    case PadChange::Down:
    case PadChange::Up:
        // A button number out of range is ignored, though the pad has been plugged in by then.
        if (change.index >= 0 && change.index < pad::ButtonCount)
            state.buttons[change.index] = change.what == PadChange::Down;
        break;
    case PadChange::Move:
        if (change.index >= 0 && change.index < pad::AxisCount)
            state.axes[change.index] = static_cast<int16_t>(std::clamp(change.value, -32768, 32767));
        break;
    }
}

void HeadlessPlatform::pollInput(RawInput& raw) {
    // The first poll is frame 0, and the count rises even when the script has nothing for the
    // frame.
    const int frame = sampled_++;
    // Wheel steps and close requests last one sample; keys, buttons and the mouse stay as left.
    held_.wheel = 0;
    held_.closeRequested = false;
    // find is used because operator[] would add an empty entry for each unscripted frame.
    if (auto found = script_.find(frame); found != script_.end()) {
        const ScriptedFrame& step = found->second;
        for (int code : step.keysDown)
            if (code >= 0 && code < key::Count) held_.keys[code] = true;
        // Ups are applied after downs, so a key listed in both within one frame ends up released.
        for (int code : step.keysUp)
            if (code >= 0 && code < key::Count) held_.keys[code] = false;
        for (int button : step.buttonsDown)
            if (button >= 0 && button < 3) held_.buttons[button] = true;
        for (int button : step.buttonsUp)
            if (button >= 0 && button < 3) held_.buttons[button] = false;
        // Without a scripted position the mouse stays where it was.
        if (step.mousePosition) {
            held_.mouseX = step.mousePosition->first;
            held_.mouseY = step.mousePosition->second;
        }
        // Unlike keys, pad changes play in the order they were recorded, so a padUp followed by a
        // padDown leaves the button held.
        for (const PadChange& change : step.padChanges) applyPadChange(change);
        held_.wheel = step.wheelSteps;
        held_.closeRequested = step.closeRequest;
    }
    raw = held_;
}

std::string HeadlessPlatform::characterOfKey(int code, const RawInput& raw) {
    // Either Shift key will do; Caps Lock plays no part.
    return keyCharacter(code, raw.keys[key::LeftShift] || raw.keys[key::RightShift]);
}

bool HeadlessPlatform::saveFrame(const std::string& path) const {
    if (!softwareRenderer_) return false;
    // Pending drawing must reach the surface first, since the BMP is written from the surface and
    // not from the renderer.
    SDL_RenderFlush(softwareRenderer_);
    return SDL_SaveBMP(surface_, nativePath(path).c_str()) == 0;
}

} // namespace platform
