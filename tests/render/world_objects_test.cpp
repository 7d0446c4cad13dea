// How regions, liquids, bodies, surface strips, wall and water fills and markers are drawn.
#include "engine/render/world_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/level/catalogue.h"
#include "engine/physics/step.h"
#include "tests/support/recording_platform.h"

namespace {

using core::Vec2;
using platform::Blend;
using platform::Point;
using testing_support::DrawCall;
using Kind = DrawCall::Kind;

// Base of the effect image slots. The tests write such slots as E plus an offset: E + 17 is the
// marker, and E + 18 and E + 19 are the two portal glows.
constexpr int E = render::effectImageBase;

// Shared fixture. Each test builds objects in world or objects, draws them through a recording
// platform, then compares the recorded calls (image slot, alpha, quad corners, blending, zoom)
// with numbers worked out by hand. The default view has its camera at the origin and zoom 0, so
// screen points equal world points and the expected corners can be read straight off the object's
// coordinates.
class WorldObjectsTest : public ::testing::Test {
  protected:
    // Loading goes through the same recording platform, so the record is cleared afterwards and
    // the call counts in a test cover its own drawing alone.
    WorldObjectsTest() {
        render::loadAllImages(platform, images, 1280, 1024);
        platform.clear();
    }

    // The view of a camera at (cx, cy) drawn at zoom z; the rounded position is the camera's own.
    static render::FrameView viewAt(double cx, double cy, double z) {
        // A zoom of 0 draws at full size and 0.5 at half size, so z is how far the view is zoomed
        // out, not a scale factor. The scaling is about the screen centre, (640, 512).
        render::Camera camera;
        camera.x = cx;
        camera.y = cy;
        return render::frameView(camera, static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy)),
                                 z);
    }

    // Brings every body's centre and bounds up to date, as the step leaves them.
    void settle() {
        // Bodies are numbered from 1 up to and including entityCount; slot 0 holds the world
        // entity. Call this after creating or moving bodies and before reading their centre, as
        // the fan test does.
        for (int i = 1; i <= world.entityCount; ++i) physics::updateBodyBounds(world.entities[i]);
    }

    // A screen point of a world point in the fixed view: the identity for whole numbers.
    static Point at(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

    // The body's particles p1..pn as sprite corners in the identity view (world points are rounded).
    static std::vector<Point> corners(const physics::Entity& body) {
        // nearbyint sends halves to the even neighbour in the default rounding mode, so 10.5
        // becomes 10 and 11.5 becomes 12. Expected corners have to round this way to match the
        // drawn ones.
        std::vector<Point> points;
        for (const physics::Particle* p : body.particles)
            points.push_back(at(std::nearbyint(p->p.x), std::nearbyint(p->p.y)));
        return points;
    }

    testing_support::RecordingPlatform platform{1280, 1024};
    physics::World world;
    level::Objects objects;
    render::Images images;
    core::Random random;
    // Built from the static viewAt, so it needs no other member to be ready first.
    render::FrameView view = viewAt(0, 0, 0);
};

// Compares corners in order, so a quad with the right points but a different starting corner or
// winding fails. That matters because the order decides how the image is laid on the quad.
void expectQuad(const std::vector<Point>& actual, const std::vector<Point>& expected, const char* what) {
    // A failed assertion leaves this helper only, and the calling test goes on. The size of
    // expected is not checked, so callers must pass four points, repeating one for a triangle.
    ASSERT_EQ(actual.size(), 4u) << what;
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << what << " corner " << i + 1;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << what << " corner " << i + 1;
    }
}

// ---- bodies ---------------------------------------------------------------------------------------------

TEST_F(WorldObjectsTest, NamedBodiesUseTheirTableImageAndAlpha) {
    physics::Entity* box = level::CreateBox(world, random, 100, 100, 150, 150, 1, 1, 1, level::braced);
    ASSERT_NE(box, nullptr);
    box->type = "box";
    physics::Entity* latern = level::CreateLatern(world, objects, 300, 100);
    physics::Entity* aquarium = level::CreateAquarium(world, random, 500, 100);
    ASSERT_NE(latern, nullptr);
    ASSERT_NE(aquarium, nullptr);
    settle();
    struct Case {
        const physics::Entity* body;
        int image;
        int alpha;
    };
    // The record is cleared for each body, so the single image call counted below belongs to that
    // body and an extra layer would fail the count.
    for (const Case& c : {Case{box, 1, 255}, Case{latern, 19, 100}, Case{aquarium, 13, 50}}) {
        platform.clear();
        render::drawEntity(platform, images, random, *c.body, view);
        ASSERT_EQ(platform.callsOf(Kind::Image).size(), 1u) << c.body->type;
        EXPECT_EQ(platform.imagesOf(c.image).at(0).alpha, c.alpha) << c.body->type;
        expectQuad(platform.quadsOf(c.image).at(0), corners(*c.body), c.body->type.c_str());
    }
}

