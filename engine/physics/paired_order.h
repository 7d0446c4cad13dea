// Work items of a Gauss-Seidel pass (constraints, contacts) in two streams that touch different particles,
// so that one item of each can be worked on side by side and their long chains of square roots and
// divisions overlap, while every particle still sees its items in the serial order.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/world.h"

namespace physics {

/// Which of two streams each body's particles belong to: the bodies left of the median centre and the
/// others. Any split gives the serial walk's results (a particle has one parent, so items of different
/// streams share no particle); a split by place only makes items that straddle it rare.
class BodyStreams {
  public:
    /// Splits the bodies by their centres (as the last step left them).
    void split(const World& world);

    /// The stream of a particle's body, or -1 for a particle without a listed body.
    int8_t of(const World& world, const Particle* q) const;

    /// The stream of an item touching these particles (nullptr ones are skipped): -1 when they are in
    /// different streams or any has no listed body.
    int8_t ofAll(const World& world, const Particle* a, const Particle* b, const Particle* c = nullptr) const;

  private:
    std::vector<int8_t> stream_; // per entity slot 0..entityCount
};

/// Items (numbers in serial order, added in that order) in two streams, and those that straddle both.
class PairedOrder {
  public:
    void clear();
    /// Appends the next item of the serial order to stream 0 or 1, or as one that runs alone (-1).
    void add(int32_t item, int8_t stream);
    int32_t items() const { return items_; }

    /// Runs work(item) for every item: an item that runs alone after every item before it and before every
    /// item after it; between two such, the two streams side by side, each in its serial order.
    template <typename Work> void run(const Work& work) const;

  private:
    std::vector<int32_t> stream_[2];
    std::vector<int32_t> alone_;
    int32_t items_ = 0;
};

template <typename Work> void PairedOrder::run(const Work& work) const {
    const std::vector<int32_t>& first = stream_[0];
    const std::vector<int32_t>& second = stream_[1];
    std::size_t i = 0;
    std::size_t j = 0;
    const auto runBefore = [&](int32_t limit) {
        while (i < first.size() && j < second.size() && first[i] < limit && second[j] < limit) {
            work(first[i++]);
            work(second[j++]);
        }
        while (i < first.size() && first[i] < limit) work(first[i++]);
        while (j < second.size() && second[j] < limit) work(second[j++]);
    };
    for (const int32_t item : alone_) {
        runBefore(item);
        work(item);
    }
    runBefore(std::numeric_limits<int32_t>::max());
}

} // namespace physics
