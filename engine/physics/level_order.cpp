// The levels of a Gauss-Seidel pass's items.
#include "engine/physics/level_order.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace physics {

namespace {

// The table slots of an item's particles (nullptr ones skipped) in slots, and their count; -1 when one
// lies outside particles 1..particleSlots.
int32_t slotsOf(const Particle* base, int32_t particleSlots, std::initializer_list<const Particle*> particles,
                int32_t* slots) {
    // std::less orders pointers even when they come from unrelated arrays, where the built-in <
    // promises nothing, so a particle outside the table can be tested too.
    const std::less<const Particle*> before;
    int32_t count = 0;
    for (const Particle* q : particles) {
        if (q == nullptr) continue;
        // Slot 0 is outside the range as well: with 10 slots, base + 1 to base + 10 pass.
        if (before(q, base + 1) || before(base + particleSlots, q)) return -1;
        slots[count++] = static_cast<int32_t>(q - base);
    }
    return count;
}

// One above the highest level of the latest items of these slots.
int32_t levelAbove(const std::vector<int32_t>& latest, const int32_t* slots, int32_t count) {
    // An item whose particles have no earlier item, or that has no particles at all, gets level 1;
    // latest levels 2, 0 and 5 give 6.
    int32_t level = 1;
    for (int32_t k = 0; k < count; ++k)
        level = std::max(level, latest[static_cast<std::size_t>(slots[k])] + 1);
    return level;
}

} // namespace

void LevelOrder::start(const World& world, int32_t blockItems) {
    blockItems_ = std::max(blockItems, 0);
    inBlock_ = 0;
    floor_ = 0;
    base_ = world.particles.get();
    particleSlots_ = world.particleCount;
    latest_.assign(static_cast<std::size_t>(particleSlots_) + 1, 0);
    // Runs while levelCount_ still holds the previous step's count; the lists are emptied in place
    // so that their storage is reused.
    for (int32_t l = 0; l < levelCount_; ++l) levels_[static_cast<std::size_t>(l)].clear();
    levelCount_ = 0;
    serial_.clear();
    serialOnly_ = false;
}

void LevelOrder::add(int32_t item, const Particle* a, const Particle* b, const Particle* c) {
    // Every item goes in here first, so the serial list stays complete in the order of the calls
    // even when the levels stop being filled.
    serial_.push_back(item);
    if (serialOnly_) return;
    int32_t slots[3];
    const int32_t count = slotsOf(base_, particleSlots_, {a, b, c}, slots);
    if (count < 0) {
        // Stays set until the next start, because the levels lack this item and all later ones.
        serialOnly_ = true;
        return;
    }
    // A full block closes: the items from here on take levels after all of its own.
    if (blockItems_ > 0 && inBlock_ == blockItems_) {
        floor_ = levelCount_;
        inBlock_ = 0;
    }
    ++inBlock_;
    // Two items sharing a particle never share a level, and the later one is higher. Items on
    // particles (1,2), (2,3) and (4,5) get levels 1, 2 and 1; if a block closed after the second,
    // the third gets 3.
    const int32_t level = std::max(floor_ + 1, levelAbove(latest_, slots, count));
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
    fresh_.resize(static_cast<std::size_t>(lanes));
    for (std::vector<Fresh>& mine : fresh_) mine.clear();
    // Clears every kept level, not just those last counted, since add reuses them without
    // resetting needs or announce.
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
    int32_t slots[3];
    const int32_t count = slotsOf(base_, particleSlots_, {a, b, c}, slots);
    // Nothing has been changed yet, so a refused item leaves the order as it was.
    if (count < 0) return false;
    const int32_t level = levelAbove(latest_, slots, count);
    if (level > levelCount_) {
        levelCount_ = level;
        // Every lane gets the new level, even if it stays empty there. This comes before the
        // reference below is taken, which a resize would leave dangling.
        for (std::vector<Level>& mine : levels_) {
            if (mine.size() < static_cast<std::size_t>(level)) mine.resize(static_cast<std::size_t>(level));
        }
    }
    Level& mine = levels_[static_cast<std::size_t>(lane)][static_cast<std::size_t>(level - 1)];
    for (int32_t k = 0; k < count; ++k) {
        const auto slot = static_cast<std::size_t>(slots[k]);
        // The particle's latest item in another lane must be done: its lane must have finished its level.
        if (latest_[slot] > 0 && latestLane_[slot] != lane) {
            // If lane 0 put particle 7 on level 1 and lane 1 now adds an item on it, that item
            // gets level 2, needs[0] becomes 1 and lane 0's level 1 is marked to announce.
            const auto other = static_cast<std::size_t>(latestLane_[slot]);
            mine.needs[other] = std::max(mine.needs[other], latest_[slot]);
            levels_[other][static_cast<std::size_t>(latest_[slot] - 1)].announce = true;
        }
        // Updated inside the loop, so a particle listed twice in one item finds its own lane the
        // second time and adds no need.
        latest_[slot] = level;
        latestLane_[slot] = lane;
    }
    fresh_[static_cast<std::size_t>(lane)].push_back({item, level});
    ++items_;
    return true;
}

} // namespace physics