// A player's image is laid on its four corners twice, the second time with the corners of each
// pair swapped: p[0] with p[1], and p[2] with p[3].
TEST_F(WorldObjectsTest, PlayersAreDrawnTwiceTheSecondTimeMirrored) {
    physics::Entity* one = level::CreatePlayer(world, random, 100, 100);
    physics::Entity* two = level::CreatePlayer2(world, random, 300, 100);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    settle();
    for (const auto& [body, image] : {std::pair{one, 0}, std::pair{two, 5}}) {
        platform.clear();
        render::drawEntity(platform, images, random, *body, view);
        const auto quads = platform.quadsOf(image);
        ASSERT_EQ(quads.size(), 2u) << body->type;
        // Together with the two quads found in the player's own slot, this shows that no other
        // image was drawn.
        ASSERT_EQ(platform.callsOf(Kind::Image).size(), 2u) << body->type;
        const std::vector<Point> p = corners(*body);
        expectQuad(quads[0], {p[0], p[1], p[2], p[3]}, body->type.c_str());
        // Swapping within each pair flips the image left to right on the same area; both passes
        // are opaque.
        expectQuad(quads[1], {p[1], p[0], p[3], p[2]}, body->type.c_str());
        for (const DrawCall& draw : platform.imagesOf(image)) EXPECT_EQ(draw.alpha, 255);
    }
}

// A body without a type is covered by quads that share its centre. Quad i takes the centre and the
// particles p[2i - 1], p[2i] and p[2i + 1], counted from 0, so neighbours share an edge: the first
// ends on p[3] and the second starts there. With eight particles this gives three quads, and a
// closing one joins p[6], p[0] and p[1].
TEST_F(WorldObjectsTest, UnnamedBodyIsAFanAboutItsCentre) {
    // Seven rim particles and the centre particle: eight in all.
    physics::Entity* wheel = level::CreateCircle(world, 400, 300, 50, 7, 1, 1);
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->particles.size(), 8u);
    settle();
    render::drawEntity(platform, images, random, *wheel, view);

    const std::vector<Point> p = corners(*wheel);
    // The hub of the fan comes from the body's stored centre, not from a particle, so settle() has
    // to run first.
    const Point c = at(std::nearbyint(wheel->centre.x), std::nearbyint(wheel->centre.y));
    const auto quads = platform.quadsOf(3);
    ASSERT_EQ(quads.size(), 4u);
    expectQuad(quads[0], {c, p[1], p[2], p[3]}, "i = 1");
    expectQuad(quads[1], {c, p[3], p[4], p[5]}, "i = 2");
    expectQuad(quads[2], {c, p[5], p[6], p[7]}, "i = 3");
    expectQuad(quads[3], {c, p[6], p[0], p[1]}, "closing");
    for (const DrawCall& draw : platform.callsOf(Kind::Image)) EXPECT_EQ(draw.alpha, 90);

    // A type the table does not know is drawn the same way.
    platform.clear();
    wheel->type = "nothing";
    render::drawEntity(platform, images, random, *wheel, view);
    EXPECT_EQ(platform.quadsOf(3).size(), 4u);
}

