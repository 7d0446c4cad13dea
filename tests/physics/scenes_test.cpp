// Whole scenes that must behave believably over many frames: stacks stand, boxes come to rest, a
// box slides to a stop on a rough floor, and bodies come through a portal and float in water.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/step.h"
#include "tests/support/physics_scenes.h"

namespace {

using physics::Entity;
using physics::World;

// Steps a stack and checks every 10 frames that each box stays above the one below it, within
// maxOffset horizontally; returns the first frame that breaks that, or 0.
int firstFallingFrame(int boxes, float f, int frames, double maxOffset) {
    World world;
    testing_support::makeWalledPit(world, -1000, 1000, 500);
    const std::vector<Entity*> stack = testing_support::makeBoxStack(world, boxes, 40, 0, 500, 1.0f, f, 1.0f);
    for (int frame = 1; frame <= frames; ++frame) {
        physics::step(world);
        if (frame % 10 != 0) continue;
        for (std::size_t k = 1; k < stack.size(); ++k) {
            const Entity& below = *stack[k - 1];
            const Entity& above = *stack[k];
            if (!(above.centre.y < below.centre.y) || std::fabs(above.centre.x - below.centre.x) > maxOffset)
                return frame;
        }
    }
    return 0;
}

TEST(SceneTest, TenBracedBoxesStandForTenThousandFrames) {
    // With f = 1 a stack of ten 40 x 40 boxes stands; it does sway and creep sideways as a whole
    // (about 90 px over the run), since each collision pushes one corner at a time.
    EXPECT_EQ(firstFallingFrame(10, 1.0f, 10000, 5.0), 0);
}

TEST(SceneTest, FiveBoxesWithLessFrictionStandForTenThousandFrames) {
    // Friction between bodies grows with the penetration depth, which is small at rest, so f = 0.5
    // holds a stack of five; a stack of ten at f = 0.5 sways until its top box slides more than 5 px
    // off the one below (frame 337) and falls, at f = 0.6 the same happens at frame 6577.
    EXPECT_EQ(firstFallingFrame(5, 0.5f, 10000, 5.0), 0);
}

TEST(SceneTest, ADroppedBoxComesToRestOnTheFloor) {
    World world;
    testing_support::makeWalledPit(world, 0, 400, 300);
    Entity* box = testing_support::makeBracedBox(world, 180, 100, 220, 140, 1.0f, 0.5f, 1.0f);
    for (int frame = 0; frame < 300; ++frame) physics::step(world);
    for (const physics::Particle* q : box->particles) {
        EXPECT_LT(std::fabs(q->p.y - q->oldp.y), 0.3); // at rest but for gravity's quarter
        EXPECT_LT(std::fabs(q->p.x - q->oldp.x), 0.01);
    }
    EXPECT_NEAR(box->max.y, 300.0, 1.0);
    EXPECT_NEAR(box->max.x - box->min.x, 40.0, 0.5); // still square
    EXPECT_NEAR(box->centre.x, 200.0, 0.5);
}

TEST(SceneTest, ABoxSlidingOnTheFloorStopsSoonerWithMoreFriction) {
    double distances[2] = {};
    const float frictions[2] = {0.2f, 1.0f};
    for (int k = 0; k < 2; ++k) {
        World world;
        testing_support::makeWalledPit(world, -10000, 10000, 300);
        Entity* box = testing_support::makeBracedBox(world, 0, 260, 40, 300, 1.0f, frictions[k], 1.0f);
        for (physics::Particle* q : box->particles) q->oldp.x -= 6; // sliding right at 6 per frame
        for (int frame = 0; frame < 600; ++frame) physics::step(world);
        distances[k] = box->centre.x - 20;
        EXPECT_LT(std::fabs(box->particles[0]->p.x - box->particles[0]->oldp.x), 0.01)
            << "f " << frictions[k];
    }
    EXPECT_GT(distances[0], distances[1] * 2);
    EXPECT_GT(distances[1], 10.0);
}

TEST(SceneTest, ABoxInWaterWithLiftFloats) {
    World world;
    testing_support::makeWalledPit(world, 0, 400, 600);
    physics::WaterSpace* water = physics::addWaterSpace(world, 0, 300, 1, 0, 0.05f);
    water->a = {0, -0.2}; // lift: 0.2 per unit of depth, against gravity's 0.25 a frame
    Entity* box = testing_support::makeBracedBox(world, 180, 100, 220, 140, 1.0f, 0.5f, 1.0f);
    for (int frame = 0; frame < 1500; ++frame) physics::step(world);
    // Only the two bottom corners are under water: 2·0.2·depth carries 4·0.25 at a depth of 2.5.
    EXPECT_NEAR(box->max.y, 302.5, 1.0);
    EXPECT_NEAR(box->max.y - box->min.y, 40.0, 0.5);
    EXPECT_EQ(world.waterContacts.size(), 2u);
    for (const physics::Particle* q : box->particles) EXPECT_LT(std::fabs(q->p.y - q->oldp.y), 0.05);
}

} // namespace
