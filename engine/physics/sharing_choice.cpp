// The choice between stepping on one thread and sharing out, from the times earlier steps took.
#include "engine/physics/sharing_choice.h"

namespace physics {

bool SharingChoice::shareNext() {
    if (tryLeft_ > 0) return way_ == 1; // a try goes on
    const int32_t faster = time_[1] < time_[0] ? 1 : 0;
    int32_t tried = -1;
    if (!known_[1]) {
        tried = 1;
    } else if (!known_[0]) {
        tried = 0;
    } else if (sinceTry_ >= retryEvery) {
        tried = 1 - faster;
    }
    if (tried >= 0) {
        way_ = tried;
        tryLeft_ = tryLength;
        trySum_ = 0.0;
        tryCounted_ = 0;
    } else {
        way_ = faster;
    }
    return way_ == 1;
}

void SharingChoice::took(double time) {
    const bool counted = previousWay_ == way_;
    previousWay_ = way_;
    if (tryLeft_ > 0) {
        if (counted) {
            trySum_ += time;
            ++tryCounted_;
        }
        if (--tryLeft_ == 0) {
            // A try stands for its way until the next one: the world may have changed since the last.
            if (tryCounted_ > 0) {
                time_[way_] = trySum_ / tryCounted_;
                known_[way_] = true;
            }
            sinceTry_ = 0;
        }
        return;
    }
    ++sinceTry_;
    // The way taken between tries follows the machine's load as a moving average.
    if (counted) time_[way_] += (time - time_[way_]) / 4;
}

} // namespace physics