// One four-particle body is given one type after another, so any difference in the drawing comes
// from the type name alone.
TEST_F(WorldObjectsTest, BodiesWithTheirOwnRules) {
    physics::Entity* body = level::CreateQuad(world, 100, 100, 160, 140, 1, 1, 1);
    ASSERT_NE(body, nullptr);
    settle();
    const std::vector<Point> p = corners(*body);
    const std::vector<Point> quad{p[0], p[1], p[2], p[3]};
    // What one draw call should show: its image slot, its alpha and its four corners.
    struct Layer {
        int image;
        int alpha;
        std::vector<Point> corners;
    };
    struct Case {
        const char* type;
        std::vector<Layer> layers; // in drawing order
    };
    // The layers are listed in drawing order, since a later one covers or tints an earlier one.
    // "warning" uses three particles and repeats the third, which turns the quad into a triangle.
    const std::vector<Case> cases{
        {"wall_orange", {{39, 255, quad}, {48, 255, quad}}},
        {"quad_green", {{29, 255, quad}, {49, 255, quad}}},
        {"wall_", {{33, 255, quad}, {48, 255, quad}}}, // no colour word: light blue
        {"poisonbox", {{13, 50, quad}, {16, 150, quad}}},
        {"warning", {{23, 255, {p[0], p[1], p[2], p[2]}}}},
        {"wall", {{4, 255, quad}}}, // the named wall, not a coloured one
    };
    for (const Case& c : cases) {
        body->type = c.type;
        platform.clear();
        render::drawEntity(platform, images, random, *body, view);
        const auto draws = platform.callsOf(Kind::Image);
        // Stops the test on a wrong count, because the loop below uses the same index for the
        // draws and the expected layers.
        ASSERT_EQ(draws.size(), c.layers.size()) << c.type;
        for (size_t i = 0; i < draws.size(); ++i) {
            EXPECT_EQ(draws[i].slot, c.layers[i].image) << c.type << " layer " << i;
            EXPECT_EQ(draws[i].alpha, c.layers[i].alpha) << c.type << " layer " << i;
            // Taking the first quad of the slot is enough because no case draws the same slot in
            // two layers.
            expectQuad(platform.quadsOf(c.layers[i].image).at(0), c.layers[i].corners, c.type);
        }
    }
}

// The colour is picked anew at each draw call rather than kept with the body, so repeated drawing
// of an unchanged body has to give different base slots. The second layer keeps slot 49
// throughout.
TEST_F(WorldObjectsTest, RandomColouredQuadChangesColourBetweenFrames) {
    physics::Entity* body = level::CreateQuad(world, 100, 100, 160, 140, 1, 1, 1);
    ASSERT_NE(body, nullptr);
    body->type = "quad_random";
    std::set<int> colours;
    for (int frame = 0; frame < 20; ++frame) {
        platform.clear();
        render::drawEntity(platform, images, random, *body, view);
        const auto draws = platform.callsOf(Kind::Image);
        ASSERT_EQ(draws.size(), 2u);
        // Both ends of the range 28 to 42 are allowed, which leaves fifteen possible colour slots.
        EXPECT_GE(draws[0].slot, 28);
        EXPECT_LE(draws[0].slot, 42);
        EXPECT_EQ(draws[1].slot, 49);
        colours.insert(draws[0].slot);
    }
    // Two different slots in twenty frames are enough; a colour chosen once and stored would leave
    // a single entry in the set.
    EXPECT_GT(colours.size(), 1u);
}

TEST_F(WorldObjectsTest, PinIsZoomedToTheFrameScaleAndCentred) {
    physics::Entity* pin = level::CreatePin(world, 640, 512); // the zoom centre: it stays in place
    ASSERT_NE(pin, nullptr);
    // The size is picked so that half scale gives fractions: 10 by 21 becomes 5 by 10.5. Centring
    // then subtracts 2.5 and 5.25, and the top edge, 506.75, rounds to 507.
    platform.setImageSize(2, 10, 21);
    render::drawEntity(platform, images, random, *pin, viewAt(0, 0, 0.5));
    const auto zooms = platform.callsOf(Kind::Zoom);
    ASSERT_EQ(zooms.size(), 1u);
    EXPECT_EQ(zooms[0].x, 5.0f);
    EXPECT_EQ(zooms[0].y, 10.0f); // 10.5 rounds to even
    const auto draws = platform.imagesOf(2);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].x, 638.0f); // 640 - 2.5 rounds to even
    EXPECT_EQ(draws[0].y, 507.0f); // 512 - 5.25
    EXPECT_EQ(draws[0].alpha, 250);
}

// Image corners are read from the body's particles, so a body with too few must be skipped before
// any is read. The types stand for the different drawing rules: players, table images, coloured
// walls, the triangle, the pin and the fan.
TEST_F(WorldObjectsTest, BodyWithTooFewParticlesForItsImageDrawsNothing) {
    physics::Entity* body = physics::addEntity(world, 1, 1);
    ASSERT_NE(body, nullptr);
    for (const char* type : {"player", "box", "wall_red", "warning", "pin", "", "unknown"}) {
        body->type = type;
        platform.clear();
        render::drawEntity(platform, images, random, *body, view);
        EXPECT_TRUE(platform.callsOf(Kind::Image).empty()) << type;
    }
    // Two particles are still too few for a box, whose image needs four corners, so the check has
    // to compare against the number needed and not just against zero.
    physics::addParticle(world, body, 10, 10);
    physics::addParticle(world, body, 20, 10);
    body->type = "box";
    platform.clear();
    render::drawEntity(platform, images, random, *body, view);
    EXPECT_TRUE(platform.callsOf(Kind::Image).empty());
}

