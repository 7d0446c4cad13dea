// The real backend: window or full screen, display modes, the stretched flip, events, message box, exit.
#include "platform/sdl/sdl_platform.h"

#include "platform/keycodes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

// Runs the program on a real display through SDL. openScreen builds a window, a renderer and a
// texture of the requested size; drawing goes into that texture, and flipScreen copies it to the
// window. handleEvents empties SDL's queue into members, and pollInput joins those with the
// current state of keys, mouse and pads into one RawInput, then clears what belongs to a single
// sample. Video starts on first need through startVideo, which brings the pads up with it, and
// shutdown takes everything down in the reverse order.
int16_t toInt16(int value) {
    return static_cast<int16_t>(std::clamp(value, 0, 32767));
}

} // namespace

// After an explicit shutdown this finds null pointers and cleared flags, so nothing is destroyed
// twice.
SdlPlatform::~SdlPlatform() {
    shutdown();
}

// May be called repeatedly: initSprites, displayModes and openScreen each call it, so none depends
// on another having run first. Its result covers video only; a failure of the pads does not show
// in it.
bool SdlPlatform::startVideo() {
    if (videoStarted_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL counts the starts of a subsystem. The flag makes sure that the one start here is matched
    // by one quit in shutdown.
    videoStarted_ = true;
    // Keys are read as scan codes; text-input events would only fill the queue.
    SDL_StopTextInput();
    startPads();
    return true;
}

void SdlPlatform::startPads() {
    // Without the controller subsystem the game still runs on the keyboard.
    if (padsStarted_ || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    padsStarted_ = true;
    // A player may add mappings for pads SDL's database does not know, in SDL's own file format.
    if (std::FILE* extra = std::fopen("gamecontrollerdb.txt", "rb")) {
        // The file was opened only to see whether it exists; SDL opens it again by name. The name
        // is relative, so it is looked up in the current directory.
        std::fclose(extra);
        SDL_GameControllerAddMappingsFromFile("gamecontrollerdb.txt");
    }
    // Pads already plugged in arrive as "added" events with the first poll.
}

void SdlPlatform::stopPads() {
    if (!padsStarted_) return;
    // Controllers are closed while their subsystem still runs. Resetting the whole slot also drops
    // its instance and any presses not yet sampled.
    for (OpenPad& slot : pads_) {
        if (slot.controller) SDL_GameControllerClose(slot.controller);
        slot = OpenPad{};
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    padsStarted_ = false;
}

// Puts a pad into the first free slot, and the slot's index is the player. A device index can
// shift when pads come and go, so the slot remembers the instance ID, which stays the same while
// the pad is connected.
void SdlPlatform::openPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // The same pad can come by twice, once from its "added" event and once from the scan in
    // closePad. It must not take both slots.
    for (const OpenPad& slot : pads_)
        if (slot.controller && slot.instance == instance) return;
    for (OpenPad& slot : pads_) {
        if (slot.controller) continue;
        slot.controller = SDL_GameControllerOpen(deviceIndex);
        // If the open failed, the controller is still null and the slot counts as free.
        if (slot.controller) slot.instance = instance;
        return;
    }
}

void SdlPlatform::closePad(SDL_JoystickID instance) {
    for (OpenPad& slot : pads_) {
        if (!slot.controller || slot.instance != instance) continue;
        SDL_GameControllerClose(slot.controller);
        // Has to happen before the scan below, because openPad looks for a slot without a
        // controller. The other pad keeps its slot, so its player does not change when this one
        // leaves.
        slot = OpenPad{};
    }
    // A pad that waited while both slots were taken gets the free one.
    for (int index = 0; index < SDL_NumJoysticks(); ++index) openPad(index);
}

// Fills in the players who have a pad and leaves the others as they are in `raw`. Button and axis
// numbers are cast straight to SDL's enums, which is why the asserts compare both ends of each
// list.
void SdlPlatform::readPads(RawInput& raw) {
    // SDL's button order starts with the same fifteen buttons as pad::Button.
    static_assert(int{SDL_CONTROLLER_BUTTON_A} == int{pad::A} &&
                  int{SDL_CONTROLLER_BUTTON_DPAD_RIGHT} == int{pad::DpadRight});
    static_assert(int{SDL_CONTROLLER_AXIS_LEFTX} == int{pad::LeftX} &&
                  int{SDL_CONTROLLER_AXIS_TRIGGERRIGHT} == int{pad::RightTrigger});
    for (int player = 0; player < pad::Players; ++player) {
        OpenPad& slot = pads_[player];
        PadState& state = raw.pads[player];
        if (!slot.controller) continue;
        state.connected = true;
        const char* name = SDL_GameControllerName(slot.controller);
        // SDL may have no name for a pad, and a std::string must not be assigned a null pointer.
        state.name = name ? name : "Game controller";
        for (int button = 0; button < pad::ButtonCount; ++button) {
            const bool down =
                SDL_GameControllerGetButton(slot.controller, static_cast<SDL_GameControllerButton>(button));
            // A button pressed and released between two samples is already up when SDL is asked,
            // so the press noted by handleEvents makes it count as down once.
            state.buttons[button] = down || slot.pressed[button];
        }
        for (int axis = 0; axis < pad::AxisCount; ++axis)
            state.axes[axis] =
                SDL_GameControllerGetAxis(slot.controller, static_cast<SDL_GameControllerAxis>(axis));
        slot.pressed.fill(false);
    }
}

bool SdlPlatform::initSprites() {
    return startVideo();
}

// Lists the modes of the first display; the list is empty when video does not start.
std::vector<DisplayMode> SdlPlatform::displayModes() {
    std::vector<DisplayMode> modes;
    if (!startVideo()) return modes;
    const auto add = [&](const SDL_DisplayMode& mode) {
        int depth = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
        // 24-bit colour is stored in 32-bit pixels; a format without a depth is taken as the same.
        if (depth == 0 || depth == 24) depth = 32;
        modes.push_back({toInt16(mode.w), toInt16(mode.h), toInt16(depth), toInt16(mode.refresh_rate)});
    };
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, i, &mode) == 0) add(mode);
    }
    // If the display reports no modes, its desktop mode stands in as the only choice.
    if (modes.empty()) {
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) add(desktop);
    }
    sortDisplayModes(modes);
    return modes;
}

