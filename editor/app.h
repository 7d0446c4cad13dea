// The editor program: start-up, the frame loop in its twelve steps, and shutdown.
#pragma once

#include <cstdint>

#include "editor/editor_state.h"
#include "editor/save_thread.h"
#include "editor/settings.h"
#include "engine/engine.h"

namespace editor {

/// The file the editor reads its screen from, relative to the run folder.
inline constexpr const char* settingsFile = "settings.ini";
/// The editor's GUI images start here, above the custom images' first slots.
inline constexpr int editorGuiImageBase = 250;

/// One running editor. `start` opens the screen; `frame` runs one frame of the loop.
class App {
  public:
    explicit App(platform::Platform& platform, uint64_t seed = 1);

    /// Reads settings.ini, opens the screen, loads the images and makes the panel and the Tools window;
    /// ends the program on failure.
    void start();
    /// Runs one frame of the editor's loop.
    void frame();
    /// start() and then frames at 60 a second until the program ends.
    [[noreturn]] void run();

    Engine& engine() { return engine_; }
    EditorState& state() { return state_; }
    SaveThread& saveThread() { return save_; }
    /// Waits for a running save to end (its frame then still has to collect it).
    void waitForSave() {
        while (save_.busy() && !save_.finished()) std::this_thread::yield();
    }
    const ScreenSettings& settings() const { return settings_; }
    /// The host that loads and deletions go through.
    level::LevelHost& host() { return host_; }
    int fps() const { return fps_; }

  private:
    /// Runs the simulation, or only keeps bounds and liquids up to date while it stands still.
    void simulate();
    /// Makes the window under the mouse the active window, and none when the mouse is outside them all.
    void hoverActivation();
    /// Reads keyboard and mouse and runs the pointer, keys, dragging and the current tool.
    void inputStep();
    void rightButtonDrag();
    void countFrame();
    [[noreturn]] void fail(const std::string& message);
    [[noreturn]] void shutdown();

    Engine engine_;
    EngineLevelHost host_{engine_}; // loads and deletions report to the log and set the camera
    EditorState state_;
    SaveThread save_;
    ScreenSettings settings_;
    int32_t frames_ = 0;
    uint32_t lastReset_ = 0;
    int fps_ = 0;
};

} // namespace editor