TEST_F(WorldObjectsTest, EntitiesStartAtSlotOne) {
    physics::Entity* box = level::CreateBox(world, random, 100, 100, 150, 150, 1, 1, 1, level::braced);
    ASSERT_NE(box, nullptr);
    box->type = "box";
    // The world entity is never drawn, even when it looks like a box.
    world.entities[0].type = "box";
    // Slot 0 gets enough particles to be drawn. Without them the rule for too few particles would
    // hide it, and the test would pass even if drawing started at slot 0.
    world.entities[0].particles = box->particles;
    render::drawEntities(platform, images, random, world, view);
    // One image is the box in slot 1; a loop starting at 0 would give two.
    EXPECT_EQ(platform.callsOf(Kind::Image).size(), 1u);
}

// ---- regions --------------------------------------------------------------------------------------------

TEST_F(WorldObjectsTest, RegionWithoutTypeIsAPlainFill) {
    // The corners are given bottom right first, yet the expected quad starts at the top left,
    // (100, 50). A region may therefore be created from either corner.
    ASSERT_NE(physics::addRegion(world, 300, 150, 100, 50), nullptr);
    render::drawRegions(platform, world, random, view);
    const auto draws = platform.callsOf(Kind::Image);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].slot, 21);
    EXPECT_EQ(draws[0].alpha, 100);
    expectQuad(platform.quadsOf(21).at(0), {at(100, 50), at(300, 50), at(300, 150), at(100, 150)}, "fill");
}

TEST_F(WorldObjectsTest, ColouredRegionIsFramedByFourLines) {
    physics::Region* region = physics::addRegion(world, 100, 50, 300, 150);
    ASSERT_NE(region, nullptr);
    region->type = "red";
    render::drawRegions(platform, world, random, view);
    const auto draws = platform.callsOf(Kind::Image);
    // One fill and four frame lines, all with the region's colour slot and alpha.
    ASSERT_EQ(draws.size(), 5u);
    for (const DrawCall& draw : draws) {
        EXPECT_EQ(draw.slot, 28);
        EXPECT_EQ(draw.alpha, 100);
    }
    const auto quads = platform.quadsOf(28);
    expectQuad(quads[0], {at(100, 50), at(300, 50), at(300, 150), at(100, 150)}, "fill");
    // 5 wide, reaching 2.5 beyond each end of its side.
    expectQuad(quads[1], {at(97.5, 52.5), at(97.5, 47.5), at(302.5, 47.5), at(302.5, 52.5)}, "top");
    // The side x = 300 runs from y = 50 to 150. Half the width of 5 spreads it over x 297.5 to
    // 302.5, and the same 2.5 beyond its ends gives y 47.5 to 152.5. The sides go clockwise, and
    // each quad starts on the inner edge at the start of its side.
    expectQuad(quads[2], {at(297.5, 47.5), at(302.5, 47.5), at(302.5, 152.5), at(297.5, 152.5)}, "right");
    expectQuad(quads[3], {at(302.5, 147.5), at(302.5, 152.5), at(97.5, 152.5), at(97.5, 147.5)}, "bottom");
    expectQuad(quads[4], {at(102.5, 152.5), at(97.5, 152.5), at(97.5, 47.5), at(102.5, 47.5)}, "left");
}

// ---- liquids --------------------------------------------------------------------------------------------

