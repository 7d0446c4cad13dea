// A liquid in a body that the step moves: it settles, and stays inside when the box is carried or tipped.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/physics/liquids.h"
#include "engine/physics/step.h"
#include "tests/support/physics_scenes.h"

namespace {

using physics::World;

// Every liquid particle of the box lies inside its container's outline.
int particlesOutside(const physics::LiquidBox& box) {
    int outside = 0;
    for (int i = 1; i <= box.count; ++i) {
        const core::Vec2 p = box.particles[i].p;
        if (!physics::pointInsideEntity(*box.parent, static_cast<int>(std::lround(p.x)),
                                        static_cast<int>(std::lround(p.y))))
            ++outside;
    }
    return outside;
}

double meanLiquidY(const physics::LiquidBox& box) {
    double sum = 0;
    for (int i = 1; i <= box.count; ++i) sum += box.particles[i].p.y;
    return sum / box.count;
}

void frame(World& world) {
    physics::step(world);
    physics::liquidsFrame(world);
}

// Holds a body the way a hand would: whatever it did before, it now moves by `velocity` per frame.
void carryBody(physics::Entity& body, core::Vec2 velocity) {
    for (physics::Particle* q : body.particles) q->oldp = q->p - velocity;
}

// Turns a held body about its centre; it stands still otherwise.
void turnBody(physics::Entity& body, double degrees) {
    for (physics::Particle* q : body.particles) {
        q->p = core::rotatePoint(q->p, body.centre, degrees);
        q->oldp = q->p;
    }
}

TEST(ContainerScene, PoisonSettlesInItsBoxAndFollowsItWhenCarriedAndTipped) {
    World world;
    core::Random random;
    random.seed(3);
    physics::addHalfSpace(world, 0, 500, 1, 0); // the floor
    physics::Entity* body = testing_support::makeBracedBox(world, 100, 440, 150, 490, 1, 1.0f, 1.0f);
    ASSERT_NE(body, nullptr);
    physics::updateBounds(world); // the liquid is poured at the body's centre
    physics::LiquidBox* poison = physics::addLiquidBox(world, random, body, 3, "poison", 35);
    ASSERT_NE(poison, nullptr);

    for (int i = 0; i < 600; ++i) frame(world);
    EXPECT_EQ(particlesOutside(*poison), 0);
    EXPECT_GT(meanLiquidY(*poison), body->centre.y) << "the liquid lies in the lower half of its box";

    // Carried: lifted 3 units a frame for 100 frames.
    for (int i = 0; i < 100; ++i) {
        carryBody(*body, {0, -3});
        frame(world);
        ASSERT_EQ(particlesOutside(*poison), 0) << "frame " << i << " of the lift";
    }
    EXPECT_LT(body->centre.y, 300);

    // Tipped: turned a quarter turn, two degrees a frame, in mid-air, and then dropped.
    for (int i = 0; i < 45; ++i) {
        turnBody(*body, 2);
        frame(world);
        ASSERT_EQ(particlesOutside(*poison), 0) << "frame " << i << " of the turn";
    }
    for (int i = 0; i < 300; ++i) frame(world);
    EXPECT_EQ(particlesOutside(*poison), 0);
    EXPECT_GT(meanLiquidY(*poison), body->centre.y) << "after the fall the liquid lies low again";
}

} // namespace
