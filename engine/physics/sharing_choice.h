// Whether a step shares its work out over the threads. Both ways give the same world bit for bit, so the
// choice changes nothing but the time a step takes; it is made from the times of earlier steps.
#pragma once

#include <cstdint>

namespace physics {

/// When the step shares its passes out over the world's threads (with more than one thread).
enum class Sharing : uint8_t {
    WhenFaster, // when that has measured faster on this machine and this world (see SharingChoice)
    Always,     // at every step, whatever it costs
};

/// Picks the faster way to step from the times steps took. Threads pay for every particle that moves between
/// cores, so on some machines and worlds sharing out costs more than it saves; which it is can only be
/// measured. Each way is tried first; then the faster one is taken, and the other is tried again every
/// retryEvery steps, since the world and the machine's load change. A try lasts tryLength steps; the
/// first step after a change of way is not counted, as it pays to wake the threads or to bring the
/// particles back from the other cores.
class SharingChoice {
  public:
    static constexpr int32_t retryEvery = 100;
    static constexpr int32_t tryLength = 3;

    /// Whether the coming step shares out.
    bool shareNext();
    /// Reports the time the step shareNext was asked for took, in any unit used throughout.
    void took(double time);

  private:
    // Per way (0: on one thread, 1: shared out): the time of a step, and whether it is known yet.
    double time_[2] = {0.0, 0.0};
    bool known_[2] = {false, false};
    int32_t way_ = 1;          // the way of the step asked for
    int32_t previousWay_ = -1; // the way of the step before it (-1: none yet)
    int32_t tryLeft_ = 0;      // steps left in the present try of a way
    double trySum_ = 0.0;      // the counted times of the present try
    int32_t tryCounted_ = 0;
    int32_t sinceTry_ = 0; // steps since the last try ended
};

} // namespace physics