TEST_F(WorldObjectsTest, LiquidsGlowThenFishSwimOver) {
    ASSERT_NE(level::CreatePoisonBox(world, random, 100, 100), nullptr); // 35 poison
    ASSERT_NE(level::CreateAquarium(world, random, 300, 100), nullptr);  // 34 water and a fish
    // The boxes are numbered from 1, so a count of 2 makes slot 2 below the aquarium, the second
    // one created.
    ASSERT_EQ(world.liquidBoxCount, 2);
    physics::LiquidBox& aquarium = world.liquidBoxes[2];
    // Two of the 34 water drops change type, which leaves 32 water images. The oil has no image
    // and the blood has its own slot, so the total is 35 + 32 + 1 + 1 = 69.
    aquarium.particles[1].type = "oil";
    aquarium.particles[2].type = "blood";
    const Vec2 drop = aquarium.particles[2].p;

    render::drawLiquids(platform, world, viewAt(0, 0, 0.5));

    const auto& calls = platform.calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().kind, Kind::Blend);
    EXPECT_EQ(calls.front().blend, Blend::Additive);
    EXPECT_EQ(platform.imagesOf(15).size(), 35u);
    EXPECT_EQ(platform.imagesOf(14).size(), 32u); // the oil drop is not drawn
    EXPECT_EQ(platform.imagesOf(17).size(), 1u);
    EXPECT_EQ(platform.imagesOf(18).size(), 1u);
    EXPECT_EQ(platform.callsOf(Kind::Image).size(), 69u);

    // The fish comes after blending is back to normal, opaque.
    bool normal = false;
    for (const DrawCall& call : calls) {
        if (call.kind == Kind::Blend) normal = call.blend == Blend::Normal;
        if (call.kind != Kind::Image) continue;
        // Compares two truth values, so it fails both when the fish is drawn while blending is
        // additive and when a drop is drawn while it is normal.
        EXPECT_EQ(normal, call.slot == 18) << "slot " << call.slot;
        EXPECT_EQ(call.alpha, call.slot == 18 ? 255 : 100) << "slot " << call.slot;
    }
    // Blending must end as normal, or whatever is drawn next would be added to the picture instead
    // of covering it.
    EXPECT_TRUE(normal);

    // Radius 3 at half scale: a 6-pixel square centred on the drop's screen point.
    const render::FrameView half = viewAt(0, 0, 0.5);
    const Vec2 screen = render::toScreen(half, drop);
    const DrawCall blood = platform.imagesOf(17).at(0);
    EXPECT_EQ(blood.x, std::nearbyint(screen.x - 3));
    EXPECT_EQ(blood.y, std::nearbyint(screen.y - 3));
    for (const DrawCall& zoom : platform.callsOf(Kind::Zoom)) {
        EXPECT_EQ(zoom.x, 6.0f);
        EXPECT_EQ(zoom.y, 6.0f);
    }
}

// ---- surface strips -------------------------------------------------------------------------------------

TEST_F(WorldObjectsTest, WaterStripIsABandOrALine) {
    // The strip is built by passing the previous node to the next one. Each piece is drawn from a
    // node back to its previous node, so two nodes give one piece.
    level::SurfaceNode* first = level::CreateSurfaceNode(objects, 100, 300, 0, 1, "blue", nullptr, nullptr);
    level::SurfaceNode* second = level::CreateSurfaceNode(objects, 200, 300, 0, 1, "blue", first, nullptr);
    second->p = {200, 290}; // the surface has risen at this node
    ASSERT_EQ(second->waterFlag, 1);

    render::drawSurfaceStrips(platform, objects, random, view, true);
    ASSERT_EQ(platform.callsOf(Kind::Image).size(), 1u); // the first node has no previous one
    EXPECT_EQ(platform.imagesOf(30).at(0).alpha, 100);
    // The top edge follows the nodes' present positions, y = 300 and 290. The bottom stays at 500
    // under both, 200 below the height at which they were created, so a wave moves only the
    // surface.
    expectQuad(platform.quadsOf(30).at(0), {at(200, 500), at(100, 500), at(100, 300), at(200, 290)}, "band");

    // With the water hidden the strip is a 3-pixel line from node to previous node.
    second->p = {200, 300};
    platform.clear();
    render::drawSurfaceStrips(platform, objects, random, view, false);
    ASSERT_EQ(platform.callsOf(Kind::Image).size(), 1u);
    EXPECT_EQ(platform.imagesOf(30).at(0).alpha, 255);
    const auto line = platform.quadsOf(30).at(0);
    // The line from (200, 300) to (100, 300) is widened by 1.5 on each side and lengthened by 1.5
    // at each end, giving x 98.5 to 201.5 and y 298.5 to 301.5.
    expectQuad(line, {at(201.5, 298.5), at(201.5, 301.5), at(98.5, 301.5), at(98.5, 298.5)}, "line");
}

