// Starting and stopping Xvfb for the real-window tests.
#include "tests/support/virtual_display.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

namespace {

bool executableOnPath(const std::string& name, std::string& found) {
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) {
            found = candidate;
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace

bool VirtualDisplay::ensure(std::string& error) {
    const char* existing = std::getenv("DISPLAY");
    if (existing && *existing) return true;
    std::string xvfb;
    if (!executableOnPath("Xvfb", xvfb)) {
        error = "no display and Xvfb is not installed";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        error = "no pipe for Xvfb";
        return false;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // The server goes with the test even when the test is killed before it can stop it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        const std::string fd = std::to_string(fds[1]);
        // Xvfb picks a free display number itself and writes it to the pipe. Without -noreset the server
        // resets whenever its last client leaves, and a program connecting during a reset (a game starting
        // just as an xdotool call ends) is refused.
        execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
              "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    close(fds[0]);
    if (pid_ < 0 || number.empty()) {
        error = "Xvfb did not start";
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    unsetenv("DISPLAY");
}

std::string waitForWindow(const std::string& title, int seconds) {
    const std::string command = "xdotool search --onlyvisible --name '" + title + "' 2>/dev/null";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        std::FILE* out = popen(command.c_str(), "r");
        if (!out) return "";
        char line[64] = {};
        const bool read = std::fgets(line, sizeof line, out) != nullptr;
        pclose(out);
        std::string id = read ? line : "";
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
        if (!id.empty()) return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
}

} // namespace testing_support