// Closes the current screen first, so it also serves to change size or mode. On failure the old
// screen is gone as well, and closeScreen clears away whatever part of the new one exists.
bool SdlPlatform::openScreen(const ScreenRequest& request) {
    closeScreen();
    if (!startVideo() || request.width <= 0 || request.height <= 0) return false;
    fullScreen_ = !request.windowed;
    const Uint32 flags =
        request.windowed ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_MAXIMIZED : SDL_WINDOW_FULLSCREEN;
    // Created hidden so that the display mode can be set before anything shows.
    window_ = SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               request.width, request.height, flags | SDL_WINDOW_HIDDEN);
    if (!window_) return false;
    if (fullScreen_) {
        // Exactly the requested size at 32-bit colour, or no full screen at all.
        const SDL_DisplayMode wanted{SDL_PIXELFORMAT_RGB888, request.width, request.height, 0, nullptr};
        SDL_DisplayMode closest{};
        // SDL may answer with a larger mode than the one asked for. A request for 1280 x 1024 that
        // gets 1920 x 1080 back is refused by the size test.
        if (!SDL_GetClosestDisplayMode(0, &wanted, &closest) || closest.w != request.width ||
            closest.h != request.height || SDL_SetWindowDisplayMode(window_, &closest) != 0) {
            closeScreen();
            return false;
        }
    }
    SDL_ShowWindow(window_);

    constexpr Uint32 wanted =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, wanted);
    // The second try gives up acceleration and vsync, so a software renderer will do. Render
    // targets stay required, since the screen is a texture that is drawn into.
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!sdlRenderer_) {
        closeScreen();
        return false;
    }
    // The logical size maps the screen onto the window and mouse events back onto the screen.
    SDL_RenderSetLogicalSize(sdlRenderer_, request.width, request.height);
    screen_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                request.width, request.height);
    if (!screen_ || SDL_SetRenderTarget(sdlRenderer_, screen_) != 0) {
        closeScreen();
        return false;
    }
    SDL_SetTextureBlendMode(screen_, SDL_BLENDMODE_NONE);
    attachRenderer(sdlRenderer_, request.width, request.height);
    clearScreen(Colour{});
    // An earlier full screen may have lost the focus and left this false.
    active_ = true;
    holdMouse(true);
    return true;
}

