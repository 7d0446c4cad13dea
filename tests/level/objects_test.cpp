// Lights, markers, surface nodes and portal strips: what their constructors append and link.
#include "engine/level/objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

namespace {

using level::Objects;
using level::SurfaceNode;
using physics::World;

class ObjectsTest : public ::testing::Test {
  protected:
    World world;
    Objects objects;
};

struct ImageCase {
    const char* text;
    int32_t sprite;
};

TEST_F(ObjectsTest, LightImageIsAColourWordOrASpriteNumber) {
    // Colour words map to offsets from lightImageBase: green 0, red 1, blue 2, purple 3. Other
    // text is read as a leading decimal number, and gives 0 when there is none.
    const ImageCase cases[] = {
        {"blue", level::lightImageBase + 2},
        {"red", level::lightImageBase + 1},
        {"green", level::lightImageBase + 0},
        {"purple", level::lightImageBase + 3},
        {"7", 7},
        {"  -3", -3}, // blanks and a sign
        {"+12x", 12}, // digits up to the first other character
        {"Blue", 0},  // colour words are matched exactly
        {"$10", 0},   // decimal digits only
        {"", 0},
    };
    // The lights keep this address, so the point must outlive their use.
    const core::Vec2 point{5.0, 6.0};
    for (const ImageCase& c : cases) {
        // The last argument is a parent id, and 0 means no parent, which leaves the light on the
        // given point.
        ASSERT_TRUE(level::CreateLight(world, objects, &point, 250.0, 4.5, c.text, 0)) << c.text;
        const level::Light& light = objects.lights.back();
        EXPECT_EQ(light.image, c.sprite) << '"' << c.text << '"';
        EXPECT_EQ(light.position, &point) << c.text;
        EXPECT_EQ(light.range, 250.0);
        EXPECT_EQ(light.rad, 4.5);
        EXPECT_EQ(light.parent, nullptr);
    }
    EXPECT_EQ(objects.lights.size(), std::size(cases));
}

TEST_F(ObjectsTest, LightWithoutPositionIsRefused) {
    EXPECT_FALSE(level::CreateLight(world, objects, nullptr, 600.0, 0.0, "blue", 0));
    EXPECT_TRUE(objects.lights.empty());
}

TEST_F(ObjectsTest, LightWithAParentFollowsItsCentre) {
    physics::Entity* body = physics::addEntity(world, 1, 1);
    const core::Vec2 elsewhere{1.0, 2.0};
    ASSERT_TRUE(level::CreateLight(world, objects, &elsewhere, 600.0, 0.0, "red", body->id));
    // A valid parent wins over the point that was passed in: the light refers to the body's
    // centre, not to (1, 2).
    EXPECT_EQ(objects.lights.back().position, &body->centre);
    EXPECT_EQ(objects.lights.back().parent, body);

    // A parent id that names no entity leaves the light on the point it was given.
    ASSERT_TRUE(level::CreateLight(world, objects, &elsewhere, 600.0, 0.0, "red", 77));
    EXPECT_EQ(objects.lights.back().position, &elsewhere);
    EXPECT_EQ(objects.lights.back().parent, nullptr);
}

TEST_F(ObjectsTest, MarkerTakesTheDefaultImageForZero) {
    physics::Entity* body = physics::addEntity(world, 1, 1);
    ASSERT_NE(level::CreateMarker(objects, body, 0), nullptr);
    ASSERT_NE(level::CreateMarker(objects, body, 9), nullptr);
    ASSERT_EQ(objects.markers.size(), 2u);
    EXPECT_EQ(objects.markers.front().entity, body);
    // Image 0 selects the default, effectImageBase + 17. Another number, such as 9, is stored
    // unchanged.
    EXPECT_EQ(objects.markers.front().image, level::effectImageBase + 17);
    EXPECT_EQ(objects.markers.back().image, 9);

    // A marker needs something to follow.
    EXPECT_EQ(level::CreateMarker(objects, nullptr, 0), nullptr);
    EXPECT_EQ(objects.markers.size(), 2u);
}

TEST_F(ObjectsTest, SurfaceNodeRestsWhereMadeAndLinksItsNeighbours) {
    SurfaceNode* a = level::CreateSurfaceNode(objects, 10.0, 20.0, 3.0, 4.0, "water", nullptr, nullptr);
    EXPECT_EQ(a->p, (core::Vec2{10.0, 20.0}));
    EXPECT_EQ(a->oldp, a->p);
    EXPECT_EQ(a->rest, a->p);
    // The direction is scaled to length 1: (3, 4) has length 5 and becomes (0.6, 0.8).
    EXPECT_DOUBLE_EQ(a->dir.x, 0.6);
    EXPECT_DOUBLE_EQ(a->dir.y, 0.8);
    EXPECT_EQ(a->a, (core::Vec2{0.0, 0.0}));
    EXPECT_EQ(a->name, "water");
    // The flag goes with the name: "water" gives 1 here, while the "portal" nodes further down
    // have 0.
    EXPECT_EQ(a->waterFlag, 1);
    EXPECT_EQ(a->endFlag, 0);

    // The last two arguments are prev and next. Naming a neighbour also sets that neighbour's link
    // back, so one call joins both sides. The pointer a is used after later nodes are added, so
    // the container must not move its elements.
    SurfaceNode* after = level::CreateSurfaceNode(objects, 11.0, 20.0, 0.0, -2.0, "water", a, nullptr);
    SurfaceNode* before = level::CreateSurfaceNode(objects, 9.0, 20.0, 0.0, -2.0, "water", nullptr, a);
    EXPECT_EQ(after->prev, a);
    EXPECT_EQ(a->next, after);
    EXPECT_EQ(before->next, a);
    EXPECT_EQ(a->prev, before);
    EXPECT_EQ(objects.surfaceNodes.size(), 3u);

    // A node with no direction gets none rather than NaN.
    SurfaceNode* flat = level::CreateSurfaceNode(objects, 0.0, 0.0, 0.0, 0.0, "water", nullptr, nullptr);
    // Dividing by a length of zero would give NaN, so this case has to be handled apart.
    EXPECT_EQ(flat->dir, (core::Vec2{0.0, 0.0}));
}

TEST_F(ObjectsTest, PortalStripHasNineNodesFromEndToEnd) {
    // Read before the call, because creating the portal moves the counter on.
    const int32_t firstId = world.nextPortalId;
    physics::Portal* portal = level::CreatePortal(world, objects, 0, 0, 80, 0);
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(portal, &world.portals.back());
    EXPECT_EQ(portal->id, firstId);
    EXPECT_EQ(portal->connected, nullptr);
    EXPECT_EQ(portal->x2, 80.0);

    ASSERT_EQ(objects.surfaceNodes.size(), 9u);
    const SurfaceNode* previous = nullptr;
    int i = 0;
    for (const SurfaceNode& node : objects.surfaceNodes) {
        // Nine nodes leave eight gaps, so a strip 80 long has a node every 10, from 0 to 80.
        EXPECT_EQ(node.p, (core::Vec2{10.0 * i, 0.0})) << "node " << i;
        EXPECT_EQ(node.rest, node.p);
        EXPECT_EQ(node.dir, (core::Vec2{0.0, -1.0})) << "node " << i;
        EXPECT_EQ(node.name, "portal");
        EXPECT_EQ(node.waterFlag, 0);
        EXPECT_EQ(node.endFlag, (i == 0 || i == 8) ? 1 : 0) << "node " << i;
        EXPECT_EQ(node.prev, previous) << "node " << i;
        // Unlike the nodes joined above, a strip is linked backwards only: each node knows its
        // predecessor, and next stays null. Code that follows the links has to start at the last
        // node.
        EXPECT_EQ(node.next, nullptr) << "node " << i;
        previous = &node;
        ++i;
    }
}

TEST_F(ObjectsTest, PortalStripEndsExactlyOnTheSecondEnd) {
    // Not a multiple of eight: the nodes are spaced in fractions and the last still meets the end.
    level::CreatePortal(world, objects, 3, 7, 88, -6);
    ASSERT_EQ(objects.surfaceNodes.size(), 9u);
    EXPECT_EQ(objects.surfaceNodes.front().p, (core::Vec2{3.0, 7.0}));
    // This comparison is exact, so the end node may not carry any rounding error from the spacing.
    EXPECT_EQ(objects.surfaceNodes.back().p, (core::Vec2{88.0, -6.0}));
    // The ends differ by 88 - 3 = 85 in x and 7 - (-6) = 13 in y, which gives a gap of about
    // 10.75.
    const double spacing = std::hypot(85.0, 13.0) / 8.0;
    const core::Vec2 second = std::next(objects.surfaceNodes.begin())->p;
    EXPECT_NEAR(std::hypot(second.x - 3.0, second.y - 7.0), spacing, 1e-9);
}

TEST_F(ObjectsTest, ClearObjectsEmptiesEveryList) {
    const core::Vec2 point{};
    level::CreateLight(world, objects, &point, 1.0, 1.0, "green", 0);
    level::CreateMarker(objects, physics::addEntity(world, 1, 1), 0);
    level::CreatePortal(world, objects, 0, 0, 8, 0);
    // Each list has been given at least one entry first, so an uncleared one would be noticed. The
    // call receives only the objects, not the world that holds the portal and the entity.
    level::clearObjects(objects);
    EXPECT_TRUE(objects.lights.empty());
    EXPECT_TRUE(objects.markers.empty());
    EXPECT_TRUE(objects.surfaceNodes.empty());
}

} // namespace
