// The game program: start-up, the outer loop between menu and level, and the two kinds of frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/progression.h"
#include "game/camera_follow.h"
#include "game/frame_counter.h"
#include "game/menu_world.h"
#include "game/settings.h"
#include "platform/replay.h"

namespace game {

/// The files the game reads and writes, relative to the run folder.
inline constexpr const char* settingsFile = "settings.ini";
inline constexpr const char* keysFile = "keys.ini";
inline constexpr const char* levelFile = "level.ini";
inline constexpr const char* padsFile = "pads.ini";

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
    /// Starts the level file at `path` when the current menu frame ends (what choosing a level does).
    void chooseLevel(const std::string& path);
    /// Makes start() go straight into the level at `path` instead of the menu (the --level option).
    void startWith(const std::string& path) { startLevelPath_ = path; }
    EngineProgression& progression() { return progression_; }
    /// Records the session into a replay file, written when the program ends (the --record option).
    void recordTo(const std::string& path) { recordPath_ = path; }
    /// Plays a replay instead of the keyboard and mouse: its level, seed, screen size and bindings
    /// replace the ones of the .ini files, and settings.ini is left as it is (the --replay option).
    void replay(platform::Replay replay) { replay_ = std::move(replay); }
    /// The replay recorded so far, when recording.
    const platform::ReplayRecorder* recorder() const { return recorder_.get(); }

  private:
    enum class Loop { Menu, Play };

    void useReplay();
    void startRecording();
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
    std::string startLevelPath_; // the level start() begins with, skipping the menu; empty for the menu
    uint64_t seed_;
    std::string recordPath_;
    std::unique_ptr<platform::ReplayRecorder> recorder_;
    std::optional<platform::Replay> replay_;
    std::unique_ptr<platform::ReplayPlayer> player_;
    MenuState menu_; // lives as long as the app: the menu's buffs follow its mouse point
    Loop loop_ = Loop::Menu;
};

} // namespace game
