// Half-spaces push particles out and record one wall contact per particle per frame; water damps,
// pushes and lists the particles under its surface.
#include "engine/physics/walls_and_water.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/step.h"

#include "tests/support/physics_scenes.h"

namespace {

using physics::ContactKind;
using physics::ContactLog;
using physics::Entity;
using physics::Particle;
using physics::World;

class WallsAndWaterTest : public ::testing::Test {
  protected:
    // A movable body holding one particle at (x, y), at rest.
    Particle* particleAt(double x, double y, float m = 1.0f) {
        return testing_support::makeLoneParticle(world, x, y, m);
    }

    World world;
};

TEST_F(WallsAndWaterTest, TheDirectionDecidesWhichSideIsSolid) {
    struct Case {
        float vx;
        double y;     // of a particle 3 from the line y = 500
        double after; // where the pass leaves it
    };
    const Case cases[] = {
        {1, 503, 500},  // v = (1, 0): normal (0, -1), a floor; below the line is inside
        {1, 497, 497},  // above a floor: outside
        {-1, 497, 500}, // v = (-1, 0): normal (0, 1), a ceiling; above the line is inside
        {-1, 503, 503},
    };
    for (const Case& c : cases) {
        physics::clearWorld(world);
        physics::addHalfSpace(world, 0, 500, c.vx, 0);
        Particle* q = particleAt(40, c.y);
        ContactLog log(world);
        physics::halfSpacePass(world, log);
        EXPECT_DOUBLE_EQ(q->p.y, c.after) << "v.x " << c.vx << " y " << c.y;
        EXPECT_EQ(q->p.x, 40.0);
        EXPECT_EQ(world.contactCount, c.after != c.y ? 1 : 0);
    }
}

TEST_F(WallsAndWaterTest, ADeepParticleLeavesByTenPerSubStepWithOneWallContact) {
    physics::addHalfSpace(world, 0, 500, 1, 0);
    Particle* q = particleAt(0, 525);
    ContactLog log(world);
    const double depthAfter[] = {15, 5, 0, 0};
    for (const double depth : depthAfter) {
        physics::halfSpacePass(world, log);
        EXPECT_DOUBLE_EQ(q->p.y - 500, depth);
    }
    EXPECT_EQ(q->touch, 1);
    ASSERT_EQ(world.contactCount, 1); // touched in three sub-steps, recorded once
    EXPECT_EQ(world.contacts[1].kind, ContactKind::WallContact);
    EXPECT_EQ(world.contacts[1].particle, q);
    EXPECT_DOUBLE_EQ(world.contacts[1].push.y, 10.0); // n·s = (0, -1)·(-10)
}

TEST_F(WallsAndWaterTest, WallContactMeasuresTheVelocityAfterThePush) {
    physics::addHalfSpace(world, 0, 500, 1, 0);
    Particle* q = particleAt(3, 502);
    q->oldp = {0, 499}; // moving (3, 3); pushed 2 up it moves (3, 1)
    ContactLog log(world);
    physics::halfSpacePass(world, log);
    ASSERT_EQ(world.contactCount, 1);
    EXPECT_FLOAT_EQ(world.contacts[1].speed, static_cast<float>(std::sqrt(10.0)));
    EXPECT_FLOAT_EQ(world.contacts[1].normalSpeed,
                    static_cast<float>(std::sqrt(10.0))); // |w·u|, u = n·w = -1
}

TEST_F(WallsAndWaterTest, ImmovableParticlesAreNeitherPushedNorListed) {
    physics::addHalfSpace(world, 0, 500, 1, 0);
    physics::addWaterSpace(world, 0, 400, 1, 0, 1.0f);
    Particle* q = particleAt(0, 520, 0.0f);
    q->oldp = {0, 510};
    ContactLog log(world);
    physics::halfSpacePass(world, log);
    physics::waterPass(world);
    EXPECT_EQ(q->p.y, 520.0);
    EXPECT_EQ(q->touch, 0);
    EXPECT_EQ(world.contactCount, 0);
    EXPECT_TRUE(world.waterContacts.empty());
}

TEST_F(WallsAndWaterTest, WaterDampsPushesAndListsWhatIsUnderItsSurface) {
    struct Case {
        float xf;
        double currentY; // a = (0, currentY)
        double y;        // of the particle, moving (4, 2); the surface is y = 400, water below
        double afterX;
        double afterY;
        bool listed;
    };
    const Case cases[] = {
        {1.0f, 0, 410, -4, 408, true},    // xf = 1 stops it: p = oldp
        {0.0f, 0, 410, 0, 410, true},     // xf = 0 and no current: only listed
        {0.5f, -0.1, 410, -2, 408, true}, // half the velocity, then lifted 0.1 per unit of depth (10)
        {1.0f, -0.1, 390, 0, 390, false}, // above the surface nothing happens
    };
    for (const Case& c : cases) {
        physics::clearWorld(world);
        physics::WaterSpace* water = physics::addWaterSpace(world, 0, 400, 1, 0, c.xf);
        water->a = {0, c.currentY};
        Particle* q = particleAt(0, c.y);
        q->oldp = {-4, c.y - 2};
        world.waterContacts.push_back({nullptr, nullptr}); // a stale entry of an earlier frame
        physics::waterPass(world);
        EXPECT_DOUBLE_EQ(q->p.x, c.afterX) << "xf " << c.xf << " y " << c.y;
        EXPECT_DOUBLE_EQ(q->p.y, c.afterY) << "xf " << c.xf << " y " << c.y;
        ASSERT_EQ(world.waterContacts.size(), c.listed ? 1u : 0u);
        if (c.listed) {
            EXPECT_EQ(world.waterContacts.front().particle, q);
            EXPECT_EQ(world.waterContacts.front().waterSpace, water);
        }
    }
}

TEST_F(WallsAndWaterTest, AParticleUnderTwoWaterSpacesIsTreatedByBothAndListedTwice) {
    physics::addWaterSpace(world, 0, 400, 1, 0, 0.5f);
    physics::addWaterSpace(world, 0, 300, 1, 0, 0.5f);
    Particle* q = particleAt(0, 410);
    q->oldp = {-8, 410};
    physics::waterPass(world);
    EXPECT_DOUBLE_EQ(q->p.x, -6.0); // 8 -> 4 -> 2 of velocity left
    EXPECT_EQ(world.waterContacts.size(), 2u);
}

} // namespace
