// World reactions: impacts raise dust and metal, splashes throw drops, the surface strips move and follow
// the view; and a long storm over water keeps every effect list bounded.
#include "engine/render/world_reactions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/image_slots.h"
#include "engine/engine.h"
#include "engine/physics/step.h"
#include "engine/render/effects_drawing.h"
#include "tests/support/physics_scenes.h"
#include "tests/support/recording_platform.h"

namespace {

using core::Vec2;
using level::SurfaceNode;

class WorldReactionsTest : public ::testing::Test {
  protected:
    WorldReactionsTest() : engine(screen, 11) { screen.recording = false; }

    // Records one contact of this frame on particle q.
    void contactOn(physics::Particle* q, float speed, float normalSpeed) {
        physics::Contact& c = engine.world.contacts[++engine.world.contactCount];
        c = physics::Contact{};
        c.particle = q;
        c.speed = speed;
        c.normalSpeed = normalSpeed;
        c.id = engine.world.contactCount;
    }

    // Nodes linked after / before a node, following next / prev.
    static int nodesAfter(const SurfaceNode* n) {
        int count = 0;
        for (n = n->next; n; n = n->next) ++count;
        return count;
    }
    static int nodesBefore(const SurfaceNode* n) {
        int count = 0;
        for (n = n->prev; n; n = n->prev) ++count;
        return count;
    }

