// The portable half of input: held, released and the released key's character, derived from two samples.
#include "platform/platform.h"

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

void Platform::sampleInput() {
    previous_ = current_;
    RawInput fresh{};
    pollInput(fresh);
    current_ = fresh;

    // The first key (lowest number) that went up in this sample gives the character. Its modifiers are
    // those of the previous sample, the last one in which the key was still seen down, so Shift and
    // the letter let go together still type the capital.
    releasedCharacter_.clear();
    for (int code = 0; code < key::Count; ++code) {
        if (previous_.keys[code] && !current_.keys[code]) {
            releasedCharacter_ = characterOfKey(code, previous_);
            break;
        }
    }
}

} // namespace platform
