// Work items of a Gauss-Seidel pass (constraints, contacts) in a few streams that touch different
// particles, so that one item of each can be worked on side by side and their long chains of square roots
// and divisions overlap, while every particle still sees its items in the serial order.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/world.h"

namespace physics {

/// Streams a pass is split into: four chains of square roots and divisions fill the processor's window of
/// work in flight better than two.
inline constexpr int streamCount = 4;

/// Cuts xs (reordered) into bands of as many values each: the bands - 1 values at the band borders,
/// ascending; none for no values. A value below the first cut is in band 0, one at or above cut k - 1 and
/// below cut k in band k.
std::vector<double> bandCuts(std::vector<double>& xs, int32_t bands);

/// The band of x among the cuts of bandCuts.
int32_t bandOf(double x, const std::vector<double>& cuts);

/// Which stream each body's particles belong to: the bodies in bands of their centres' x, each band holding
/// as many bodies. Any split gives the serial walk's results (a particle has one parent, so items of
/// different streams share no particle); a split by place only makes items that straddle one rare.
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

/// Items (numbers in serial order, added in that order) in streams, and those that straddle two of them.
class PairedOrder {
  public:
    void clear();
    /// Appends the next item of the serial order to stream 0..streamCount - 1, or as one that runs alone
    /// (-1).
    void add(int32_t item, int8_t stream);
    int32_t items() const { return items_; }

    /// Runs work(item) for every item: an item that runs alone after every item before it and before every
    /// item after it; between two such, the streams side by side, each in its serial order.
    template <typename Work> void run(const Work& work) const;

  private:
    std::vector<int32_t> stream_[streamCount];
    std::vector<int32_t> alone_;
    int32_t items_ = 0;
};

template <typename Work> void PairedOrder::run(const Work& work) const {
    std::size_t at[streamCount] = {};
    // The streams' next items below limit, one of each stream in turn, as long as they last.
    const auto runBefore = [&](int32_t limit) {
        const auto has = [&](int s) {
            const std::vector<int32_t>& items = stream_[s];
            return at[s] < items.size() && items[at[s]] < limit;
        };
        static_assert(streamCount == 4);
        while (has(0) && has(1) && has(2) && has(3)) {
            work(stream_[0][at[0]++]);
            work(stream_[1][at[1]++]);
            work(stream_[2][at[2]++]);
            work(stream_[3][at[3]++]);
        }
        // Some stream has run out: the others two at a time, then one by one.
        for (;;) {
            int first = -1;
            int second = -1;
            for (int s = 0; s < streamCount && second < 0; ++s) {
                if (!has(s)) continue;
                (first < 0 ? first : second) = s;
            }
            if (first < 0) return;
            if (second < 0) {
                while (has(first)) work(stream_[first][at[first]++]);
                return;
            }
            while (has(first) && has(second)) {
                work(stream_[first][at[first]++]);
                work(stream_[second][at[second]++]);
            }
        }
    };
    for (const int32_t item : alone_) {
        runBefore(item);
        work(item);
    }
    runBefore(std::numeric_limits<int32_t>::max());
}

} // namespace physics
