// The step's own stages: Verlet integration with air friction and the speed cap, bounds, constraint
// relaxation in table order, spin, and a world full of degenerate records that must stay finite.
#include "engine/physics/step.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/numbers.h"
#include "tests/support/physics_scenes.h"

namespace {

using physics::Entity;
using physics::Particle;
using physics::World;

class StepTest : public ::testing::Test {
  protected:
    // A movable body holding one particle at (x, y), at rest.
    Particle* freeParticle(double x, double y, float m = 1.0f) {
        return testing_support::makeLoneParticle(world, x, y, m);
    }

    World world;
};

TEST_F(StepTest, FallingParticleGainsAQuarterPerFrameUntilTheSpeedCap) {
    Particle* q = freeParticle(0, 0);
    struct Case {
        int frame;
        double displacement;
    };
    // a = (0, 1) scaled by timeStep² = 0.25: each frame moves 0.25 further than the one before, until 50.
    const Case cases[] = {{1, 0.25},    {2, 0.5},    {3, 0.75},   {4, 1.0},
                          {199, 49.75}, {200, 50.0}, {201, 50.0}, {260, 50.0}};
    int frame = 0;
    for (const Case& c : cases) {
        while (frame < c.frame) {
            physics::step(world);
            ++frame;
        }
        EXPECT_EQ(q->p.y - q->oldp.y, c.displacement) << "frame " << c.frame;
        EXPECT_EQ(q->p.x, 0.0);
    }
}

TEST_F(StepTest, AirFrictionKeepsNinetyNinePercentOfTheDisplacement) {
    world.airFriction = 0.01f;
    Particle* q = freeParticle(0, 0);
    q->a = {0, 0};
    q->oldp = {-10, 0};
    double expected = 10;
    for (int frame = 1; frame <= 3; ++frame) {
        physics::step(world);
        expected *= 0.99;
        EXPECT_NEAR(q->p.x - q->oldp.x, expected, 1e-6) << "frame " << frame;
    }
}

TEST_F(StepTest, ImmovableBodyKeepsItsPositionWhateverItsAcceleration) {
    Particle* fixed = freeParticle(5, 5, 0.0f);
    fixed->oldp = {0, 0}; // a velocity it would have if it were integrated
    Particle* loose = freeParticle(15, 5);
    physics::addConstraint(world, &world.entities[0], fixed, loose, 1.0f);
    loose->p = {17, 5};
    for (int frame = 0; frame < 5; ++frame) physics::step(world);
    EXPECT_EQ(fixed->p.x, 5.0);
    EXPECT_EQ(fixed->p.y, 5.0);
}

TEST_F(StepTest, StretchedConstraintIsCorrectedByItsStiffness) {
    struct Case {
        float e;
        float m1;
        float m2;
        double x1;
        double x2;
    };
    // Rest length 10 stretched to 12: no mass weighting, each movable end takes half the correction·e.
    const Case cases[] = {
        {1.0f, 1, 1, 1.0, 11.0}, // both move 1: back to 10
        {0.5f, 1, 1, 0.5, 11.5}, // half of it: 11
        {1.0f, 0, 1, 0.0, 11.0}, // an immovable end: only half the error goes per relaxation
        {0.0f, 1, 1, 0.0, 12.0}, // inactive
    };
    for (const Case& c : cases) {
        physics::clearWorld(world);
        Particle* a = freeParticle(0, 0, c.m1);
        Particle* b = freeParticle(10, 0, c.m2);
        physics::addConstraint(world, &world.entities[0], a, b, c.e);
        b->p.x = 12;
        physics::relaxConstraints(world);
        // k = 2/12 is held in single precision.
        EXPECT_NEAR(a->p.x, c.x1, 1e-6) << "e " << c.e << " m1 " << c.m1;
        EXPECT_NEAR(b->p.x, c.x2, 1e-6) << "e " << c.e << " m1 " << c.m1;
    }
}

TEST_F(StepTest, RelaxationRunsInTableOrderAndEachConstraintSeesTheOnesBefore) {
    Particle* a = freeParticle(0, 0);
    Particle* b = freeParticle(10, 0);
    Particle* c = freeParticle(20, 0);
    physics::addConstraint(world, &world.entities[0], a, b, 1.0f);
    physics::addConstraint(world, &world.entities[0], b, c, 1.0f);
    b->p.x = 12;
    physics::relaxConstraints(world);
    // a-b: 12 -> 10, a to 1 and b to 11; then b-c sees b at 11: 9 -> 10, b to 10.5 and c to 20.5.
    EXPECT_NEAR(a->p.x, 1.0, 1e-6);
    EXPECT_NEAR(b->p.x, 10.5, 1e-6);
    EXPECT_NEAR(c->p.x, 20.5, 1e-6);
}

TEST_F(StepTest, ConstraintAtRestIsLeftExactlyWhereItIs) {
    // The rest length is measured as the relaxation measures, so an untouched body does not creep.
    Entity* box = testing_support::makeBracedBox(world, 0.1, 0.3, 40.7, 33.9, 1.0f, 0.5f, 1.0f);
    for (int i = 0; i < 10; ++i) physics::relaxConstraints(world);
    EXPECT_EQ(box->particles[0]->p.x, 0.1);
    EXPECT_EQ(box->particles[0]->p.y, 0.3);
    EXPECT_EQ(box->particles[2]->p.x, 40.7);
    EXPECT_EQ(box->particles[2]->p.y, 33.9);
}

TEST_F(StepTest, BoundsAreTheMeanAndTheBoxOfTheListedParticles) {
    Entity* e = physics::addEntity(world, 1.0f, 0.5f);
    physics::addParticle(world, e, 0, 0);
    physics::addParticle(world, e, 30, -6);
    physics::addParticle(world, e, 9, 12);
    Entity* empty = physics::addEntity(world, 1.0f, 0.5f);
    empty->centre = {7, 7};
    physics::updateBounds(world);
    EXPECT_DOUBLE_EQ(e->centre.x, 13.0);
    EXPECT_DOUBLE_EQ(e->centre.y, 2.0);
    EXPECT_EQ(e->min.x, 0.0);
    EXPECT_EQ(e->min.y, -6.0);
    EXPECT_EQ(e->max.x, 30.0);
    EXPECT_EQ(e->max.y, 12.0);
    EXPECT_EQ(empty->centre.x, 7.0); // a body without particles is skipped
}

TEST_F(StepTest, SpinTurnsClockwiseOnScreenAndLeavesOldPositions) {
    Entity* e = physics::addEntity(world, 1.0f, 0.5f);
    Particle* right = physics::addParticle(world, e, 10, 0);
    physics::addParticle(world, e, -10, 0);
    physics::updateBounds(world);
    physics::addSpinner(world, e, 0.5f);
    physics::spin(world);
    const double r = 0.5 * 2 * core::pi / 360;
    EXPECT_NEAR(right->p.x, 10 * std::cos(r), 1e-12);
    EXPECT_NEAR(right->p.y, 10 * std::sin(r), 1e-12); // y grows downwards: clockwise on screen
    EXPECT_EQ(right->oldp.x, 10.0);
    EXPECT_EQ(right->oldp.y, 0.0);
}

TEST_F(StepTest, DegenerateRecordsNeverPutNaNOrInfinityIntoAPosition) {
    // Coinciding constraint ends, a body whose edges all have coinciding ends, a body without
    // particles, zero-length portals, a zero-direction wall, masses that cancel, a negative speed cap.
    world.maxSpeed = -5.0f;
    testing_support::makeWalledPit(world, -200, 200, 100);
    physics::addHalfSpace(world, 0, 0, 0, 0);
    Entity* point = physics::addEntity(world, 1.0f, 1.0f);
    Particle* p1 = physics::addParticle(world, point, 0, 90);
    Particle* p2 = physics::addParticle(world, point, 0, 90);
    Particle* p3 = physics::addParticle(world, point, 0, 90);
    physics::addConstraint(world, point, p1, p2, 1.0f);
    physics::addConstraint(world, point, p2, p3, 1.0f);
    physics::addConstraint(world, point, p3, p1, 1.0f);
    physics::addEntity(world, 1.0f, 1.0f); // no particles
    Entity* heavy = testing_support::makeBracedBox(world, -10, 80, 10, 100, 1.0f, 1.0f, 1.0f);
    Entity* negative = testing_support::makeBracedBox(world, -5, 70, 5, 85, -1.0f, 1.0f, 1.0f);
    physics::Portal* in = physics::addPortal(world, 0, 50, 0, 50);
    physics::Portal* out = physics::addPortal(world, 10, 10, 10, 10);
    in->connected = out;
    out->connected = in;
    physics::addSpinner(world, point, 3.0f);
    ASSERT_NE(heavy, nullptr);
    ASSERT_NE(negative, nullptr);
    for (int frame = 0; frame < 100; ++frame) {
        physics::step(world);
        for (int32_t i = 1; i <= world.particleCount; ++i) {
            const Particle& q = world.particles[i];
            ASSERT_TRUE(std::isfinite(q.p.x) && std::isfinite(q.p.y))
                << "particle " << i << " frame " << frame;
            ASSERT_TRUE(std::isfinite(q.oldp.x) && std::isfinite(q.oldp.y)) << "particle " << i;
        }
    }
}

} // namespace
