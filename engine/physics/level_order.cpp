// The levels of a Gauss-Seidel pass's items.
#include "engine/physics/level_order.h"

#include <algorithm>
#include <functional>

namespace physics {

void LevelOrder::start(const World& world) {
    base_ = world.particles.get();
    particleSlots_ = world.particleCount;
    latest_.assign(static_cast<std::size_t>(particleSlots_) + 1, 0);
    for (int32_t l = 0; l < levelCount_; ++l) levels_[static_cast<std::size_t>(l)].clear();
    levelCount_ = 0;
    serial_.clear();
    serialOnly_ = false;
}

void LevelOrder::add(int32_t item, const Particle* a, const Particle* b, const Particle* c) {
    serial_.push_back(item);
    if (serialOnly_) return;
    const std::less<const Particle*> before;
    int32_t slots[3];
    int32_t count = 0;
    int32_t level = 1;
    for (const Particle* q : {a, b, c}) {
        if (q == nullptr) continue;
        if (before(q, base_ + 1) || before(base_ + particleSlots_, q)) {
            serialOnly_ = true;
            return;
        }
        const auto slot = static_cast<int32_t>(q - base_);
        slots[count++] = slot;
        level = std::max(level, latest_[static_cast<std::size_t>(slot)] + 1);
    }
    for (int32_t k = 0; k < count; ++k) latest_[static_cast<std::size_t>(slots[k])] = level;
    if (level > levelCount_) {
        levelCount_ = level;
        if (levels_.size() < static_cast<std::size_t>(level)) levels_.resize(static_cast<std::size_t>(level));
    }
    levels_[static_cast<std::size_t>(level - 1)].push_back(item);
}

// ---- Lane level orders --------------------------------------------------------------------------------

void LaneLevelOrder::start(const World& world, int32_t lanes) {
    base_ = world.particles.get();
    particleSlots_ = world.particleCount;
    lanes_ = lanes;
    latest_.assign(static_cast<std::size_t>(particleSlots_) + 1, 0);
    latestLane_.assign(static_cast<std::size_t>(particleSlots_) + 1, 0);
    levels_.resize(static_cast<std::size_t>(lanes));
    for (std::vector<Level>& mine : levels_) {
        for (Level& level : mine) {
            level.items.clear();
            level.needs.fill(0);
            level.announce = false;
        }
    }
    levelCount_ = 0;
    items_ = 0;
}

bool LaneLevelOrder::add(int32_t lane, int32_t item, const Particle* a, const Particle* b,
                         const Particle* c) {
    const std::less<const Particle*> before;
    int32_t slots[3];
    int32_t count = 0;
    int32_t level = 1;
    for (const Particle* q : {a, b, c}) {
        if (q == nullptr) continue;
        if (before(q, base_ + 1) || before(base_ + particleSlots_, q)) return false;
        const auto slot = static_cast<int32_t>(q - base_);
        slots[count++] = slot;
        level = std::max(level, latest_[static_cast<std::size_t>(slot)] + 1);
    }
    if (level > levelCount_) {
        levelCount_ = level;
        for (std::vector<Level>& mine : levels_) {
            if (mine.size() < static_cast<std::size_t>(level)) mine.resize(static_cast<std::size_t>(level));
        }
    }
    Level& mine = levels_[static_cast<std::size_t>(lane)][static_cast<std::size_t>(level - 1)];
    for (int32_t k = 0; k < count; ++k) {
        const auto slot = static_cast<std::size_t>(slots[k]);
        // The particle's latest item in another lane must be done: its lane must have finished its level.
        if (latest_[slot] > 0 && latestLane_[slot] != lane) {
            const auto other = static_cast<std::size_t>(latestLane_[slot]);
            mine.needs[other] = std::max(mine.needs[other], latest_[slot]);
            levels_[other][static_cast<std::size_t>(latest_[slot] - 1)].announce = true;
        }
        latest_[slot] = level;
        latestLane_[slot] = lane;
    }
    mine.items.push_back(item);
    ++items_;
    return true;
}

} // namespace physics
