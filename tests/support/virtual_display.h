// A virtual X display (Xvfb) for tests that open real windows.
#pragma once

#include <string>
#include <sys/types.h>

namespace testing_support {

/// Uses the DISPLAY that is set, or starts Xvfb on a free display number and stops it at the end.
class VirtualDisplay {
  public:
    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    /// True when a display is there to use; otherwise `error` says why not.
    bool ensure(std::string& error);

  private:
    pid_t pid_ = -1;
};

/// The id of the first visible window with this title on the display, once one shows, or "" when none
/// shows within `seconds`. A search can fail when a window goes away while it walks the window tree (SDL
/// opens and closes a window of its own while it starts), so a failed search is simply tried again.
std::string waitForWindow(const std::string& title, int seconds);

} // namespace testing_support
