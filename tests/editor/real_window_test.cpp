// The real editor in a real window under a virtual X display: a box placed with the mouse, then Escape.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/support/scratch_folder.h"
#include "tests/support/virtual_display.h"

namespace {

// Runs a shell command line; true when it exits with 0.
bool run(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

// Waits up to `seconds` for the child to end; its exit status, or -1 when it is still running.
int waitForExit(pid_t child, int seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
}

TEST(RealWindow, EditorPlacesABoxWithTheMouseAndEndsOnEscape) {
    testing_support::VirtualDisplay display;
    std::string error;
    if (!display.ensure(error)) GTEST_SKIP() << error;
    if (!run("command -v xdotool >/dev/null")) GTEST_SKIP() << "xdotool is not installed";

    testing_support::ScratchFolder folder;
    const std::string settings = "Windowed(1)\r\nScreenSolution(640,480)\r\n";
    folder.write("settings.ini", settings);
    std::filesystem::copy(std::string(SOFTBOUND_RUN_DIR) + "/fonts", folder.path() / "fonts");
    std::filesystem::copy(std::string(SOFTBOUND_RUN_DIR) + "/bmps", folder.path() / "bmps",
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(folder.path() / "levels");

    const std::string editor = std::string(SOFTBOUND_RUN_DIR) + "/editor";
    const pid_t child = fork();
    if (child == 0) {
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
        // SDL's video start-up keeps a few D-Bus blocks for the life of the process.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execl(editor.c_str(), "editor", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(child, 0);

    // Positions in the 640 x 480 window: the Tools window's "standard objects" button, the Box image
    // of the category window that opens to its left, a spot in the world, and the panel's "Save".
    const std::string window = testing_support::waitForWindow("Bad Solution Window", 30);
    const bool found = !window.empty();
    const auto moveTo = [&](int x, int y) {
        run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
            " && sleep 1");
    };
    // A press held over a few frames, as a hand would click; the waits leave room for a slow build.
    const auto click = [&]() { run("xdotool mousedown 1 && sleep 0.5 && xdotool mouseup 1 && sleep 1"); };
    if (found) {
        moveTo(540, 216);
        moveTo(470, 216); // across the gap into the category window
        moveTo(348, 200);
        click();
        moveTo(200, 300);
        click();
        moveTo(155, 460); // "Save" at (130, H - 30), 50 x 20
        click();
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
    int status = -1;
    for (int attempt = 0; found && attempt < 20 && status < 0; ++attempt) {
        moveTo(320, 240);
        run("xdotool key Escape");
        status = waitForExit(child, 1);
    }
    if (status < 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    ASSERT_TRUE(found) << "the window never appeared";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(folder.read("settings.ini"), settings); // read, never rewritten
    // The saved level holds the box.
    const std::string level = folder.read("levels/new.lvl");
    EXPECT_TRUE(level.find(",box)") != std::string::npos || level.find(",box2)") != std::string::npos)
        << level;
}

} // namespace
