// The broad phase: the pairs of bodies the narrow phase tests, from the plain walk, the sweep and the
// sweep's list kept between frames, which must all be the same.
#include "engine/physics/broad_phase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/step.h"
#include "engine/physics/step_scratch.h"
#include "engine/physics/world.h"
#include "tests/support/physics_scenes.h"

namespace {

using physics::Entity;
using physics::Method;
using physics::World;

const Method bothMethods[] = {Method::Fast, Method::Reference};

TEST(BroadPhaseTest, PairsMovableBodiesWhoseWidenedBoxesOverlap) {
    struct Case {
        float m1;
        float m2;
        double secondLeft; // the first box spans x 0..10; the second starts here
        bool paired;
    };
    const Case cases[] = {
        {1, 1, 13.9, true},  // 0.1 of overlap after widening both by 2
        {1, 1, 14.0, false}, // the widened boxes only touch
        {0, 1, 5.0, true},   // one movable body is enough
        {0, 0, 5.0, false},  // two immovable bodies are never paired, even overlapping
    };
    for (const Method method : bothMethods) {
        for (const Case& c : cases) {
            World world;
            testing_support::makeBracedBox(world, 0, 0, 10, 10, c.m1, 0.5f, 1.0f);
            testing_support::makeBracedBox(world, c.secondLeft, 5, c.secondLeft + 10, 15, c.m2, 0.5f, 1.0f);
            physics::updateBounds(world);
            world.particles[1].touch = 2;
            physics::broadPhase(world, method);
            EXPECT_EQ(world.bodyPairs.size(), c.paired ? 1u : 0u) << "second box at " << c.secondLeft;
            EXPECT_EQ(world.particles[1].touch, 0); // touch markers start over
        }
    }
}

TEST(BroadPhaseTest, SweepGivesTheWalksPairsInTheSameOrder) {
    // Boxes on a coarse grid so that edges coincide and left ends tie; some immovable, some without
    // particles, some with infinite, NaN or inverted boxes, one with a negative margin, and floors; swept
    // again after they moved.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        core::Random random;
        random.seed(seed);
        World world;
        world.pairMargin = static_cast<int16_t>(seed == 12 ? -3 : 2);
        const int bodies = 60 + random.next(60);
        for (int k = 0; k < bodies; ++k) {
            Entity* e = physics::addEntity(world, random.next(3) == 0 ? 0.0f : 1.0f, 0.5f);
            if (random.next(15) != 0) physics::addParticle(world, e, 0, 0);
            e->min = {5.0 * random.next(30), 5.0 * random.next(30)};
            e->max = {e->min.x + 5.0 * random.next(6), e->min.y + 5.0 * random.next(6)};
            const int odd = random.next(40);
            if (odd == 0) e->max.x = std::numeric_limits<double>::infinity();
            if (odd == 1) e->min.y = -std::numeric_limits<double>::infinity();
            if (odd == 2) e->max.x = std::numeric_limits<double>::quiet_NaN();
            if (odd == 3) std::swap(e->min.x, e->max.x);
        }
        // Every third world has a floor across all of them, paired with most bodies.
        if (seed % 3 == 0) {
            Entity& floor = world.entities[1];
            floor.min = {-10.0, 100.0};
            floor.max = {200.0, 110.0};
        }
        // The sweep starts from the order of its last sweep: the boxes then move a little between sweeps
        // (most of them), a lot (every fourth round), and one box is added.
        for (int round = 0; round < 6; ++round) {
            if (round > 0) {
                const double reach = round % 4 == 3 ? 150.0 : 4.0;
                for (int32_t i = 1; i <= world.entityCount; ++i) {
                    Entity& e = world.entities[i];
                    const double dx = reach * (random.next(9) - 4) / 4;
                    e.min.x += dx;
                    e.max.x += dx;
                }
                if (round == 5) physics::addParticle(world, physics::addEntity(world, 1.0f, 0.5f), 0, 0);
            }
            physics::broadPhaseReference(world);
            const std::vector<physics::BodyPair> walk(world.bodyPairs.begin(), world.bodyPairs.end());
            physics::broadPhaseSweep(world);
            const std::vector<physics::BodyPair> sweep(world.bodyPairs.begin(), world.bodyPairs.end());
            ASSERT_EQ(walk.size(), sweep.size()) << "seed " << seed << " round " << round;
            EXPECT_GT(walk.size(), 0u);
            for (std::size_t i = 0; i < walk.size(); ++i) {
                EXPECT_EQ(walk[i].a, sweep[i].a) << "seed " << seed << " round " << round << " pair " << i;
                EXPECT_EQ(walk[i].b, sweep[i].b) << "seed " << seed << " round " << round << " pair " << i;
            }
        }
    }
}

// A random world of loose boxes for the broad phase alone: their boxes are set, not computed. Some are
// immovable and a few have no particles.
void makeLooseBoxes(World& world, core::Random& random, int bodies) {
    for (int k = 0; k < bodies; ++k) {
        Entity* e = physics::addEntity(world, random.next(4) == 0 ? 0.0f : 1.0f, 0.5f);
        if (random.next(12) != 0) physics::addParticle(world, e, 0, 0);
        e->min = {3.0 * random.next(60), 3.0 * random.next(40)};
        e->max = {e->min.x + 2.0 + random.next(15), e->min.y + 2.0 + random.next(15)};
    }
}

