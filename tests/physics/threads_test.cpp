// The step on several threads gives the serial walk's world bit for bit: random worlds, a pile with many
// pairs across the lanes, the pinned scene, and worlds that break what the threaded passes rely on.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iterator>
#include <string>

#include "engine/physics/step.h"
#include "engine/physics/step_lanes.h"
#include "tests/support/physics_scenes.h"
#include "tests/support/world_hash.h"

namespace {

using physics::Method;
using physics::World;
using testing_support::contactHash;
using testing_support::particleHash;

constexpr int32_t threadCounts[] = {1, 2, 4};

// A world that shares every pass out over this many threads at every step, however small the pass.
void useThreads(World& world, int32_t threads) {
    world.threads = threads;
    world.threadedMinimum = 0;
    world.sharing = physics::Sharing::Always;
}

TEST(ThreadsTest, RandomWorldsStepAsTheReferenceWalkOnEveryThreadCount) {
    for (const int32_t threads : threadCounts) {
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            World fast;
            World reference;
            testing_support::makeRandomScene(fast, seed);
            testing_support::makeRandomScene(reference, seed);
            useThreads(fast, threads);
            reference.threads = 1;
            ASSERT_TRUE(physics::bodiesCommute(fast)); // the threaded passes are taken
            int contacts = 0;
            for (int frame = 1; frame <= 200; ++frame) {
                physics::step(fast, Method::Fast);
                physics::step(reference, Method::Reference);
                ASSERT_EQ(particleHash(fast), particleHash(reference))
                    << "threads " << threads << " seed " << seed << " frame " << frame;
                ASSERT_EQ(contactHash(fast), contactHash(reference))
                    << "threads " << threads << " seed " << seed << " frame " << frame;
                contacts += fast.contactCount;
            }
            EXPECT_GT(contacts, 0) << "seed " << seed;
        }
    }
}

TEST(ThreadsTest, AFallingPileStepsAsOnOneThread) {
    // 400 boxes dropped as a grid: hundreds of pairs and thousands of contacts a frame, many of them
    // between bodies of different lanes. One thread is the serial walk, checked against the reference
    // walk above and in the determinism tests. The contact ids start near the top of int32, so that they
    // start again at 1 within the first frames, in the middle of a lane's contacts.
    constexpr int32_t firstId = INT32_MAX - 2000;
    World serial;
    testing_support::makeSettledBoxes(serial, 400, 20, 40, 0);
    serial.threads = 1;
    serial.nextContactId = firstId;
    World threaded[2];
    for (int k = 0; k < 2; ++k) {
        testing_support::makeSettledBoxes(threaded[k], 400, 20, 40, 0);
        useThreads(threaded[k], threadCounts[k + 1]);
        threaded[k].nextContactId = firstId;
    }
    for (int frame = 1; frame <= 60; ++frame) {
        physics::step(serial);
        for (int k = 0; k < 2; ++k) {
            physics::step(threaded[k]);
            ASSERT_EQ(particleHash(threaded[k]), particleHash(serial))
                << "threads " << threadCounts[k + 1] << " frame " << frame;
            ASSERT_EQ(contactHash(threaded[k]), contactHash(serial)) << "frame " << frame;
            ASSERT_EQ(threaded[k].nextContactId, serial.nextContactId) << "frame " << frame;
        }
    }
    EXPECT_GT(serial.contactCount, 500);
    EXPECT_LT(serial.nextContactId, firstId); // the ids started again
}

TEST(ThreadsTest, APileThatChangesWaysFromStepToStepStepsAsOnOneThread) {
    // What a step keeps for the next (the lanes, the contact log, the friction terms) must serve either
    // way, as the step may change ways at any frame; here it changes in an irregular pattern.
    World serial;
    testing_support::makeSettledBoxes(serial, 300, 20, 30, 0);
    serial.threads = 1;
    World changing;
    testing_support::makeSettledBoxes(changing, 300, 20, 30, 0);
    useThreads(changing, 2);
    const bool shares[] = {true, false, false, true, true, true, false, true, false, false, false, true};
    for (int frame = 1; frame <= 48; ++frame) {
        changing.threads = shares[frame % std::size(shares)] ? 2 : 1;
        physics::step(serial);
        physics::step(changing);
        ASSERT_EQ(particleHash(changing), particleHash(serial)) << "frame " << frame;
        ASSERT_EQ(contactHash(changing), contactHash(serial)) << "frame " << frame;
    }
    EXPECT_GT(serial.contactCount, 300);
}

// 1 600 boxes of 20 x 20 at a spacing of 14: each overlaps its eight neighbours, so a frame finds more
// contacts than the table holds.
void makeCrowd(World& world) {
    testing_support::makeWalledPit(world, 0, 80 * 14 + 20, 0);
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 80; ++column) {
            const double x = 1 + column * 14;
            const double y = -21 - row * 14;
            testing_support::makeUnbracedBox(world, x, y, x + 20, y + 20, 1.0f, 0.5f, 1.0f);
        }
    }
}

