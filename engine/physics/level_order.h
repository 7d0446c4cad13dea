// Work items of a Gauss-Seidel pass (constraints, contacts) sorted into levels of items that share no
// particle, so that the items of one level can be worked on together, while every particle still sees its
// items in the serial order.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/workers.h"
#include "engine/physics/world.h"

namespace physics {

/// Items (numbers in serial order, added in that order) in levels: an item's level is one above the
/// highest level among the earlier items that share a particle with it. Items of one level then share no
/// particle, and running the levels in turn gives every particle its items in the serial order.
class LevelOrder {
  public:
    /// Empties the order over the world's particle table. With blockItems above 0 the items are taken in
    /// blocks of that many: the levels of a block all run before those of the next, so that a block's few
    /// particles stay in the nearest cache through its levels instead of the whole table being swept once
    /// per level. Every particle still sees its items in serial order, wherever the blocks are cut.
    void start(const World& world, int32_t blockItems = 0);

    /// Appends the next item of the serial order, touching these particles (nullptr ones are skipped). A
    /// particle outside the table's counted run cannot be told apart from the others: the whole order then
    /// runs serially.
    void add(int32_t item, const Particle* a, const Particle* b, const Particle* c = nullptr);

    int32_t items() const { return static_cast<int32_t>(serial_.size()); }

    /// Runs every item, level by level: four items of a level at a time through four(a, b, c, d) (they share
    /// no particle), the rest of the level through one(item). A serial order runs item by item through one.
    template <typename Four, typename One> void run(const Four& four, const One& one) const;

  private:
    const Particle* base_ = nullptr;
    int32_t particleSlots_ = 0;
    std::vector<int32_t> latest_;              // per particle slot: the level of its latest item, 0 for none
    std::vector<std::vector<int32_t>> levels_; // items per level, level 1 first
    int32_t levelCount_ = 0;
    int32_t blockItems_ = 0;      // items per block, 0 for one block
    int32_t inBlock_ = 0;         // items of the current block so far
    int32_t floor_ = 0;           // the levels of earlier blocks: the current block's levels come after them
    std::vector<int32_t> serial_; // every item in serial order
    bool serialOnly_ = false;
};

/// A LevelOrder whose items are split into lanes run at once on the workers. Levels are counted over all
/// lanes; a lane walks its own items level by level, and before a level waits until every other lane
/// has finished the levels of the earlier items its items share a particle with.
class LaneLevelOrder {
  public:
    /// Empties the order over the world's particle table, for this many lanes.
    void start(const World& world, int32_t lanes);

    /// Appends the next item of the serial order to a lane; false (and nothing added) for a particle
    /// outside the table's counted run, which the order cannot tell apart from the others.
    bool add(int32_t lane, int32_t item, const Particle* a, const Particle* b, const Particle* c = nullptr);

    int32_t items() const { return items_; }

    /// Runs every item as LevelOrder::run does, each lane on its worker. Each lane first runs
    /// prepare(item) for its items added since the last run, in the order they were added.
    template <typename Prepare, typename Four, typename One>
    void run(Workers& workers, const Prepare& prepare, const Four& four, const One& one);

  private:
    struct Level {
        std::vector<int32_t> items;
        std::array<int32_t, maxThreads> needs{}; // per lane: the levels of it that must be done first
        bool announce = false;                   // whether another lane waits for this level
    };
    const Particle* base_ = nullptr;
    int32_t particleSlots_ = 0;
    int32_t lanes_ = 0;
    std::vector<int32_t> latest_;            // per particle slot: the level of its latest item, 0 for none
    std::vector<int32_t> latestLane_;        // per particle slot: the lane of its latest item
    std::vector<std::vector<Level>> levels_; // per lane: its levels, level 1 first
    // An item added since the last run, with its level: the lane puts it into its level when the run
    // starts, so that the level lists the lane reads are written on its own core.
    struct Fresh {
        int32_t item;
        int32_t level;
    };
    std::vector<std::vector<Fresh>> fresh_; // per lane: its items added since the last run
    int32_t levelCount_ = 0;
    int32_t items_ = 0;
    struct alignas(64) Progress {
        std::atomic<int32_t> done{0}; // levels finished
    };
    Progress progress_[maxThreads];
};

template <typename Four, typename One> void LevelOrder::run(const Four& four, const One& one) const {
    if (serialOnly_) {
        for (const int32_t item : serial_) one(item);
        return;
    }
    for (int32_t l = 0; l < levelCount_; ++l) {
        const std::vector<int32_t>& items = levels_[static_cast<std::size_t>(l)];
        std::size_t k = 0;
        for (; k + 4 <= items.size(); k += 4) four(items[k], items[k + 1], items[k + 2], items[k + 3]);
        for (; k < items.size(); ++k) one(items[k]);
    }
}

template <typename Prepare, typename Four, typename One>
void LaneLevelOrder::run(Workers& workers, const Prepare& prepare, const Four& four, const One& one) {
    for (int32_t lane = 0; lane < lanes_; ++lane) progress_[lane].done.store(0, std::memory_order_relaxed);
    workers.run([&](int32_t lane) {
        if (lane >= lanes_) return;
        std::vector<Fresh>& fresh = fresh_[static_cast<std::size_t>(lane)];
        std::vector<Level>& mine = levels_[static_cast<std::size_t>(lane)];
        for (const Fresh& f : fresh) {
            prepare(f.item);
            mine[static_cast<std::size_t>(f.level - 1)].items.push_back(f.item);
        }
        fresh.clear();
        // The other lanes' progress as last seen: a wait it covers need not look at their (busy) lines.
        int32_t seen[maxThreads] = {};
        for (int32_t l = 0; l < levelCount_; ++l) {
            const Level& level = mine[static_cast<std::size_t>(l)];
            if (level.items.empty()) continue;
            for (int32_t other = 0; other < lanes_; ++other) {
                if (seen[other] < level.needs[other])
                    seen[other] = waitAtLeast(progress_[other].done, level.needs[other]);
            }
            const std::vector<int32_t>& items = level.items;
            std::size_t k = 0;
            for (; k + 4 <= items.size(); k += 4) four(items[k], items[k + 1], items[k + 2], items[k + 3]);
            for (; k < items.size(); ++k) one(items[k]);
            // Progress is told only where another lane waits for it, sparing the line the other lanes read.
            if (level.announce) progress_[lane].done.store(l + 1, std::memory_order_release);
        }
    });
}

} // namespace physics