TEST_F(WorldObjectsTest, PortalStripGlowsOnBothSides) {
    level::SurfaceNode* q = level::CreateSurfaceNode(objects, 100, 100, 0.6, 0.8, "portal", nullptr, nullptr);
    level::SurfaceNode* n = level::CreateSurfaceNode(objects, 200, 100, 0.6, 0.8, "portal", q, nullptr);
    // With the water flag at 0 the strip is drawn as two glows instead of a band or line.
    n->waterFlag = 0;
    render::drawSurfaceStrips(platform, objects, random, view, true);

    const auto& calls = platform.calls;
    ASSERT_EQ(platform.callsOf(Kind::Image).size(), 2u);
    EXPECT_EQ(calls.front().kind, Kind::Blend);
    EXPECT_EQ(calls.front().blend, Blend::Additive);
    EXPECT_EQ(calls.back().kind, Kind::Blend);
    EXPECT_EQ(calls.back().blend, Blend::Normal);
    // 100 units along the direction (0.6, 0.8) is (60, 80).
    expectQuad(platform.quadsOf(E + 19).at(0), {at(260, 180), at(200, 100), at(100, 100), at(160, 180)},
               "outer glow");
    // The inner glow reaches 100 units against the direction: (100 - 60, 100 - 80) is (40, 20),
    // and (200 - 60, 100 - 80) is (140, 20).
    expectQuad(platform.quadsOf(E + 18).at(0), {at(40, 20), at(100, 100), at(200, 100), at(140, 20)},
               "inner glow");
    const DrawCall inner = platform.imagesOf(E + 18).at(0);
    // The direction (0.6, 0.8) rounds to (1, 1), and the inner image is offset by that one pixel
    // each way.
    EXPECT_EQ(inner.x, 1.0f); // shifted by the rounded direction
    EXPECT_EQ(inner.y, 1.0f);
    EXPECT_EQ(inner.alpha, 100);
    EXPECT_EQ(platform.imagesOf(E + 19).at(0).alpha, 100);
}

// ---- wall and water fills -------------------------------------------------------------------------------

TEST_F(WorldObjectsTest, HalfSpaceFillCornersForEveryDirection) {
    // The camera at (100, 50); every wall passes through (600, 500), which is drawn at (500, 450).
    const render::FrameView shifted = viewAt(100, 50, 0);
    struct Case {
        Vec2 v;
        std::vector<Point> fill;
        std::vector<Point> band; // empty where the normal is not a whole number
    };
    // The solid side is found by turning v from (1, 0) to (0, 1), so v = (1, 0) fills below the
    // line and (0, 1) fills to its left. For v = (2, 1) the slope is 0.5: at x = 0 the line is at
    // 450 - 250 = 200 and at x = 1280 at 450 + 390 = 840, and the fill goes down to 1024. For v =
    // (-1, 2), x falls by half of y: 500 + 225 = 725 at the top and 500 - 287 = 213 at the bottom.
    const std::vector<Case> cases{
        // Flat lines, crossing the left and right screen edges.
        {{1, 0},
         {at(1280, 450), at(1280, 1024), at(0, 1024), at(0, 450)},
         {at(0, 450), at(1280, 450), at(1280, 453), at(0, 453)}},
        {{-1, 0},
         {at(0, 0), at(1280, 0), at(1280, 450), at(0, 450)},
         {at(0, 447), at(1280, 447), at(1280, 450), at(0, 450)}},
        {{-2, 1}, {at(1280, 0), at(1280, 60), at(0, 700), at(0, 0)}, {}},
        {{2, 1}, {at(0, 200), at(1280, 840), at(1280, 1024), at(0, 1024)}, {}},
        // Steep lines, crossing the top and bottom screen edges.
        {{0, 1},
         {at(500, 1024), at(0, 1024), at(0, 0), at(500, 0)},
         {at(497, 0), at(500, 0), at(500, 1024), at(497, 1024)}},
        {{0, -1},
         {at(500, 1024), at(500, 0), at(1280, 0), at(1280, 1024)},
         {at(500, 1024), at(500, 0), at(503, 0), at(503, 1024)}},
        {{-1, 2}, {at(725, 0), at(213, 1024), at(0, 1024), at(0, 0)}, {}},
        {{-1, -2}, {at(275, 0), at(1280, 0), at(1280, 1024), at(787, 1024)}, {}},
    };
    for (const Case& c : cases) {
        // Each case needs a single wall; walls left from earlier cases would add their own fills
        // and bands to the count.
        world.halfSpaces.clear();
        physics::HalfSpace* wall = physics::addHalfSpace(world, 600, 500, float(c.v.x), float(c.v.y));
        wall->type = "gray";
        const std::string name = "v = (" + std::to_string(c.v.x) + ", " + std::to_string(c.v.y) + ")";
        platform.clear();
        render::drawHalfSpaces(platform, world, random, shifted);
        ASSERT_EQ(platform.callsOf(Kind::Image).size(), 2u) << name;
        EXPECT_EQ(platform.imagesOf(42).at(0).alpha, 100) << name;
        EXPECT_EQ(platform.imagesOf(9).at(0).alpha, 255) << name;
        // The band has to come after the fill so that it lies on top of it.
        EXPECT_EQ(platform.callsOf(Kind::Image)[0].slot, 42) << name << ": the fill comes first";
        expectQuad(platform.quadsOf(42).at(0), c.fill, (name + " fill").c_str());
        // The slanted cases are left to the next test, which measures the band's distance from the
        // line instead of comparing corners.
        if (!c.band.empty()) expectQuad(platform.quadsOf(9).at(0), c.band, (name + " band").c_str());
    }
}

