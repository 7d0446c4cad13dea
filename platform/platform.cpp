// The portable half of input: held, released and the released key's character, derived from two samples.
#include "platform/platform.h"

#include "platform/keycodes.h"

#include <algorithm>
#include <tuple>

namespace platform {

void sortDisplayModes(std::vector<DisplayMode>& modes) {
    const auto order = [](const DisplayMode& m) { return std::tuple(m.width, m.height, m.refresh, m.depth); };
    std::sort(modes.begin(), modes.end(),
              [&](const DisplayMode& a, const DisplayMode& b) { return order(a) < order(b); });
    modes.erase(std::unique(modes.begin(), modes.end(),
                            [&](const DisplayMode& a, const DisplayMode& b) { return order(a) == order(b); }),
                modes.end());
}

void Platform::setPadPointer(bool on) {
    if (on && !padPointerOn_) padPointer_.reset();
    padPointerOn_ = on;
}

void Platform::sampleInput() {
    previous_ = current_;
    RawInput fresh{};
    pollInput(fresh);
    if (feed_) {
        RawInput fed{};
        if (!feed_(fed)) fed = {};
        fed.closeRequested = fresh.closeRequested;
        fresh = fed;
    }
    if (tap_) tap_(fresh);
    if (padPointerOn_) padPointer_.apply(fresh, screenWidth(), screenHeight());
    current_ = fresh;
    // Recorded and replayed sessions type the same characters on every machine.
    const bool portable = feed_ || tap_;

    // The first key (lowest number) that went up in this sample gives the character. Its modifiers are
    // those of the previous sample, the last one in which the key was still seen down, so Shift and
    // the letter let go together still type the capital.
    releasedCharacter_.clear();
    for (int code = 0; code < key::Count; ++code) {
        if (previous_.keys[code] && !current_.keys[code]) {
            releasedCharacter_ = portable ? keyCharacter(code, previous_.keys[key::LeftShift] ||
                                                                   previous_.keys[key::RightShift])
                                          : characterOfKey(code, previous_);
            break;
        }
    }
}

} // namespace platform
