// The level order runs every item once, gives every particle its items in serial order, puts no two items
// that share a particle in one batch of four, runs its blocks one after another, and runs serially when it
// cannot tell particles apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/physics/level_order.h"
#include "engine/physics/world.h"

namespace {

struct Ran {
    std::vector<int32_t> order;              // items as they ran
    std::vector<std::vector<int32_t>> fours; // the batches of four
};

Ran runAll(const physics::LevelOrder& order) {
    Ran run;
    order.run(
        [&](int32_t a, int32_t b, int32_t c, int32_t d) {
            run.fours.push_back({a, b, c, d});
            for (const int32_t item : {a, b, c, d}) run.order.push_back(item);
        },
        [&](int32_t item) { run.order.push_back(item); });
    return run;
}

// Run with one block (0) and with blocks of several sizes, which must change only where items run.
class LevelOrderBlocksTest : public ::testing::TestWithParam<int32_t> {};

TEST_P(LevelOrderBlocksTest, ParticlesSeeTheirItemsInSerialOrderAndBatchesShareNoParticle) {
    const int32_t blockItems = GetParam();
    physics::World world;
    physics::Entity* body = physics::addEntity(world, 1.0f, 0.5f);
    std::vector<physics::Particle*> q;
    for (int i = 0; i < 14; ++i) q.push_back(physics::addParticle(world, body, i, 0));
    // Items as the particles they touch: chains through one particle, a repeated particle within an item,
    // items of one particle, stretches of independent items that fill batches of four, and a last item of
    // particles no other item touches.
    const std::vector<std::vector<int>> touches = {
        {0, 1},  {2, 3},    {4, 5}, {6, 7}, {8, 9},     {1, 2}, {3, 4},  {5, 6},  {7, 8},  {9, 10}, {0, 11},
        {1, 1},  {2, 3, 4}, {5},    {6},    {7, 8, 11}, {9},    {10, 0}, {1, 2},  {3, 4},  {5, 6},  {7, 8},
        {9, 10}, {11, 0},   {1, 3}, {2, 4}, {5, 7},     {6, 8}, {9, 11}, {10, 0}, {12, 13}};
    physics::LevelOrder order;
    order.start(world, blockItems);
    for (std::size_t k = 0; k < touches.size(); ++k) {
        const std::vector<int>& t = touches[k];
        order.add(static_cast<int32_t>(k), q[static_cast<std::size_t>(t[0])],
                  t.size() > 1 ? q[static_cast<std::size_t>(t[1])] : nullptr,
                  t.size() > 2 ? q[static_cast<std::size_t>(t[2])] : nullptr);
    }
    ASSERT_EQ(order.items(), static_cast<int32_t>(touches.size()));
    const Ran run = runAll(order);

    ASSERT_EQ(run.order.size(), touches.size());
    std::vector<int32_t> place(touches.size(), -1);
    for (std::size_t at = 0; at < run.order.size(); ++at) {
        ASSERT_EQ(place[static_cast<std::size_t>(run.order[at])], -1)
            << "item " << run.order[at] << " ran twice";
        place[static_cast<std::size_t>(run.order[at])] = static_cast<int32_t>(at);
    }
    const auto share = [&](std::size_t a, std::size_t b) {
        for (const int x : touches[a])
            for (const int y : touches[b])
                if (x == y) return true;
        return false;
    };
    for (std::size_t a = 0; a < touches.size(); ++a) {
        for (std::size_t b = a + 1; b < touches.size(); ++b) {
            if (share(a, b)) {
                EXPECT_LT(place[a], place[b]) << "items " << a << " and " << b;
            }
        }
    }
    for (const std::vector<int32_t>& four : run.fours) {
        for (std::size_t i = 0; i < four.size(); ++i)
            for (std::size_t j = i + 1; j < four.size(); ++j)
                EXPECT_FALSE(share(static_cast<std::size_t>(four[i]), static_cast<std::size_t>(four[j])))
                    << "items " << four[i] << " and " << four[j] << " in one batch";
    }
    if (blockItems == 0) {
        // The independent stretches do get batched, and an item passes earlier ones it shares nothing with:
        // the last one, of two fresh particles, runs before item 5.
        EXPECT_GE(run.fours.size(), 3u);
        EXPECT_LT(place.back(), place[5]);
    } else {
        // Every item of a block runs before every item of the next, even where they share no particle.
        for (std::size_t a = 0; a < touches.size(); ++a) {
            for (std::size_t b = 0; b < touches.size(); ++b) {
                if (a / static_cast<std::size_t>(blockItems) < b / static_cast<std::size_t>(blockItems)) {
                    EXPECT_LT(place[a], place[b]) << "items " << a << " and " << b;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, LevelOrderBlocksTest, ::testing::Values(0, 1, 4, 5, 12));

TEST(LevelOrderTest, AParticleOutsideTheTableRunsEveryItemInSerialOrder) {
    physics::World world;
    physics::Entity* body = physics::addEntity(world, 1.0f, 0.5f);
    physics::Particle* a = physics::addParticle(world, body, 0, 0);
    physics::Particle* b = physics::addParticle(world, body, 1, 0);
    physics::Particle outside;
    physics::LevelOrder order;
    order.start(world);
    const std::vector<std::pair<physics::Particle*, physics::Particle*>> items = {
        {a, b},       {a, nullptr}, {b, nullptr}, {&outside, a}, {a, b},
        {b, nullptr}, {a, nullptr}, {b, a},       {a, b}};
    for (std::size_t k = 0; k < items.size(); ++k)
        order.add(static_cast<int32_t>(k), items[k].first, items[k].second);
    const Ran run = runAll(order);
    EXPECT_TRUE(run.fours.empty());
    ASSERT_EQ(run.order.size(), items.size());
    for (std::size_t k = 0; k < items.size(); ++k) EXPECT_EQ(run.order[k], static_cast<int32_t>(k));
}

} // namespace
