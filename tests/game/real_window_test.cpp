// The real game in a real window under a virtual X display: it opens, runs, plays a level and ends on Escape.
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

TEST(RealWindow, GameOpensItsWindowAndEndsOnEscape) {
    testing_support::VirtualDisplay display;
    std::string error;
    if (!display.ensure(error)) GTEST_SKIP() << error;
    if (!run("command -v xdotool >/dev/null")) GTEST_SKIP() << "xdotool is not installed";

    testing_support::ScratchFolder folder;
    folder.write("settings.ini", "Windowed(1)\r\nScreenSolution(640,480)\r\n");
    folder.write("level.ini", "Level(levels\\new.lvl)");
    folder.write("keys.ini", "jump(200)\r\n");
    std::filesystem::copy(std::string(SOFTBOUND_RUN_DIR) + "/fonts", folder.path() / "fonts");

    const std::string game = std::string(SOFTBOUND_RUN_DIR) + "/game";
    const pid_t child = fork();
    if (child == 0) {
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
        // SDL's video start-up keeps a few D-Bus blocks for the life of the process.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execl(game.c_str(), "game", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(child, 0);

    // Once the window is mapped, put the pointer over it (keys go where the pointer is) and tap Escape;
    // the window may take a moment to take the keyboard, so tap again until the game ends.
    const bool found = !testing_support::waitForWindow("Bad Solution Window", 30).empty();
    int status = -1;
    for (int attempt = 0; found && attempt < 20 && status < 0; ++attempt) {
        run("xdotool mousemove 320 240 && xdotool key Escape");
        status = waitForExit(child, 1);
    }
    if (status < 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    ASSERT_TRUE(found) << "the window never appeared";
    EXPECT_EQ(status, 0);
    const std::string settings = folder.read("settings.ini");
    EXPECT_EQ(settings.rfind("ScreenSolution(", 0), 0u) << settings;
    EXPECT_NE(settings.find("\r\nScreenModes:\r\n"), std::string::npos) << settings;
}

// Runs xdotool with these arguments, the window's id given as %w.
bool xdotool(const std::string& window, std::string arguments) {
    for (size_t at = arguments.find("%w"); at != std::string::npos; at = arguments.find("%w"))
        arguments.replace(at, 2, window);
    return run("xdotool " + arguments + " >/dev/null 2>&1");
}

TEST(RealWindow, StartChooseTheShippedLevelPlayItAndLeaveWithEscape) {
    testing_support::VirtualDisplay display;
    std::string error;
    if (!display.ensure(error)) GTEST_SKIP() << error;
    if (!run("command -v xdotool >/dev/null")) GTEST_SKIP() << "xdotool is not installed";

    testing_support::ScratchFolder folder;
    folder.write("settings.ini", "Windowed(1)\r\nScreenSolution(640,480)\r\n");
    folder.write("level.ini", "Level(levels\\new.lvl)");
    folder.write("keys.ini", "jump(200)\r\n");
    const std::string runDir = SOFTBOUND_RUN_DIR;
    std::filesystem::copy(runDir + "/fonts", folder.path() / "fonts");
    std::filesystem::create_directory_symlink(runDir + "/bmps", folder.path() / "bmps");
    std::filesystem::create_directories(folder.path() / "levels");
    std::filesystem::copy_file(runDir + "/levels/new.lvl", folder.path() / "levels" / "new.lvl");

    const std::string game = runDir + "/game";
    const pid_t child = fork();
    if (child == 0) {
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execl(game.c_str(), "game", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(child, 0);
    auto stop = [&] {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    };
    const std::string window = testing_support::waitForWindow("Bad Solution Window", 30);
    if (window.empty()) stop();
    ASSERT_FALSE(window.empty()) << "the window never appeared";

    // The game runs at the size it wrote back into settings.ini (the display may not offer 640 x 480).
    // The menu shows the world scaled by W / 1280 about the point (640, 512): the "start" body's middle
    // (325, 150) is there. A press held over several frames is a click; the list window then opens at
    // (W/2 - 200, H/2 - 200) with its rows from (10, 50) inside it: row 1 is "..\\", row 2 the level.
    int W = 0, H = 0;
    const std::string settings = folder.read("settings.ini");
    ASSERT_EQ(std::sscanf(settings.c_str(), "ScreenSolution(%d,%d)", &W, &H), 2) << settings;
    const double scale = W / 1280.0;
    const int startX = int(325 * scale), startY = int(150 * scale - 512 * scale + H / 2.0);
    const int rowX = W / 2 - 200 + 10 + 40, rowY = H / 2 - 200 + 50 + 16 + 8;
    // The window shows before the images are loaded and the menu runs; a sanitizer build is slower.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    xdotool(window, "mousemove --window %w " + std::to_string(startX) + " " + std::to_string(startY) +
                        " mousedown 1 sleep 0.8 mouseup 1 sleep 4");
    // A first press (once the double-press time of the last one has run out) makes the window active
    // and selects the level; then a double press starts it. It is tried at three speeds, as the frame
    // rate under a virtual display varies (each press and the gap between them must span a frame, both
    // presses must fall within 15 frames); presses that arrive after the level has started do nothing.
    xdotool(window, "mousemove --window %w " + std::to_string(rowX) + " " + std::to_string(rowY) +
                        " mousedown 1 sleep 0.5 mouseup 1 sleep 1");
    xdotool(window, "mousedown 1 sleep 0.03 mouseup 1 sleep 0.05 mousedown 1 sleep 0.03 mouseup 1 sleep 1.5");
    xdotool(window, "mousedown 1 sleep 0.1 mouseup 1 sleep 0.15 mousedown 1 sleep 0.1 mouseup 1 sleep 1.5");
    xdotool(window, "mousedown 1 sleep 0.3 mouseup 1 sleep 0.4 mousedown 1 sleep 0.3 mouseup 1 sleep 2");

    // Escape leaves the level: the game goes back to its menu and keeps running.
    xdotool(window, "windowfocus %w");
    xdotool(window, "keydown Escape sleep 0.3 keyup Escape");
    const int afterLeaving = waitForExit(child, 2);
    if (afterLeaving >= 0) {
        waitpid(child, nullptr, WNOHANG);
        FAIL() << "the first Escape ended the game (exit " << afterLeaving << "): no level was being played";
    }
    // Escape in the menu ends the game with code 0.
    int status = -1;
    for (int attempt = 0; attempt < 10 && status < 0; ++attempt) {
        xdotool(window, "keydown Escape sleep 0.2 keyup Escape");
        status = waitForExit(child, 1);
    }
    if (status < 0) stop();
    EXPECT_EQ(status, 0);
}

} // namespace
