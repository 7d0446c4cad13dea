// Work items of a Gauss-Seidel pass (constraints, contacts) sorted into levels of items that share no
// particle, so that the items of one level can be worked on together, while every particle still sees its
// items in the serial order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/world.h"

namespace physics {

/// Items (numbers in serial order, added in that order) in levels: an item's level is one above the
/// highest level among the earlier items that share a particle with it. Items of one level then share no
/// particle, and running the levels in turn gives every particle its items in the serial order.
class LevelOrder {
  public:
    /// Empties the order over the world's particle table.
    void start(const World& world);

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
    std::vector<int32_t> serial_; // every item in serial order
    bool serialOnly_ = false;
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

} // namespace physics