TEST_F(WorldObjectsTest, HalfSpaceBandLiesOnTheSolidSideForSlantedLines) {
    // The band is 3 pixels deep against the normal, whichever row of corners it comes from.
    const render::FrameView shifted = viewAt(100, 50, 0);
    for (const Vec2 v : {Vec2{-2, 1}, Vec2{2, 1}, Vec2{-1, 2}, Vec2{-1, -2}}) {
        // The walls pile up in the world here, which does no harm because fillQuads works from the
        // values passed in and the world is never drawn.
        const Vec2 n = physics::addHalfSpace(world, 600, 500, float(v.x), float(v.y))->n;
        const auto quads = render::fillQuads({600, 500}, v, n, shifted);
        ASSERT_TRUE(quads.has_value());
        int onLine = 0, inside = 0;
        for (const Vec2 corner : quads->band) {
            // Distance along n from the line through the drawn point (500, 450); n is a unit vector only
            // to single precision.
            const double depth = core::dot(corner - Vec2{500, 450}, n);
            if (std::fabs(depth) < 1e-6) ++onLine;
            if (std::fabs(depth + 3) < 1e-5) ++inside;
        }
        // Two corners on the line and two at depth 3 account for the whole band. Counting them
        // leaves open which pair comes first, as that differs between directions.
        EXPECT_EQ(onLine, 2) << v.x << ", " << v.y;
        EXPECT_EQ(inside, 2) << v.x << ", " << v.y;
    }
}

// No quads come back when the line has no direction or its crossings are not finite. In the second
// check the line has slope 1, so it meets x = 0 at -1.7e308 - 1.7e308 = -3.4e308, beyond the
// largest double of about 1.8e308.
TEST_F(WorldObjectsTest, HalfSpaceWithoutDirectionIsNotDrawn) {
    physics::HalfSpace* wall = physics::addHalfSpace(world, 600, 500, 0, 0);
    ASSERT_NE(wall, nullptr);
    EXPECT_FALSE(render::fillQuads(wall->p, wall->v, wall->n, view).has_value());
    // A line so far out that its crossings overflow is no fill either.
    EXPECT_FALSE(render::fillQuads({1.7e308, -1.7e308}, {1, 1}, {0.6, -0.6}, view).has_value());
    render::drawHalfSpaces(platform, world, random, view);
    EXPECT_TRUE(platform.callsOf(Kind::Image).empty());
    // No transform either: the wall is dropped before any corners are handed to the platform.
    EXPECT_TRUE(platform.callsOf(Kind::Transform).empty());
}

// The fill starts at 500, 200 below the surface at 300. That is the depth to which a surface
// strip's band reaches, so strip and fill meet without overlapping.
TEST_F(WorldObjectsTest, WaterSpaceFillBeginsBelowItsSurfaceWithoutBand) {
    physics::WaterSpace* water = physics::addWaterSpace(world, 600, 300, 1, 0, 0.1f);
    ASSERT_NE(water, nullptr);
    water->type = "blue";
    render::drawWaterSpaces(platform, world, random, view);
    ASSERT_EQ(platform.callsOf(Kind::Image).size(), 1u);
    EXPECT_EQ(platform.imagesOf(30).at(0).alpha, 100);
    expectQuad(platform.quadsOf(30).at(0), {at(1280, 500), at(1280, 1024), at(0, 1024), at(0, 500)}, "fill");
}

// ---- markers --------------------------------------------------------------------------------------------

