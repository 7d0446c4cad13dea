// The split of the bodies into two streams and the order that runs the streams side by side.
#include "engine/physics/paired_order.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace physics {

void BodyStreams::split(const World& world) {
    std::vector<double> xs;
    xs.reserve(static_cast<std::size_t>(world.entityCount));
    for (int32_t i = 1; i <= world.entityCount; ++i) {
        const double x = world.entities[i].centre.x;
        if (std::isfinite(x)) xs.push_back(x);
    }
    double median = 0.0;
    if (!xs.empty()) {
        const auto middle = xs.begin() + static_cast<std::ptrdiff_t>(xs.size() / 2);
        std::nth_element(xs.begin(), middle, xs.end());
        median = *middle;
    }
    stream_.assign(static_cast<std::size_t>(world.entityCount) + 1, 0);
    for (int32_t i = 1; i <= world.entityCount; ++i) {
        const double x = world.entities[i].centre.x;
        stream_[static_cast<std::size_t>(i)] = std::isfinite(x) && x >= median ? 1 : 0;
    }
}

int8_t BodyStreams::of(const World& world, const Particle* q) const {
    if (q == nullptr || q->parent == nullptr) return -1;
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
    return stream == -2 ? int8_t{0} : stream;
}

void PairedOrder::clear() {
    stream_[0].clear();
    stream_[1].clear();
    alone_.clear();
    items_ = 0;
}

void PairedOrder::add(int32_t item, int8_t stream) {
    if (stream == 0 || stream == 1) {
        stream_[stream].push_back(item);
    } else {
        alone_.push_back(item);
    }
    ++items_;
}

} // namespace physics