TEST(ThreadsTest, AFrameThatFillsTheContactTableStepsAsOnOneThread) {
    // The contacts the threaded narrow phase sets aside past the table's end are refused as in the serial
    // walk, and none of them stops a later one that the serial walk would record.
    World serial;
    makeCrowd(serial);
    serial.threads = 1;
    World threaded;
    makeCrowd(threaded);
    useThreads(threaded, 2);
    bool filled = false;
    for (int frame = 1; frame <= 3; ++frame) {
        physics::step(serial);
        physics::step(threaded);
        ASSERT_EQ(particleHash(threaded), particleHash(serial)) << "frame " << frame;
        ASSERT_EQ(contactHash(threaded), contactHash(serial)) << "frame " << frame;
        ASSERT_EQ(threaded.nextContactId, serial.nextContactId) << "frame " << frame;
        filled = filled || serial.contactCount == World::tableCapacity;
    }
    EXPECT_TRUE(filled);
}

TEST(ThreadsTest, TheMixedSceneEndsOnItsPinnedHashOnEveryThreadCount) {
    for (const int32_t threads : threadCounts) {
        World world;
        testing_support::makeMixedScene(world);
        useThreads(world, threads);
        for (int frame = 0; frame < 200; ++frame) physics::step(world);
        EXPECT_EQ(particleHash(world), 0x41d1ff7185886874u) << "threads " << threads;
    }
}

// Breaks what the threaded passes rely on in a random world: an edge of one body that ends at a particle
// of another, or two particles of different bodies with the same id; or links the leftmost body to the
// rightmost with a constraint of the world entity, which no body lists, so that the bodies commute but
// their relaxations do not.
void breakCommuting(World& world, const std::string& how) {
    physics::Entity& first = world.entities[1];
    physics::Entity& second = world.entities[2];
    if (how == "edge between bodies") {
        physics::addConstraint(world, &first, first.particles[0], second.particles[2], 1.0f);
    } else if (how == "repeated ids") {
        second.particles[1]->id = first.particles[3]->id;
        world.entities[5].particles[0]->id = world.entities[7].particles[2]->id;
    } else {
        physics::Particle* left = world.entities[1].particles[0];
        physics::Particle* right = left;
        for (int32_t i = 2; i <= world.entityCount; ++i) {
            physics::Particle* q = world.entities[i].particles[0];
            if (q->p.x < left->p.x) left = q;
            if (q->p.x > right->p.x) right = q;
        }
        physics::addConstraint(world, &world.entities[0], left, right, 0.5f);
    }
}

TEST(ThreadsTest, WorldsThatBreakTheCommutingConditionsStepAsTheReferenceWalk) {
    const struct {
        const char* how;
        bool commute;
    } cases[] = {{"edge between bodies", false}, {"repeated ids", false}, {"world link across lanes", true}};
    for (const auto& [how, commute] : cases) {
        for (const int32_t threads : threadCounts) {
            for (uint64_t seed = 1; seed <= 3; ++seed) {
                World fast;
                World reference;
                testing_support::makeRandomScene(fast, seed);
                testing_support::makeRandomScene(reference, seed);
                breakCommuting(fast, how);
                breakCommuting(reference, how);
                useThreads(fast, threads);
                reference.threads = 1;
                ASSERT_EQ(physics::bodiesCommute(fast), commute) << how;
                for (int frame = 1; frame <= 150; ++frame) {
                    physics::step(fast, Method::Fast);
                    physics::step(reference, Method::Reference);
                    ASSERT_EQ(particleHash(fast), particleHash(reference))
                        << how << " threads " << threads << " seed " << seed << " frame " << frame;
                    ASSERT_EQ(contactHash(fast), contactHash(reference)) << how << " frame " << frame;
                }
            }
        }
    }
}

// Changes a pile between two steps in what the step's plans are made from (see PlanInputs), so that a plan
// kept from before the change would walk the wrong order: the first edge of the first box made to end where
// its right neighbour's first edge starts, which the constraint order made before would relax together
// with it; the first box, on the floor, made immovable and later movable again, which the lanes' plan made
// in between would leave out of the half-space pushes; a box added.
void changePile(World& world, const std::string& how, int change) {
    physics::Entity& first = world.entities[1];
    physics::Entity& second = world.entities[2];
    if (how == "edge moved to another box") {
        if (change == 0) first.constraints[0]->p2 = second.constraints[0]->p1;
    } else if (how == "box made immovable, then movable") {
        first.m = change == 0 ? 0.0f : 1.0f;
    } else {
        testing_support::makeBracedBox(world, 60 + 30 * change, -400, 80 + 30 * change, -380, 1.0f, 0.5f,
                                       1.0f);
    }
}

TEST(ThreadsTest, PilesChangedBetweenStepsStepAsTheReferenceWalk) {
    const char* const changes[] = {"edge moved to another box", "box made immovable, then movable",
                                   "box added"};
    // A plan is made again every few steps anyway; one is made between these two.
    constexpr int changeFrames[] = {40, 80};
    for (const char* how : changes) {
        for (const int32_t threads : threadCounts) {
            World fast;
            World reference;
            testing_support::makeSettledBoxes(fast, 60, 20, 10, 0);
            testing_support::makeSettledBoxes(reference, 60, 20, 10, 0);
            useThreads(fast, threads);
            reference.threads = 1;
            for (int frame = 1; frame <= 120; ++frame) {
                for (int k = 0; k < 2; ++k) {
                    if (frame != changeFrames[k]) continue;
                    changePile(fast, how, k);
                    changePile(reference, how, k);
                }
                physics::step(fast, Method::Fast);
                physics::step(reference, Method::Reference);
                ASSERT_EQ(particleHash(fast), particleHash(reference))
                    << how << " threads " << threads << " frame " << frame;
                ASSERT_EQ(contactHash(fast), contactHash(reference)) << how << " frame " << frame;
            }
        }
    }
}

} // namespace
