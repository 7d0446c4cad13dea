// The world steps bit for bit the same: two runs of one scene, a frame-by-frame replay, and the fast
// broad phase and contact index against the plain walks on random worlds.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/physics/step.h"
#include "tests/support/physics_scenes.h"
#include "tests/support/world_hash.h"

namespace {

using physics::Method;
using physics::World;
using testing_support::particleHash;

// The hash after every frame of a run of the mixed scene built from scratch.
std::vector<uint64_t> runMixedScene(int frames) {
    World world;
    testing_support::makeMixedScene(world);
    std::vector<uint64_t> hashes;
    for (int frame = 0; frame < frames; ++frame) {
        physics::step(world);
        hashes.push_back(particleHash(world));
    }
    return hashes;
}

TEST(DeterminismTest, TwoRunsOfTheSameSceneEndBitIdentical) {
    World first;
    World second;
    testing_support::makeMixedScene(first);
    testing_support::makeMixedScene(second);
    const uint64_t start = particleHash(first);
    for (int frame = 0; frame < 200; ++frame) physics::step(first);
    for (int frame = 0; frame < 200; ++frame) physics::step(second);
    EXPECT_NE(particleHash(first), start); // the scene does move
    EXPECT_EQ(particleHash(first), particleHash(second));
    EXPECT_GT(first.waterContacts.size(), 0u); // and it reaches the water
}

TEST(DeterminismTest, TheMixedSceneEndsOnItsPinnedHash) {
    // The same bits came out of -O0, -O2 -march=native and -O3 builds with GCC 12 and of clang 14 -O3.
    // A different hash means the physics changed behaviour (then pin the new value on purpose) or a
    // build lost the floating-point rules (contraction, fast-math, or a rounding folded away).
    World world;
    testing_support::makeMixedScene(world);
    for (int frame = 0; frame < 200; ++frame) physics::step(world);
    EXPECT_EQ(particleHash(world), 0x41d1ff7185886874u);
}

TEST(DeterminismTest, AReplayMatchesFrameByFrame) {
    const std::vector<uint64_t> original = runMixedScene(200);
    const std::vector<uint64_t> replay = runMixedScene(200);
    for (std::size_t frame = 0; frame < original.size(); ++frame)
        ASSERT_EQ(original[frame], replay[frame]) << "frame " << frame + 1;
}

TEST(DeterminismTest, FastMethodsGiveTheReferenceWorldOnRandomScenes) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        World fast;
        World reference;
        testing_support::makeRandomScene(fast, seed);
        testing_support::makeRandomScene(reference, seed);
        ASSERT_EQ(particleHash(fast), particleHash(reference));
        int contacts = 0;
        for (int frame = 1; frame <= 300; ++frame) {
            physics::step(fast, Method::Fast);
            physics::step(reference, Method::Reference);
            ASSERT_EQ(particleHash(fast), particleHash(reference)) << "seed " << seed << " frame " << frame;
            ASSERT_EQ(fast.contactCount, reference.contactCount) << "seed " << seed << " frame " << frame;
            contacts += fast.contactCount;
        }
        EXPECT_GT(contacts, 0) << "seed " << seed; // the scene exercises the contact table
    }
}

} // namespace
