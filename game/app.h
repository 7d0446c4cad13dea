// The game program: start-up, the outer loop between menu and level, and the two kinds of frame.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "engine/progression.h"
#include "game/camera_follow.h"
#include "game/frame_counter.h"
#include "game/settings.h"

namespace game {

/// The files the game reads and writes, relative to the run folder.
inline constexpr const char* settingsFile = "settings.ini";
inline constexpr const char* keysFile = "keys.ini";
inline constexpr const char* levelFile = "level.ini";

/// One running game. `start` opens the screen; `frame` runs one frame of whichever loop is current.
class App {
  public:
    explicit App(platform::Platform& platform, uint64_t seed = 1);

    /// Reads the settings, opens the screen and builds the menu world; ends the program on failure.
    void start();
    /// Runs one menu frame or one play frame.
    void frame();
    /// start() and then frames until the program ends.
    [[noreturn]] void run();

    Engine& engine() { return engine_; }
    const ScreenSettings& settings() const { return settings_; }
    bool inMenu() const { return loop_ == Loop::Menu; }
    const FrameCounter& frameCounter() const { return counter_; }
    CameraMode cameraMode() const { return cameraMode_; }
    /// Starts the level file at `path` when the current menu frame ends (what choosing a level does).
    void chooseLevel(const std::string& path);

  private:
    enum class Loop { Menu, Play };

    void enterMenu();
    /// Loads the current level and finds both players; on failure the menu comes back with an error window.
    void startLevel();
    void backToMenuWithError(const std::string& text);
    void menuFrame();
    void menuStep();
    void playFrame();
    /// Ends the program when the window's close button was pressed (windowed only).
    void handleWindowEvents();
    [[noreturn]] void fail(const std::string& message);
    [[noreturn]] void shutdown();

    Engine engine_;
    EngineLevelHost host_{engine_};
    EngineProgression progression_{engine_, host_, levelFile};
    ScreenSettings settings_;
    FrameCounter counter_;
    CameraMode cameraMode_ = CameraMode::Player1;
    std::string menuState_;
    Loop loop_ = Loop::Menu;
    physics::Particle* dragged_ = nullptr; // the particle the right mouse button pulls in the menu
};

} // namespace game
