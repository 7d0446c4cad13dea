// The real game in a real window under a virtual X display: it opens, runs, and ends on Escape.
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
    const bool found =
        run("timeout 30 xdotool search --sync --onlyvisible --name 'Bad Solution Window' >/dev/null");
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

} // namespace
