// A headless editor in a scratch run folder, driven frame by frame with scripted input.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "editor/app.h"
#include "engine/gui/gui.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/reference_images.h"
#include "tests/support/scratch_folder.h"

namespace testing_support {

inline constexpr const char* editorSettings = "Windowed(1)\r\nScreenSolution(1280,1024)\r\n";

/// A scratch run folder with settings.ini (and, when asked, the built images and fonts), a headless machine
/// and an editor.
struct EditorRun {
    explicit EditorRun(const char* settings = editorSettings, bool withImages = false,
                       platform::HeadlessOptions options = {})
        : platform(options) {
        if (settings) folder.write("settings.ini", settings);
        std::filesystem::create_directories(folder.path() / "levels");
        if (withImages)
            std::filesystem::copy(std::string(SOFTBOUND_RUN_DIR) + "/bmps", folder.path() / "bmps",
                                  std::filesystem::copy_options::recursive);
        app = std::make_unique<editor::App>(platform, 7);
    }

    /// Runs start() the first time and then up to `frames` frames; the exit code if the editor ended.
    std::optional<int> run(int frames) {
        try {
            if (!started) {
                started = true;
                app->start();
            }
            for (int i = 0; i < frames; ++i) app->frame();
        } catch (const platform::ExitRequested& exit) {
            return exit.code;
        }
        return std::nullopt;
    }

    /// The number of the next frame the editor will sample input for.
    int next() const { return platform.sampledFrames(); }

    /// Moves the mouse to (x, y) and runs `frames` frames.
    void moveTo(int x, int y, int frames = 2) {
        platform.script(next()).mouse(x, y);
        EXPECT_EQ(run(frames), std::nullopt);
    }

    /// A left click held over two frames at the mouse's place, after the double-press time of any click
    /// before has run out; runs until the release has been seen by the windows too.
    void click(int settle = 2) {
        EXPECT_EQ(run(gui::doublePressFrames + 1), std::nullopt);
        const int f = next();
        platform.script(f).press(platform::MouseLeft);
        platform.script(f + 2).release(platform::MouseLeft);
        EXPECT_EQ(run(3 + settle), std::nullopt);
    }

    /// A double press at the mouse's place: two presses within the double-press time.
    void doublePress() {
        const int f = next();
        platform.script(f).press(platform::MouseLeft);
        platform.script(f + 1).release(platform::MouseLeft);
        platform.script(f + 3).press(platform::MouseLeft);
        platform.script(f + 5).release(platform::MouseLeft);
        EXPECT_EQ(run(8), std::nullopt);
    }

    /// Runs frames until no save is running any more (at most `limit`).
    void finishSave(int limit = 1000) {
        for (int i = 0; i < limit && app->state().saving; ++i) {
            app->waitForSave();
            EXPECT_EQ(run(1), std::nullopt);
        }
    }

    ScratchFolder folder;
    platform::HeadlessPlatform platform;
    std::unique_ptr<editor::App> app;
    bool started = false;
};

} // namespace testing_support