// Moves every listed body by up to reach on each axis.
void moveBodies(World& world, core::Random& random, double reach, int bodies) {
    for (int k = 0; k < bodies; ++k) {
        Entity& e = world.entities[1 + random.next(world.entityCount)];
        const double dx = reach * (random.next(201) - 100) / 100;
        const double dy = reach * (random.next(201) - 100) / 100;
        e.min += {dx, dy};
        e.max += {dx, dy};
    }
}

TEST(BroadPhaseTest, TheKeptListGivesTheWalksPairsAsTheBodiesChange) {
    // Round by round, one of these happens to the world; after each, the fast broad phase (which keeps its
    // list between rounds) must give the walk's pairs in the walk's order.
    struct Event {
        const char* name;
        void (*apply)(World&, core::Random&);
    };
    const Event events[] = {
        {"all creep", [](World& w, core::Random& r) { moveBodies(w, r, 1.0, w.entityCount); }},
        {"masses change",
         [](World& w, core::Random& r) {
             for (int k = 0; k < 30; ++k) {
                 Entity& e = w.entities[1 + r.next(w.entityCount)];
                 e.m = e.m == 0.0f ? 1.0f : 0.0f;
             }
         }},
        {"all creep", [](World& w, core::Random& r) { moveBodies(w, r, 1.0, w.entityCount); }},
        {"a few jump", [](World& w, core::Random& r) { moveBodies(w, r, 40.0, 3); }},
        {"some move about the slack", [](World& w, core::Random& r) { moveBodies(w, r, 12.0, 20); }},
        {"all creep", [](World& w, core::Random& r) { moveBodies(w, r, 1.0, w.entityCount); }},
        {"many jump", [](World& w, core::Random& r) { moveBodies(w, r, 40.0, 60); }},
        {"one gains a shape",
         [](World& w, core::Random& r) {
             for (int32_t i = 1; i <= w.entityCount; ++i) {
                 if (w.entities[i].particleCount == 0) {
                     physics::addParticle(w, &w.entities[i], 0, 0);
                     return;
                 }
             }
             moveBodies(w, r, 1.0, 1);
         }},
        {"the margin grows",
         [](World& w, core::Random&) { w.pairMargin = static_cast<int16_t>(w.pairMargin + 1); }},
        {"a body is added",
         [](World& w, core::Random& r) {
             Entity* e = physics::addEntity(w, 1.0f, 0.5f);
             physics::addParticle(w, e, 0, 0);
             e->min = {3.0 * r.next(60), 3.0 * r.next(40)};
             e->max = e->min + physics::Vec2{10.0, 10.0};
         }},
        {"a box turns NaN",
         [](World& w, core::Random&) { w.entities[2].max.y = std::numeric_limits<double>::quiet_NaN(); }},
        {"it is back", [](World& w, core::Random&) { w.entities[2].max.y = w.entities[2].min.y + 5.0; }},
        {"a box turns inverted",
         [](World& w, core::Random&) { std::swap(w.entities[3].min.x, w.entities[3].max.x); }},
        {"it is back", [](World& w, core::Random&) { std::swap(w.entities[3].min.x, w.entities[3].max.x); }},
        {"a box flies far", [](World& w, core::Random&) { w.entities[4].max.x = 1e12; }},
        {"it is back", [](World& w, core::Random&) { w.entities[4].max.x = w.entities[4].min.x + 5.0; }},
        {"the margin drops to 0", [](World& w, core::Random&) { w.pairMargin = 0; }},
        {"and comes back", [](World& w, core::Random&) { w.pairMargin = 2; }},
    };
    int keptRounds = 0;
    int placedAgainRounds = 0; // rounds that kept the list and placed some bodies again
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        core::Random random;
        random.seed(seed);
        World world;
        makeLooseBoxes(world, random, 150 + random.next(100));
        for (int round = 0; round < 120; ++round) {
            const Event& event = events[round % std::size(events)];
            if (round > 0) event.apply(world, random);
            physics::broadPhaseReference(world);
            const std::vector<physics::BodyPair> walk(world.bodyPairs.begin(), world.bodyPairs.end());
            physics::broadPhase(world, Method::Fast);
            const std::vector<physics::BodyPair> kept(world.bodyPairs.begin(), world.bodyPairs.end());
            const physics::SweepBuffers& buffers = physics::worldStepScratch(world).sweep;
            if (buffers.kept) ++keptRounds;
            if (buffers.kept && !buffers.moved.empty()) ++placedAgainRounds;
            ASSERT_EQ(walk.size(), kept.size()) << "seed " << seed << " round " << round << " " << event.name;
            for (std::size_t i = 0; i < walk.size(); ++i) {
                ASSERT_EQ(walk[i].a, kept[i].a) << "seed " << seed << " round " << round << " pair " << i;
                ASSERT_EQ(walk[i].b, kept[i].b) << "seed " << seed << " round " << round << " pair " << i;
            }
        }
    }
    // The kept list answered many rounds, some of them after placing bodies again.
    EXPECT_GT(keptRounds, 6 * 40);
    EXPECT_GT(placedAgainRounds, 6 * 5);
}

} // namespace
