// The real backend: an SDL2 window or full screen, vsync-paced, keyboard, mouse and pads from SDL events.
#pragma once

#include <array>

#include "platform/sdl_drawing.h"

#include <SDL.h>

namespace platform {

/// The platform on a real display: SDL2 video, a renderer that draws into a screen-sized texture, and
/// that texture stretched to the window at every flip.
class SdlPlatform : public SdlDrawing {
  public:
    SdlPlatform() = default;
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // The screen and system services of platform.h, documented there.
    bool initSprites() override;
    std::vector<DisplayMode> displayModes() override;
    bool openScreen(const ScreenRequest& request) override;
    bool screenActive() override;
    void flipScreen() override;
    void releaseMouse() override;
    void captureMouse() override;

    uint32_t ticks() override { return SDL_GetTicks(); }
    void sleep(uint32_t milliseconds) override { SDL_Delay(milliseconds); }
    void messageBox(const std::string& title, const std::string& text) override;
    /// Releases the screen and SDL, then ends the process.
    [[noreturn]] void exit(int code) override;

    /// Closes the screen and stops SDL video; the destructor does the same.
    void shutdown();
    /// The size of the window's drawable area in real pixels (0 x 0 with no screen).
    void windowSize(int& width, int& height) const;
    /// The window, for callers that talk to SDL about it directly (nullptr with no screen).
    SDL_Window* window() const { return window_; }
    /// Resizes the window (the screen keeps its size and is stretched to the new area).
    void resizeWindow(int width, int height);

  protected:
    void pollInput(RawInput& raw) override;
    std::string characterOfKey(int code, const RawInput& raw) override;

  private:
    bool startVideo();
    void closeScreen();
    void handleEvents();
    void holdMouse(bool held);
    void startPads();
    void stopPads();
    void openPad(int deviceIndex);
    void closePad(SDL_JoystickID instance);
    void readPads(RawInput& raw);

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Texture* screen_ = nullptr; // everything is drawn here, then stretched to the window
    bool fullScreen_ = false;
    bool active_ = true;

    // Gathered from events between two samples.
    int mouseX_ = 0, mouseY_ = 0;
    int wheel_ = 0;
    bool closeRequested_ = false;
    // Keys and buttons that went down since the last sample: a tap shorter than a frame still counts
    // as held for one sample, and so as released in the next.
    std::array<bool, key::Count> keysPressed_{};
    std::array<bool, 3> buttonsPressed_{};

    // The two players' pads: slot 0 is the first connected; a pad added while both are taken waits.
    struct OpenPad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID instance = -1;
        std::array<bool, pad::ButtonCount> pressed{}; // went down since the last sample
    };
    bool padsStarted_ = false;
    std::array<OpenPad, pad::Players> pads_{};
};

} // namespace platform
