// Counts frames and turns them into the frames-per-second figure shown on screen.
#pragma once

#include <cstdint>

namespace game {

/// Frames since the last reset, when that was, and the last whole-second figure.
struct FrameCounter {
    int32_t frames = 0;
    uint32_t lastReset = 0;
    int32_t fps = 0;
};

/// Counts one frame; once more than a second has passed the count becomes the fps value.
inline void countFrame(FrameCounter& counter, uint32_t now) {
    ++counter.frames;
    if (now - counter.lastReset > 1000) {
        counter.fps = counter.frames;
        counter.frames = 0;
        counter.lastReset = now;
    }
}

} // namespace game
