// Lights: the glow, which bodies get a beam, and where the beam reaches.
#include "engine/render/lights.h"

#include <gtest/gtest.h>

#include <string>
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

constexpr int blueLight = core::lightImageBase + 2;
constexpr int glow = core::lightImageBase + 4;

class LightsTest : public ::testing::Test {
  protected:
    // A 50 x 50 body of the given type centred on (cx, cy), its centre up to date.
    physics::Entity* bodyAt(double cx, double cy, const char* type = "box") {
        physics::Entity* body =
            level::CreateBox(world, random, cx - 25, cy - 25, cx + 25, cy + 25, 1, 1, 1, level::braced);
        if (!body) return nullptr;
        body->type = type;
        physics::updateBodyBounds(*body);
        return body;
    }

    // A blue light at a fixed point with no parent.
    level::Light& lightAt(const Vec2& point, double range) {
        level::Light& light = objects.lights.emplace_back();
        light.image = blueLight;
        light.position = &point;
        light.range = range;
        return light;
    }

    void draw() {
        platform.clear();
        render::drawLights(platform, world, objects, view);
    }

    testing_support::RecordingPlatform platform{1280, 1024};
    physics::World world;
    level::Objects objects;
    core::Random random;
    render::FrameView view = render::frameView(render::Camera{}, 0, 0, 0);
};

void expectPoint(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

TEST_F(LightsTest, GlowIsDrawnWithNoBodyInRange) {
    const Vec2 point{640, 512}; // the zoom centre: it stays where it is at every zoom
    lightAt(point, 300);
    view = render::frameView(render::Camera{}, 0, 0, 0.5);
    draw();
    const auto& calls = platform.calls;
    ASSERT_EQ(calls.size(), 4u); // additive, zoom, glow, normal
    EXPECT_EQ(calls[0].kind, Kind::Blend);
    EXPECT_EQ(calls[0].blend, Blend::Additive);
    EXPECT_EQ(calls[1].kind, Kind::Zoom);
    EXPECT_EQ(calls[1].slot, glow);
    EXPECT_EQ(calls[1].x, 50.0f); // 100 units at half scale
    EXPECT_EQ(calls[1].y, 50.0f);
    EXPECT_EQ(calls[2].kind, Kind::Image);
    EXPECT_EQ(calls[2].slot, glow);
    EXPECT_EQ(calls[2].x, 615.0f);
    EXPECT_EQ(calls[2].y, 492.0f);
    EXPECT_EQ(calls[2].alpha, 255);
    EXPECT_EQ(calls[3].kind, Kind::Blend);
    EXPECT_EQ(calls[3].blend, Blend::Normal);
}

TEST_F(LightsTest, LanternCastsABeamPastABox300Away) {
    physics::Entity* lantern = level::CreateLatern(world, objects, 400, 75);
    ASSERT_NE(lantern, nullptr);
    physics::updateBodyBounds(*lantern);
    ASSERT_EQ(lantern->centre, (Vec2{400, 100}));
    // (180, 240) from the lantern: 300 away, the direction (0.6, 0.8).
    physics::Entity* box = bodyAt(580, 340);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(objects.lights.size(), 1u);
    EXPECT_EQ(objects.lights.front().range, 600.0);
    draw();

    // The far line lies 0.7 × 300 = 210 beyond the box's centre, square to the light's direction. The
    // outermost sight lines pass the top-right and bottom-left corners of the box.
    const Vec2 xMin{400 + 20910.0 / 59, 100 + 21930.0 / 59};
    const Vec2 xMax{400 + 15810.0 / 61, 100 + 27030.0 / 61};
    for (const Vec2 X : {xMin, xMax}) EXPECT_NEAR(core::dot(X - box->centre, {0.6, 0.8}), 210, 1e-9);

    const auto quads = platform.quadsOf(blueLight);
    ASSERT_EQ(quads.size(), 2u); // the lantern itself gets none
    const std::vector<Point> forward{{754, 472}, {605, 315}, {555, 365}, {659, 543}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quads[0][i].x, forward[i].x) << "corner " << i + 1;
        EXPECT_EQ(quads[0][i].y, forward[i].y) << "corner " << i + 1;
        EXPECT_EQ(quads[1][i].x, forward[3 - i].x) << "reversed corner " << i + 1;
        EXPECT_EQ(quads[1][i].y, forward[3 - i].y) << "reversed corner " << i + 1;
    }
    for (const DrawCall& draw : platform.imagesOf(blueLight)) EXPECT_EQ(draw.alpha, 100);

    // The same band through the beam quad itself, before the screen rounds it.
    const Vec2 d = box->centre - lantern->centre;
    const auto beam = render::beamQuad(lantern->centre, *box, box->centre + Vec2{126, 168}, {d.y, -d.x});
    ASSERT_TRUE(beam.has_value());
    expectPoint((*beam)[0], xMin, "Xmin");
    expectPoint((*beam)[1], {605, 315}, "Pmin");
    expectPoint((*beam)[2], {555, 365}, "Pmax");
    expectPoint((*beam)[3], xMax, "Xmax");
}

