// The split of the bodies into streams and the order that runs the streams side by side.
#include "engine/physics/paired_order.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace physics {

// With 10 values and 4 bands the cuts are the values of rank 2, 5 and 7. With fewer values than
// bands ranks repeat, and equal cuts leave the bands between them empty.
std::vector<double> bandCuts(std::vector<double>& xs, int32_t bands) {
    std::vector<double> cuts;
    for (int32_t b = 1; b < bands && !xs.empty(); ++b) {
        const auto at = xs.begin() + static_cast<std::ptrdiff_t>(xs.size() * static_cast<std::size_t>(b) /
                                                                 static_cast<std::size_t>(bands));
        std::nth_element(xs.begin(), at, xs.end());
        cuts.push_back(*at);
    }
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

// Counts the cuts not above x, so an x equal to a cut lands in the band that starts there.
int32_t bandOf(double x, const std::vector<double>& cuts) {
    return static_cast<int32_t>(std::upper_bound(cuts.begin(), cuts.end(), x) - cuts.begin());
}

void BodyStreams::split(const World& world) {
    std::vector<double> xs;
    xs.reserve(static_cast<std::size_t>(world.entityCount));
    for (int32_t i = 1; i <= world.entityCount; ++i) {
        const double x = world.entities[i].centre.x;
        // A NaN would break the ordering that nth_element and upper_bound rely on.
        if (std::isfinite(x)) xs.push_back(x);
    }
    const std::vector<double> cuts = bandCuts(xs, streamCount);
    // Slot 0 pads the 1-based entities; a body with a non-finite centre keeps stream 0.
    stream_.assign(static_cast<std::size_t>(world.entityCount) + 1, 0);
    for (int32_t i = 1; i <= world.entityCount; ++i) {
        const double x = world.entities[i].centre.x;
        if (std::isfinite(x)) stream_[static_cast<std::size_t>(i)] = static_cast<int8_t>(bandOf(x, cuts));
    }
}

int8_t BodyStreams::of(const World& world, const Particle* q) const {
    if (q == nullptr || q->parent == nullptr) return -1;
    // std::less orders pointers into unrelated arrays, which the built-in < does not promise; the
    // subtraction below is only defined once the parent is known to lie in the table.
    const std::less<const Entity*> before;
    const Entity* base = world.entities.get();
    const std::size_t count = stream_.size();
    if (before(q->parent, base) || !before(q->parent, base + count)) return -1;
    return stream_[static_cast<std::size_t>(q->parent - base)];
}

int8_t BodyStreams::ofAll(const World& world, const Particle* a, const Particle* b, const Particle* c) const {
    int8_t stream = -2; // none seen yet
    for (const Particle* q : {a, b, c}) {
        if (q == nullptr) continue;
        const int8_t s = of(world, q);
        if (s < 0 || (stream != -2 && s != stream)) return -1;
        stream = s;
    }
    // An item without particles conflicts with nothing, so it can go in stream 0.
    return stream == -2 ? int8_t{0} : stream;
}

void PairedOrder::clear() {
    for (std::vector<int32_t>& items : stream_) items.clear();
    alone_.clear();
    items_ = 0;
}

// run() compares items with the next lone one, so each list must ascend.
void PairedOrder::add(int32_t item, int8_t stream) {
    if (stream >= 0 && stream < streamCount) {
        stream_[stream].push_back(item);
    } else {
        alone_.push_back(item);
    }
    ++items_;
}

} // namespace physics