class MarkerTest : public WorldObjectsTest {
  protected:
    // Adds one marker on a box, and gives the marker image a known size of 32 by 32, so its
    // top-left corner lies 16 left of and 16 above its centre.
    MarkerTest() {
        body = level::CreateBox(world, random, 0, 0, 50, 50, 1, 1, 1, level::braced);
        level::CreateMarker(objects, body, 0);
        platform.setImageSize(E + 17, 32, 32);
    }

    // Sets the centre directly and leaves the particles where they are. Do not call settle()
    // afterwards, as it would work the centre out again.
    void placeAt(double x, double y) { body->centre = {x, y}; }

    physics::Entity* body = nullptr;
};

TEST_F(MarkerTest, FarLeftEntityPinsTheMarkerToTheLeftEdgePointingLeft) {
    placeAt(-5000, 500);
    float angle = 0;
    render::drawMarkers(platform, objects, view, angle);
    const auto draws = platform.imagesOf(E + 17);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].x, 0.0f);
    // The marker is centred on the body's height: 500 - 16 = 484.
    EXPECT_EQ(draws[0].y, 484.0f);
    EXPECT_EQ(draws[0].alpha, 255);
    const auto turns = platform.callsOf(Kind::Rotate);
    ASSERT_EQ(turns.size(), 1u);
    // Turns are in degrees clockwise from pointing up, so 270 points left.
    EXPECT_NEAR(turns[0].x, 270.0, 1e-3);
    const auto zooms = platform.callsOf(Kind::Zoom);
    ASSERT_EQ(zooms.size(), 1u);
    EXPECT_EQ(zooms[0].x, 32.0f); // its own size
    EXPECT_EQ(angle, 1.0f);
}

TEST_F(MarkerTest, MarkerPositionAndTurn) {
    struct Case {
        Vec2 centre;
        float angle;
        float x, y;       // top-left of the drawn marker
        double degrees;   // which way it points
        float angleAfter; // the shared angle after the frame
    };
    // On screen the marker circles the body at a distance of 66: at angle 0 its centre is (640,
    // 446), so it is drawn at (624, 430). At 1 degree the centre rounds to (641, 446), and the
    // turn is 180 plus atan(1 / 66), or 180.868. For the body at (5000, 2000) the marker stops at
    // 1280 - 32 = 1248 and 1024 - 32 = 992, and points along (3736, 992), which is 90 + 14.87
    // degrees.
    const Case cases[] = {
        {{640, 512}, 0, 624, 430, 180, 1},            // above its entity, pointing down
        {{640, 512}, 90, 690, 496, 270, 91},          // a quarter turn on: to its right, pointing left
        {{640, 512}, 361, 625, 430, 180.868, 1},      // past a full turn: drawn at 1 degree, then back to 0
        {{5000, 2000}, 361, 1248, 992, 104.870, 362}, // off screen: in the corner, the angle not reset
        {{640, -10}, 0, 624, 0, 0, 1},                // above the screen: pinned to the top, pointing up
    };
    for (const Case& c : cases) {
        placeAt(c.centre.x, c.centre.y);
        // A fresh copy for each case, because drawMarkers advances the angle it is given.
        float angle = c.angle;
        platform.clear();
        render::drawMarkers(platform, objects, view, angle);
        const auto draws = platform.imagesOf(E + 17);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].x, c.x) << c.centre.x << ", " << c.centre.y << " at " << c.angle;
        EXPECT_EQ(draws[0].y, c.y) << c.centre.x << ", " << c.centre.y << " at " << c.angle;
        // The tolerance is small enough to tell 180.868, taken from the rounded position, from a
        // plain 181.
        EXPECT_NEAR(platform.callsOf(Kind::Rotate).at(0).x, c.degrees, 0.05)
            << c.centre.x << " at " << c.angle;
        EXPECT_EQ(angle, c.angleAfter) << c.centre.x << " at " << c.angle;
    }
}

// The angle is shared, so advancing it for each marker would make the markers circle faster the
// more there are. Two markers take it from 10 to 11, not to 12.
TEST_F(MarkerTest, AngleAdvancesOncePerFrameForAllMarkers) {
    level::CreateMarker(objects, body, 0);
    placeAt(640, 512);
    float angle = 10;
    render::drawMarkers(platform, objects, view, angle);
    EXPECT_EQ(platform.imagesOf(E + 17).size(), 2u);
    EXPECT_EQ(angle, 11.0f);
    objects.markers.clear();
    render::drawMarkers(platform, objects, view, angle);
    // The angle moves on even with no markers in the list.
    EXPECT_EQ(angle, 12.0f);
}

} // namespace
