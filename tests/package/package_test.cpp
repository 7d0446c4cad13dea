// The Debian package of this build: packed by CPack, unpacked into a scratch root (dpkg -x) and started
// through its launcher under a virtual display with a scratch home, as a player would start it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/support/scratch_folder.h"
#include "tests/support/virtual_display.h"

namespace {

namespace fs = std::filesystem;

// Runs a shell command line; true when it exits with 0.
bool run(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

// What a shell command line prints.
std::string output(const std::string& command) {
    std::string text;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (const size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The width and height a PNG file's header gives, or 0 x 0 when it is not a PNG.
std::pair<int, int> pngSize(const fs::path& path) {
    const std::string bytes = readFile(path);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    const auto be32 = [&](size_t at) {
        int value = 0;
        for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {be32(16), be32(20)};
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

// Starts the launcher with HOME at `home` (and no XDG_DATA_HOME), waits for the game's window and ends
// the game with Escape. False when no window appeared; `status` is the game's exit status.
bool startAndEscape(const fs::path& launcher, const fs::path& home, int& status) {
    const pid_t child = fork();
    if (child == 0) {
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
        // SDL's video start-up keeps a few D-Bus blocks for the life of the process.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execl(launcher.c_str(), "softbound", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0) return false;
    const bool found = !testing_support::waitForWindow("Bad Solution Window", 60).empty();
    status = -1;
    for (int attempt = 0; found && attempt < 20 && status < 0; ++attempt) {
        run("xdotool mousemove 320 240 && xdotool key Escape");
        status = waitForExit(child, 1);
    }
    if (status < 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return found;
}

TEST(Package, InstallsIntoAScratchRootAndItsLauncherStartsTheGameInThePlayersFolder) {
    testing_support::VirtualDisplay display;
    std::string error;
    if (!display.ensure(error)) GTEST_SKIP() << error;
    if (!run("command -v xdotool >/dev/null")) GTEST_SKIP() << "xdotool is not installed";

    testing_support::ScratchFolder folder;
    const fs::path deb =
        folder.path() / "deb" / ("softbound_" + std::string(SOFTBOUND_VERSION) + "_amd64.deb");
    ASSERT_TRUE(run("cpack -G DEB --config '" + std::string(SOFTBOUND_BINARY_DIR) +
                    "/CPackConfig.cmake' -B '" + (folder.path() / "deb").string() + "' >cpack.log 2>&1"))
        << folder.read("cpack.log");
    ASSERT_TRUE(fs::exists(deb)) << folder.read("cpack.log");

    const std::string depends = output("dpkg-deb -f '" + deb.string() + "' Depends");
    for (const char* package : {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "fonts-comfortaa | fonts-dejavu-core"})
        EXPECT_NE(depends.find(package), std::string::npos) << package << " missing from: " << depends;

    const fs::path root = folder.path() / "root";
    ASSERT_TRUE(run("dpkg-deb -x '" + deb.string() + "' '" + root.string() + "'"));
    const fs::path usr = root / "usr";
    const std::string desktop = readFile(usr / "share/applications/softbound.desktop");
    EXPECT_NE(desktop.find("\nExec=softbound\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nIcon=softbound\n"), std::string::npos) << desktop;
    for (int size : {48, 128, 256}) {
        const std::string side = std::to_string(size);
        EXPECT_EQ(pngSize(usr / "share/icons/hicolor" / (side + "x" + side) / "apps/softbound.png"),
                  std::pair(size, size));
    }
    for (const char* shipped : {"settings.ini", "keys.ini", "pads.ini", "level.ini", "levels/new.lvl",
                                "bmps/player.bmp", "bmps/menu/start.bmp"})
        EXPECT_TRUE(fs::is_regular_file(usr / "share/softbound" / shipped)) << shipped;

    // First start: the player's folder is made from nothing.
    const fs::path home = folder.path() / "home";
    fs::create_directories(home);
    const fs::path launcher = usr / "bin/softbound";
    int status = -1;
    ASSERT_TRUE(startAndEscape(launcher, home, status)) << "the window never appeared";
    EXPECT_EQ(status, 0);
    const fs::path own = home / ".local/share/softbound";
    for (const char* ini : {"keys.ini", "pads.ini", "level.ini"})
        EXPECT_EQ(readFile(own / ini), readFile(usr / "share/softbound" / ini)) << ini;
    EXPECT_EQ(readFile(own / "settings.ini").rfind("ScreenSolution(", 0), 0u); // the game has rewritten it
    EXPECT_TRUE(fs::is_symlink(own / "levels/new.lvl"));
    EXPECT_EQ(readFile(own / "levels/new.lvl"), readFile(usr / "share/softbound/levels/new.lvl"));
    EXPECT_TRUE(fs::is_regular_file(own / "bmps/player.bmp"));
    EXPECT_TRUE(fs::is_regular_file(own / "bmps/menu/quit.bmp"));
    EXPECT_TRUE(fs::is_directory(own / "bmps/custom"));
    EXPECT_FALSE(fs::is_symlink(own / "bmps/custom"));

    // Second start: the player's own settings, levels and pictures stay; a lost link comes back.
    std::ofstream(own / "keys.ini", std::ios::binary) << "jump(17)\r\n";
    std::ofstream(own / "levels/mine.lvl", std::ios::binary) << "my level";
    std::ofstream(own / "bmps/custom/sign.bmp", std::ios::binary) << "my picture";
    fs::remove(own / "levels/new.lvl");
    ASSERT_TRUE(startAndEscape(launcher, home, status)) << "the window never appeared the second time";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readFile(own / "keys.ini"), "jump(17)\r\n");
    EXPECT_EQ(readFile(own / "levels/mine.lvl"), "my level");
    EXPECT_FALSE(fs::is_symlink(own / "levels/mine.lvl"));
    EXPECT_EQ(readFile(own / "bmps/custom/sign.bmp"), "my picture");
    EXPECT_TRUE(fs::is_symlink(own / "levels/new.lvl"));
}

} // namespace
