// A headless editor in a scratch run folder, driven frame by frame with scripted input.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "editor/app.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/reference_images.h"
#include "tests/support/scratch_folder.h"

namespace testing_support {

inline constexpr const char* editorSettings = "Windowed(1)\r\nScreenSolution(1280,1024)\r\n";

/// A scratch run folder with settings.ini (and, when asked, the built images and fonts), a headless machine
/// and an editor.
struct EditorRun {
    explicit EditorRun(const char* settings = editorSettings, bool withImages = false) {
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

    ScratchFolder folder;
    platform::HeadlessPlatform platform;
    std::unique_ptr<editor::App> app;
    bool started = false;
};

} // namespace testing_support