TEST_F(LightsTest, OnlyLitBodiesCloserThanTheRangeGetABeam) {
    const Vec2 point{400, 100};
    lightAt(point, 300);
    struct Case {
        Vec2 offset;
        const char* type;
        bool lit;
    };
    const Case cases[] = {
        {{150, 200}, "box", true},     {{180, 240}, "box", false}, // exactly the range away
        {{181, 240}, "box", false},    {{150, 200}, "box2", true},      {{150, 200}, "barrel", true},
        {{150, 200}, "icebox", true},  {{150, 200}, "poisonbox", true}, {{150, 200}, "player", true},
        {{150, 200}, "player2", true}, {{150, 200}, "warning", true},   {{150, 200}, "quad", false},
        {{150, 200}, "wall", false},   {{150, 200}, "latern", false},   {{150, 200}, "", false},
    };
    for (const Case& c : cases) {
        const std::string name =
            std::string(c.type) + " at " + std::to_string(c.offset.x) + ", " + std::to_string(c.offset.y);
        physics::Entity* body = bodyAt(point.x + c.offset.x, point.y + c.offset.y, c.type);
        ASSERT_NE(body, nullptr);
        draw();
        EXPECT_EQ(platform.quadsOf(blueLight).size(), c.lit ? 2u : 0u) << name;
        EXPECT_EQ(platform.imagesOf(glow).size(), 1u) << name;
        body->type = "quad"; // out of the way of the next case
    }
}

TEST_F(LightsTest, LightDoesNotLightItsParent) {
    physics::Entity* box = bodyAt(550, 300);
    ASSERT_NE(box, nullptr);
    const Vec2 point{400, 100};
    level::Light& light = lightAt(point, 600);
    light.parent = box;
    draw();
    EXPECT_TRUE(platform.quadsOf(blueLight).empty());

    light.parent = nullptr;
    draw();
    EXPECT_EQ(platform.quadsOf(blueLight).size(), 2u);
}

TEST_F(LightsTest, LightStraightAboveGivesABandWithNoArea) {
    const Vec2 point{500, 100};
    lightAt(point, 600);
    physics::Entity* box = bodyAt(500, 300);
    ASSERT_NE(box, nullptr);
    draw();
    const auto quads = platform.quadsOf(blueLight);
    ASSERT_EQ(quads.size(), 2u);
    // Both particle corners are the first particle, both far corners its crossing of the level far line.
    EXPECT_EQ(quads[0][1].x, 475.0f);
    EXPECT_EQ(quads[0][1].y, 275.0f);
    EXPECT_EQ(quads[0][2].x, quads[0][1].x);
    EXPECT_EQ(quads[0][2].y, quads[0][1].y);
    EXPECT_EQ(quads[0][3].x, quads[0][0].x);
    EXPECT_EQ(quads[0][3].y, quads[0][0].y);
    // The far line: 0.7 × 400 beyond the centre.
    EXPECT_EQ(quads[0][0].y, 580.0f);

    const auto beam = render::beamQuad(point, *box, {500, 580}, {200, 0});
    ASSERT_TRUE(beam.has_value());
    EXPECT_EQ((*beam)[1], box->particles[0]->p);
    EXPECT_EQ((*beam)[2], box->particles[0]->p);
    EXPECT_EQ((*beam)[0], (*beam)[3]);
}

TEST_F(LightsTest, NoBeamWhenTheFirstParticleIsLevelWithOrInLineWithTheLight) {
    physics::Entity* box = bodyAt(500, 300); // first particle at (475, 275)
    ASSERT_NE(box, nullptr);
    const Vec2 B{700, 500}, f{1, -1};
    EXPECT_FALSE(render::beamQuad({300, 275}, *box, B, f).has_value()); // zero y component
    EXPECT_FALSE(render::beamQuad({475, 100}, *box, B, f).has_value()); // zero x component
    EXPECT_TRUE(render::beamQuad({300, 100}, *box, B, f).has_value());

    physics::Entity* empty = physics::addEntity(world, 1, 1);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(render::beamQuad({300, 100}, *empty, B, f).has_value());
}

TEST_F(LightsTest, BodyCentredOnTheLightGetsNoBeam) {
    physics::Entity* box = bodyAt(500, 300);
    ASSERT_NE(box, nullptr);
    lightAt(box->centre, 600); // following the box's centre but not parented to it
    draw();
    EXPECT_TRUE(platform.quadsOf(blueLight).empty());
    EXPECT_EQ(platform.imagesOf(glow).size(), 1u);
}

} // namespace