// The texture goes before its renderer and the renderer before its window, because each belongs to
// the next. The null tests and resets let this run on a half-built screen or on none.
void SdlPlatform::closeScreen() {
    detachRenderer();
    if (screen_) SDL_DestroyTexture(screen_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    screen_ = nullptr;
    sdlRenderer_ = nullptr;
    window_ = nullptr;
}

void SdlPlatform::shutdown() {
    closeScreen();
    stopPads();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
    // With nothing of SDL left in use, also end what video started behind the scenes (the D-Bus link).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// Handles events first, so a change of focus is noticed even when no input is sampled. Taps and
// wheel steps found on the way stay in the members until the next pollInput.
bool SdlPlatform::screenActive() {
    handleEvents();
    return window_ != nullptr && active_;
}

void SdlPlatform::flipScreen() {
    if (!sdlRenderer_) return;
    // Draw the screen texture onto the window, stretched to the logical area, then back to drawing on it.
    SDL_SetRenderTarget(sdlRenderer_, nullptr);
    SDL_SetRenderDrawBlendMode(sdlRenderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
    // Black covers what the picture does not reach. A 1280 x 1024 screen in a 1920 x 1080 window
    // is scaled to 1350 x 1080, which leaves a bar of 285 pixels on each side.
    SDL_RenderClear(sdlRenderer_);
    SDL_RenderCopy(sdlRenderer_, screen_, nullptr, nullptr);
    SDL_RenderPresent(sdlRenderer_);
    // Without this, later drawing would go to the window instead of the texture and be cleared at
    // the next flip.
    SDL_SetRenderTarget(sdlRenderer_, screen_);
}

void SdlPlatform::holdMouse(bool held) {
    // Only a full screen takes the mouse; a window leaves it to the desktop.
    if (!window_ || !fullScreen_) return;
    SDL_SetWindowGrab(window_, held ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(held ? SDL_DISABLE : SDL_ENABLE);
}

void SdlPlatform::releaseMouse() {
    holdMouse(false);
}

void SdlPlatform::captureMouse() {
    holdMouse(true);
}

void SdlPlatform::messageBox(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), window_);
}

void SdlPlatform::exit(int code) {
    // The hook runs while the screen and SDL are still up. std::exit does not destroy local
    // objects, so shutdown is called here rather than left to a destructor.
    runExitHook();
    shutdown();
    std::exit(code);
}

void SdlPlatform::windowSize(int& width, int& height) const {
    width = height = 0;
    if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &width, &height);
}

void SdlPlatform::resizeWindow(int width, int height) {
    if (!window_ || fullScreen_) return;
    // The window is opened maximized, so it is first brought back to its normal state for the new
    // size to take hold.
    SDL_RestoreWindow(window_);
    SDL_SetWindowSize(window_, width, height);
}

void SdlPlatform::handleEvents() {
    if (!videoStarted_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                closeRequested_ = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // A window stays drawable; a full screen that was switched away from is not.
                if (fullScreen_) active_ = false;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                active_ = true;
                break;
            }
            break;
        case SDL_MOUSEMOTION:
            // SDL has already mapped these onto the logical screen.
            mouseX_ = event.motion.x;
            mouseY_ = event.motion.y;
            break;
        case SDL_KEYDOWN:
            // Codes outside the key table are dropped, and so is 0, so the index stays within the
            // array.
            if (const int code = keyOfScancode(event.key.keysym.scancode); code > 0 && code < key::Count)
                keysPressed_[code] = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) buttonsPressed_[MouseLeft] = true;
            if (event.button.button == SDL_BUTTON_RIGHT) buttonsPressed_[MouseRight] = true;
            if (event.button.button == SDL_BUTTON_MIDDLE) buttonsPressed_[MouseMiddle] = true;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added pad `which` is a device index; for a removed one it is an instance ID.
            // That is why openPad and closePad take different arguments.
            openPad(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closePad(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            // SDL can report more buttons than the table holds, so higher numbers are skipped.
            for (OpenPad& slot : pads_)
                if (slot.controller && slot.instance == event.cbutton.which &&
                    event.cbutton.button < pad::ButtonCount)
                    slot.pressed[event.cbutton.button] = true;
            break;
        case SDL_MOUSEWHEEL:
            // Several events can arrive between two samples, so steps add up: 1, 1 and -1 give 1.
            // A flipped wheel reports the opposite sign and is turned back.
            wheel_ += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            break;
        }
    }
}

// Events are handled first, which also brings SDL's own key and button state up to date. Keys and
// pad connections are only ever switched on here, so `raw` must arrive cleared or old ones would
// stay on.
void SdlPlatform::pollInput(RawInput& raw) {
    handleEvents();
    if (videoStarted_) {
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        for (int scancode = 0; scancode < count; ++scancode) {
            if (!state[scancode]) continue;
            const int code = keyOfScancode(static_cast<SDL_Scancode>(scancode));
            if (code > 0) raw.keys[code] = true;
        }
        // Only the buttons are taken from this call. The position comes from motion events, which
        // are in screen coordinates and not window coordinates.
        const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
        raw.buttons[MouseLeft] = buttons & SDL_BUTTON(SDL_BUTTON_LEFT);
        raw.buttons[MouseRight] = buttons & SDL_BUTTON(SDL_BUTTON_RIGHT);
        raw.buttons[MouseMiddle] = buttons & SDL_BUTTON(SDL_BUTTON_MIDDLE);
        for (int code = 0; code < key::Count; ++code) raw.keys[code] = raw.keys[code] || keysPressed_[code];
        for (int button = 0; button < 3; ++button)
            raw.buttons[button] = raw.buttons[button] || buttonsPressed_[button];
        readPads(raw);
    }
    keysPressed_.fill(false);
    buttonsPressed_.fill(false);
    // Keeps the mouse on the screen: a width of 1280 allows 0 to 1279. The inner max keeps the
    // upper bound from falling below the lower one when the width is 0.
    raw.mouseX = std::clamp(mouseX_, 0, std::max(screenWidth() - 1, 0));
    raw.mouseY = std::clamp(mouseY_, 0, std::max(screenHeight() - 1, 0));
    raw.wheel = wheel_;
    raw.closeRequested = closeRequested_;
    // Steps and the close request are handed out once; kept, they would be reported again in the
    // next sample.
    wheel_ = 0;
    closeRequested_ = false;
}

// Either Shift key counts, as held in the given sample and not at the moment of the call.
std::string SdlPlatform::characterOfKey(int code, const RawInput& raw) {
    return keyCharacter(code, raw.keys[key::LeftShift] || raw.keys[key::RightShift]);
}

} // namespace platform
