// The portal pass: crossing, the span of the segment, the move to the connected portal and the exit.
#include "engine/physics/portals.h"

#include <gtest/gtest.h>

#include "engine/physics/step.h"
#include "tests/support/physics_scenes.h"

namespace {

using physics::Entity;
using physics::Particle;
using physics::World;

// A horizontal portal (0, 100)-(100, 100) that leads to a vertical one (500, 0)-(500, 100).
class PortalTest : public ::testing::Test {
  protected:
    PortalTest() {
        in = physics::addPortal(world, 0, 100, 100, 100);
        out = physics::addPortal(world, 500, 0, 500, 100);
        in->connected = out;
    }
    // A 20 x 20 box centred on (x, y) that moved by (vx, vy) in the last frame.
    Entity* boxAt(double x, double y, double vx, double vy) {
        Entity* box = testing_support::makeBracedBox(world, x - 10, y - 10, x + 10, y + 10, 1.0f, 0.5f, 1.0f);
        for (Particle* q : box->particles) q->oldp = q->p - core::Vec2{vx, vy};
        return box;
    }

    World world;
    physics::Portal* in = nullptr;
    physics::Portal* out = nullptr;
};

TEST_F(PortalTest, BodyFallingThroughAHorizontalPortalLeavesTheVerticalOneSideways) {
    Entity* box = boxAt(50, 105, 0, 10); // its centre went from y 95 to 105 across the portal
    physics::portalPass(world);
    physics::updateBounds(world);
    // The old centre lands on the exit's midpoint (500, 50); the body is then moved out by the speed it
    // had across the entry (10) along the exit's normal (-1, 0) reversed, and keeps 49/50 of it.
    EXPECT_DOUBLE_EQ(box->centre.x, 510.0);
    EXPECT_DOUBLE_EQ(box->centre.y, 50.0);
    for (const Particle* q : box->particles) {
        EXPECT_NEAR(q->p.x - q->oldp.x, 9.8, 1e-9);
        EXPECT_DOUBLE_EQ(q->p.y - q->oldp.y, 0.0);
    }
    EXPECT_DOUBLE_EQ(box->particles[0]->p.x, 500.0); // the shape comes through unchanged
    EXPECT_DOUBLE_EQ(box->particles[2]->p.y, 60.0);
}

TEST_F(PortalTest, OnlyACentreCrossingWithinTheSegmentIsCarried) {
    struct Case {
        double x;  // centre x, crossing from y 95 to 105
        double y;  // centre y now
        double vy; // and its velocity
        bool carried;
    };
    const Case cases[] = {
        {50, 105, 10, true},   {100, 105, 10, true}, // the span is (0, 100]: the high end counts
        {0, 105, 10, false},                         // the low end does not
        {150, 105, 10, false},                       // crossing the line outside the segment
        {50, 100, 0, false},                         // resting exactly on the line: d = 0, e = 0
        {50, 100, 5, true},                          // arriving on the line from above: d = 0, e < 0
        {50, 95, -10, true},                         // crossing upwards
        {50, 90, 4, false},                          // moving but not crossing
    };
    for (const Case& c : cases) {
        physics::clearWorld(world);
        in = physics::addPortal(world, 0, 100, 100, 100);
        out = physics::addPortal(world, 500, 0, 500, 100);
        in->connected = out;
        Entity* box = boxAt(c.x, c.y, 0, c.vy);
        physics::portalPass(world);
        physics::updateBounds(world);
        EXPECT_EQ(box->centre.x > 400, c.carried) << "centre (" << c.x << ", " << c.y << ") vy " << c.vy;
        if (!c.carried) {
            EXPECT_DOUBLE_EQ(box->centre.x, c.x);
        }
    }
}

TEST_F(PortalTest, APortalWithoutConnectionDoesNothing) {
    in->connected = nullptr;
    Entity* box = boxAt(50, 105, 0, 10);
    physics::portalPass(world);
    EXPECT_DOUBLE_EQ(box->particles[0]->p.x, 40.0);
    EXPECT_DOUBLE_EQ(box->particles[0]->p.y, 95.0);
}

TEST_F(PortalTest, ABodyCarriedByOnePortalMeetsTheNextAtItsNewPlace) {
    // A second portal across the exit path: the body leaves `out` moving right and at once sits across
    // a vertical portal at x 505, which carries it on to (800, 300)-(900, 300).
    physics::Portal* across = physics::addPortal(world, 505, 0, 505, 100);
    physics::Portal* far = physics::addPortal(world, 800, 300, 900, 300);
    across->connected = far;
    Entity* box = boxAt(50, 105, 0, 10);
    physics::portalPass(world);
    physics::updateBounds(world);
    EXPECT_GT(box->centre.x, 800.0);
    EXPECT_LT(box->centre.x, 900.0);
}

} // namespace