    testing_support::RecordingPlatform screen;
    Engine engine;
};

TEST_F(WorldReactionsTest, HardImpactsRaiseDustAndVeryHardOnesThrowMetal) {
    struct Case {
        float speed;
        float normalSpeed;
        int dustLifetime; // 0: no dust
        int pieces;
    };
    const Case cases[] = {
        {6.0f, 0, 0, 0},                            // exactly the threshold: nothing
        {6.5f, 0, 2, 0},                            // 6.5 / 3 rounds to 2
        {7.5f, 0, 2, 0},                            // 2.5 rounds to even
        {9.0f, 0, 3, 0},       {0, 300.0f, 0, 0},   // exactly the debris threshold: nothing
        {0, 301.0f, 0, 3},     {0, 1500.0f, 0, 10}, // capped at ten pieces
        {12.0f, 650.0f, 4, 6},                      // both; 6.5 rounds to even
    };
    for (const Case& c : cases) {
        clearWorld(engine);
        engine.effects = render::Effects{};
        physics::Particle* q = testing_support::makeLoneParticle(engine.world, 100.4, 200.6);
        contactOn(q, c.speed, c.normalSpeed);
        render::worldReactions(engine, 0, 0, 0);
        int dust = 0;
        for (const render::Buff& b : engine.effects.buffs) {
            ASSERT_EQ(b.name, "dust");
            if (b.follow != &q->p) continue;
            ++dust;
            EXPECT_EQ(b.lifetime, c.dustLifetime) << c.speed;
        }
        EXPECT_EQ(dust, c.dustLifetime > 0 ? 1 : 0) << c.speed;
        EXPECT_EQ(engine.effects.debrisCount, c.pieces) << c.normalSpeed;
        EXPECT_EQ(static_cast<int>(engine.effects.buffs.size()), dust + c.pieces); // each piece carries dust
        for (int slot = 1; slot <= engine.effects.debrisTop; ++slot)
            EXPECT_EQ(engine.effects.debris[slot].p, (Vec2{100, 201})); // from the rounded position
    }
}

TEST_F(WorldReactionsTest, AParticleComingFastThroughTheSurfaceSplashesADrop) {
    struct Case {
        Vec2 oldp;
        Vec2 p;
        bool splash;
    };
    const Case cases[] = {
        {{100, 495}, {100, 503}, true},  // from above, 8 in one frame
        {{94, 499}, {100, 505}, true},   // slanting in, about 8.5
        {{100, 498}, {100, 503}, false}, // only 5: not more than 5
        {{100, 502}, {100, 510}, false}, // already under
    };
    for (const Case& c : cases) {
        clearWorld(engine);
        engine.weather.particles.clear();
        engine.effects = render::Effects{};
        physics::WaterSpace* water =
            physics::addWaterSpace(engine.world, 0, 500, 1, 0, 0.1f); // normal (0, -1)
        water->type = "blue";
        physics::Particle* q = testing_support::makeLoneParticle(engine.world, c.p.x, c.p.y);
        q->oldp = c.oldp;
        engine.world.waterContacts.push_back({q, water});
        render::worldReactions(engine, 0, 0, 0);
        ASSERT_EQ(engine.weather.particles.size(), c.splash ? 1u : 0u) << c.oldp.x << ", " << c.oldp.y;
        if (!c.splash) continue;
        const render::WeatherParticle& drop = engine.weather.particles.front();
        EXPECT_EQ(drop.name, "drop");
        EXPECT_EQ(drop.p, (Vec2{c.p.x, c.p.y - 2})); // two out of the water, rounded
        EXPECT_GE(drop.v.x, -5);
        EXPECT_LE(drop.v.x, 5);
        EXPECT_GE(drop.v.y, -10); // thrown up out of the water
        EXPECT_LE(drop.v.y, 0);
        EXPECT_EQ(drop.a, (Vec2{0, 0.5}));
        EXPECT_EQ(drop.scale, 0.25);
        EXPECT_EQ(drop.image, 30); // the colour image of "blue"
        ASSERT_EQ(engine.effects.trails.size(), 1u);
        const render::Trail& trail = engine.effects.trails.front();
        EXPECT_EQ(trail.follow, &drop.p);
        EXPECT_EQ(trail.length, 15);
        EXPECT_EQ(trail.width, 4);
        EXPECT_EQ(trail.image, 30);
    }
}

TEST_F(WorldReactionsTest, AFarWaterStripComesToTheViewAndGrowsTwoNodesAtEachEndPerFrame) {
    physics::addWaterSpace(engine.world, 0, 500, 1, 0, 0.1f);
    SurfaceNode* seed = level::CreateSurfaceNode(engine.objects, 100000, 500, 0, 1, "blue", nullptr, nullptr);
    // The view widened by 300 runs over x -300..1580; nodes are 25 apart from the seed's new place,
    // (1280, 500): 11 fit on the right (up to 1555) and 63 on the left (down to -295).
    for (int frame = 1; frame <= 40; ++frame) {
        render::worldReactions(engine, 0, 0, 0);
        EXPECT_EQ(seed->rest, (Vec2{1280, 500}));
        EXPECT_EQ(nodesAfter(seed), std::min(2 * frame - 1, 11)) << "frame " << frame;
        EXPECT_EQ(nodesBefore(seed), std::min(2 * frame - 1, 63)) << "frame " << frame;
        EXPECT_EQ(engine.objects.surfaceNodes.size(), 1u + nodesAfter(seed) + nodesBefore(seed));
    }
    const SurfaceNode* n = seed;
    while (n->next) {
        EXPECT_EQ(n->next->rest.x - n->rest.x, 25);
        EXPECT_EQ(n->next->rest.y, 500);
        EXPECT_EQ(n->next->dir, seed->dir);
        n = n->next;
    }
    EXPECT_EQ(n->rest.x, 1555);
    for (n = seed; n->prev;) n = n->prev;
    EXPECT_EQ(n->rest.x, -295);
}

TEST_F(WorldReactionsTest, AStripWithoutADirectionOrAFiniteViewNeverGrows) {
    // A water space whose line has no direction (a level file can say so) seeds a node with none.
    physics::addWaterSpace(engine.world, 0, 500, 0, 0, 0.1f);
    level::CreateSurfaceNode(engine.objects, 0, 500, 0, 0, "blue", nullptr, nullptr);
    for (int frame = 0; frame < 50; ++frame) render::worldReactions(engine, 0, 0, 0);
    EXPECT_EQ(engine.objects.surfaceNodes.size(), 1u);

    // A sound strip under a zoom of 1 has no view to grow into.
    level::clearObjects(engine.objects);
    level::CreateSurfaceNode(engine.objects, 0, 500, 0, 1, "blue", nullptr, nullptr);
    for (int frame = 0; frame < 50; ++frame) render::worldReactions(engine, 0, 0, 1.0);
    EXPECT_LE(engine.objects.surfaceNodes.size(), 1u);
}

TEST_F(WorldReactionsTest, AStripLeftBehindByTheCameraShrinksAndRegrowsAroundTheNewView) {
    physics::addWaterSpace(engine.world, 0, 500, 1, 0, 0.1f);
    level::CreateSurfaceNode(engine.objects, 0, 500, 0, 1, "blue", nullptr, nullptr);
    for (int frame = 0; frame < 40; ++frame) render::worldReactions(engine, 0, 0, 0);
    ASSERT_EQ(engine.objects.surfaceNodes.size(), 75u);
    engine.camera.x = 20000;
    size_t largest = 0;
    for (int frame = 0; frame < 150; ++frame) {
        render::worldReactions(engine, 20000, 0, 0);
        largest = std::max(largest, engine.objects.surfaceNodes.size());
    }
    EXPECT_LE(largest, 75u);
    ASSERT_EQ(engine.objects.surfaceNodes.size(), 75u);
    double lo = 1e9, hi = -1e9;
    for (const SurfaceNode& node : engine.objects.surfaceNodes) {
        lo = std::min(lo, node.rest.x);
        hi = std::max(hi, node.rest.x);
    }
    EXPECT_EQ(lo, 21280 - 63 * 25);
    EXPECT_EQ(hi, 21280 + 11 * 25);
}

TEST_F(WorldReactionsTest, ABodyCrossingAWaterStripDragsItAndOneMovingAlongItLiftsIt) {
    struct Case {
        Vec2 bodyVelocity;
        Vec2 nodeAfter;
    };
    const Case cases[] = {
        {{0, 5}, {100, 500.5}},  // crossing: dragged along by a tenth of the relative motion
        {{5, 0}, {100, 500.25}}, // along the strip: pushed across by a twentieth
        {{0, 0}, {100, 500}},
    };
    for (const Case& c : cases) {
        clearWorld(engine);
        physics::Entity* box = testing_support::makeBracedBox(engine.world, 90, 480, 110, 520, 1, 0.5f, 1);
        for (physics::Particle* q : box->particles) q->oldp = q->p - c.bodyVelocity;
        physics::updateBounds(engine.world);
        SurfaceNode* left = level::CreateSurfaceNode(engine.objects, 75, 500, 0, 1, "blue", nullptr, nullptr);
        SurfaceNode* middle = level::CreateSurfaceNode(engine.objects, 100, 500, 0, 1, "blue", left, nullptr);
        level::CreateSurfaceNode(engine.objects, 125, 500, 0, 1, "blue", middle, nullptr);
        render::surfaceUpdate(engine.objects, engine.world, engine.random, engine.camera, 0, 0, 0);
        EXPECT_EQ(middle->p.x, c.nodeAfter.x);
        EXPECT_DOUBLE_EQ(middle->p.y, c.nodeAfter.y) << c.bodyVelocity.x << ", " << c.bodyVelocity.y;
        EXPECT_EQ(left->p, left->rest); // outside the body's box
    }
}

TEST_F(WorldReactionsTest, PortalStripsKeepTheirEndsPinnedAndShimmerAcrossOnly) {
    level::CreatePortal(engine.world, engine.objects, 0, 100, 100, 100);
    ASSERT_EQ(engine.objects.surfaceNodes.size(), 9u);
    bool moved = false;
    for (int frame = 0; frame < 60; ++frame) {
        render::worldReactions(engine, 0, 0, 0);
        ASSERT_EQ(engine.objects.surfaceNodes.size(), 9u); // portal strips neither grow nor shrink
        for (const SurfaceNode& n : engine.objects.surfaceNodes) {
            if (n.endFlag == 1) {
                // Put back on the rest point at the start of every update; integration and the pull of
                // the neighbour move it only slightly before the update ends.
                EXPECT_LT(core::length(n.p - n.rest), 0.1);
                continue;
            }
            EXPECT_EQ(n.p.x, n.rest.x); // the portal runs along x, its nodes move across it only
            EXPECT_LT(std::fabs(n.p.y - n.rest.y), 10);
            moved = moved || n.p.y != n.rest.y;
        }
    }
    EXPECT_TRUE(moved);
}

// A storm over water with impacts every frame, splashes, sparks and a swinging camera, for 100 000
// frames. The bounds follow from the rules: dust from three contacts lasts 4 updates, each burst of 8
// pieces lives 30 of every 40 frames, so buffs stay near 20 and debris at 8; each buff emits about one
// particle per 10 updates and particles live 20-50, so effect particles stay well under 100; four drops
// a frame sink within about 45 frames and storm drops cross the view in about 130, so weather particles
// stay in the low hundreds, with at most one trail each; five sparks every tenth frame fade from 255 by
// 5 a frame on average, about 50 frames, so some 25 are alive and 50 would take twice that life. The
// surface strip covers the view plus 300 on each side: 75 nodes 25 apart.
TEST_F(WorldReactionsTest, ALongStormOverWaterKeepsEveryListBounded) {
    physics::World& world = engine.world;
    physics::WaterSpace* water = physics::addWaterSpace(world, 0, 700, 1, 0, 0.1f);
    water->type = "blue";
    level::CreateSurfaceNode(engine.objects, 0, 700, 0, 1, "blue", nullptr, nullptr);
    physics::Particle* splashers[4];
    for (int i = 0; i < 4; ++i) splashers[i] = testing_support::makeLoneParticle(world, 200 + 250 * i, 708);
    render::setWeather(engine.weather, "storm");

    size_t maxBuffs = 0, maxParticles = 0, maxWeather = 0, maxSparks = 0, maxNodes = 0;
    int maxDebris = 0;
    for (int frame = 0; frame < 100000; ++frame) {
        const int X = static_cast<int>(std::lround(1000 * std::sin(frame / 500.0)));
        engine.camera.x = X;
        const render::FrameView view = render::frameView(engine.camera, X, 0, 0);
        render::effectsUpdate(engine.effects, engine.random);
        render::weatherUpdate(engine.weather, engine.effects, engine.random, world, engine.camera, 0, X, 0);
        if (frame % 50 == 0) { // the sprite layers now and then: they only read the lists (trails advance)
            render::drawTrails(screen, engine.effects, view);
            render::drawEffectParticles(screen, engine.effects, view);
            render::drawWeatherParticles(screen, engine.weather, view);
        }
        if (frame % 10 == 0)
            render::SpawnSparks(engine.effects, engine.random, 640, 512, 5, 100, 100, 255, 0.2f);
        render::drawSparks(screen, engine.effects, engine.random, X, 0);

        // What this frame's step would leave: contacts and splashes into the water.
        world.contactCount = 0;
        for (int i = 0; i < 3; ++i) contactOn(splashers[i], 12, i == 0 && frame % 40 == 0 ? 800 : 0);
        world.waterContacts.clear();
        for (physics::Particle* q : splashers) {
            q->p = {q->p.x, 708};
            q->oldp = {q->p.x, 690};
            world.waterContacts.push_back({q, water});
        }
        render::worldReactions(engine, X, 0, 0);

        const render::Effects& fx = engine.effects;
        ASSERT_LE(fx.trails.size(), engine.weather.particles.size()) << "frame " << frame;
        maxBuffs = std::max(maxBuffs, fx.buffs.size());
        maxParticles = std::max(maxParticles, fx.particles.size());
        maxWeather = std::max(maxWeather, engine.weather.particles.size());
        maxSparks = std::max(maxSparks, fx.sparks.size());
        maxNodes = std::max(maxNodes, engine.objects.surfaceNodes.size());
        maxDebris = std::max(maxDebris, fx.debrisCount);
    }
    EXPECT_LE(maxBuffs, 60u);
    EXPECT_LE(maxParticles, 150u);
    EXPECT_LE(maxDebris, 16);
    EXPECT_LE(maxWeather, 500u);
    EXPECT_LE(maxSparks, 50u);
    EXPECT_LE(maxNodes, 80u);
    // And the storm was really there.
    EXPECT_GT(maxWeather, 100u);
    EXPECT_GT(maxDebris, 0);
    std::printf(
        "largest lists: buffs %zu, effect particles %zu, debris %d, weather %zu, sparks %zu, nodes %zu\n",
        maxBuffs, maxParticles, maxDebris, maxWeather, maxSparks, maxNodes);
}

} // namespace
