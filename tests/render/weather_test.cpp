// The weather: the kinds and their followers, the refill rate of the edges, the background colour, the
// storm's flashes, the removal of particles that leave the area or sink, and the drawing.
#include "engine/render/weather.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>

#include "engine/core/image_slots.h"
#include "tests/support/recording_platform.h"

namespace {

using core::effectImageBase;
using core::Vec2;
using render::Effects;
using render::Weather;
using render::WeatherColour;
using render::WeatherParticle;

bool operator==(WeatherColour a, WeatherColour b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// A 1280 x 1024 screen with the camera at (0, 0) and zoom 0: the weather area runs from (-100, -100)
// to (1380, 1124).
class WeatherTest : public ::testing::Test {
  protected:
    void update(int X = 0, int Y = 0, double z = 0) {
        render::weatherUpdate(weather, fx, random, world, camera, z, X, Y);
    }

    Weather weather;
    Effects fx;
    core::Random random;
    physics::World world;
    render::Camera camera;
};

TEST_F(WeatherTest, EachKindSpawnsItsParticlesWithTheirFollowers) {
    struct Case {
        const char* weather;
        const char* particle;
        int image;
        Vec2 v;
        int trail; // length of the trail it gets, 0 for none
        bool fire; // whether it carries an endless fire buff
        double minScale, maxScale;
        WeatherColour target;
    };
    const Case cases[] = {
        {"rain", "rain", effectImageBase + 10, {1, 10}, 15, false, 1, 1, {40, 30, 0}},
        {"storm", "storm", effectImageBase + 10, {4, 10}, 8, false, 1, 1, {50, 50, 50}},
        {"snow", "snow", effectImageBase + 15, {0, 2}, 0, false, 0.5, 1, {50, 50, 100}},
        {"firerain", "firerain", effectImageBase + 3, {-2, 2}, 0, true, 2, 2.5, {100, 0, 0}},
        {"bubble", "bubble", effectImageBase + 11, {0, -2}, 0, false, 0.5, 1, {0, 100, 50}},
    };
    for (const Case& c : cases) {
        weather = Weather{};
        fx = Effects{};
        render::setWeather(weather, c.weather);
        for (int i = 0; i < 500 && weather.particles.empty(); ++i) update();
        ASSERT_FALSE(weather.particles.empty()) << c.weather;
        const WeatherParticle& w = weather.particles.front();
        EXPECT_EQ(w.name, c.particle);
        EXPECT_EQ(w.image, c.image) << c.weather;
        EXPECT_EQ(w.v.x, c.v.x + weather.spawnTemplate.a.x) << c.weather; // spawned, then moved once
        EXPECT_EQ(w.v.y, c.v.y + weather.spawnTemplate.a.y) << c.weather;
        EXPECT_GE(w.scale, c.minScale) << c.weather;
        EXPECT_LE(w.scale, c.maxScale) << c.weather;
        EXPECT_TRUE(weather.target == c.target) << c.weather;
        const size_t count = weather.particles.size();
        if (c.trail) {
            ASSERT_EQ(fx.trails.size(), count) << c.weather;
            EXPECT_EQ(fx.trails.front().length, c.trail);
            EXPECT_EQ(fx.trails.front().follow, &w.p);
        } else {
            EXPECT_TRUE(fx.trails.empty()) << c.weather;
        }
        EXPECT_EQ(fx.buffs.size(), c.fire ? count : 0u) << c.weather;
        if (c.fire) {
            EXPECT_EQ(fx.buffs.front().lifetime, -1);
        }
    }
}

TEST_F(WeatherTest, RainsTopBandGetsAboutOneDropEveryTwentyOneUpdates) {
    // 100 x 5e-7 x 1024 = 0.0512 expected drops; with none there, one appears when R(20) = 1.
    const int updates = 21000;
    int top = 0;
    for (int i = 0; i < updates; ++i) {
        weather.particles.clear();
        fx.trails.clear();
        update();
        // A trail still holds its particle's spawn point: the top band spawns in x 0..1280, y -100..0.
        for (const render::Trail& trail : fx.trails) {
            EXPECT_EQ(trail.length, 15);
            const render::FloatPoint at = trail.points[0];
            if (at.x > 0 && at.x < 1280 && at.y <= 0) ++top;
        }
    }
    EXPECT_GT(top, 880); // 1000 expected, 31 the standard deviation
    EXPECT_LT(top, 1120);
}

TEST_F(WeatherTest, TheBackgroundMovesOneStepPerUpdateTowardsTheTarget) {
    struct Case {
        const char* weather;
        WeatherColour after; // after 300 updates from black with "weatherbg" (0, 0, 255)
        bool spawns;
    };
    const Case cases[] = {
        {"rain", {40, 30, 0}, true}, // a built-in kind sets its own target every update
        {"", {0, 0, 0}, false},      // clear weather fades to black
        {"fog", {0, 0, 255}, false}, // an unknown name keeps the colour it was given
    };
    for (const Case& c : cases) {
        weather = Weather{};
        render::setWeather(weather, c.weather);
        render::setTargetColour(weather, 0, 0, 255);
        update();
        const auto oneStep = [](int16_t target) { return static_cast<int16_t>(target > 0 ? 1 : 0); };
        EXPECT_TRUE(weather.backgroundColour ==
                    (WeatherColour{oneStep(c.after.red), oneStep(c.after.green), oneStep(c.after.blue)}))
            << c.weather;
        for (int i = 1; i < 300; ++i) update();
        EXPECT_TRUE(weather.backgroundColour == c.after) << c.weather;
        EXPECT_EQ(!weather.particles.empty(), c.spawns) << c.weather;
    }
}

TEST_F(WeatherTest, ClearWeatherFadesToBlackAndLetsTheLastParticlesFallOut) {
    render::setWeather(weather, "");
    weather.backgroundColour = {3, 0, 10};
    WeatherParticle& drop = render::addWeatherParticle(weather, 500, 1000, 0, 20, effectImageBase + 10);
    drop.name = "rain";
    update();
    EXPECT_TRUE(weather.backgroundColour == (WeatherColour{2, 0, 9}));
    ASSERT_EQ(weather.particles.size(), 1u);
    EXPECT_EQ(weather.particles.front().p.y, 1020);
    for (int i = 0; i < 5; ++i) update(); // 1040, 1060 ... 1120, still inside
    EXPECT_EQ(weather.particles.size(), 1u);
    update(); // 1140: out of the area
    EXPECT_TRUE(weather.particles.empty());
    for (int i = 0; i < 3; ++i) update();
    EXPECT_TRUE(weather.backgroundColour == (WeatherColour{0, 0, 0}));
}

TEST_F(WeatherTest, AStormFlashesOnlyWhileTheBackgroundsRedIsBelowAHundred) {
    render::setWeather(weather, "storm");
    for (const int16_t red : {int16_t(99), int16_t(100)}) {
        int flashes = 0, strikes = 0;
        for (int i = 0; i < 15000; ++i) {
            weather.backgroundColour = {red, 0, 0};
            weather.particles.clear();
            fx = Effects{};
            update();
            const WeatherColour bg = weather.backgroundColour;
            if (bg == WeatherColour{254, 254, 254}) {
                // A strike: a lightning at the area's top-left corner moved in by 100.
                ++strikes;
                ASSERT_EQ(fx.buffs.size(), 1u);
                EXPECT_EQ(fx.buffs.front().name, "lightning");
                EXPECT_EQ(fx.buffs.front().p, (Vec2{0, 0}));
            } else if (bg == WeatherColour{99, 99, 99}) {
                ++flashes; // (100, 100, 100), then one step towards (50, 50, 50)
            } else {
                EXPECT_TRUE(bg == (WeatherColour{int16_t(red - 1), 1, 1}));
                EXPECT_TRUE(fx.buffs.empty());
            }
        }
        EXPECT_GT(strikes, 0) << red;
        if (red < 100) {
            EXPECT_GT(flashes, 10); // one in 501: about 30
        } else {
            EXPECT_EQ(flashes, 0);
        }
    }
}

TEST_F(WeatherTest, FireRainEmbersEachCarryOneFireThatGoesWithThem) {
    render::setWeather(weather, "firerain");
    int shaken = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        render::effectsUpdate(fx, random);
        update(frame % 700, 0); // a drifting camera, so embers leave on one side
        if (fx.shake == 20) ++shaken;
        size_t fires = 0;
        for (const render::Buff& b : fx.buffs) {
            if (b.name != "fire") continue;
            ++fires;
            bool found = false;
            for (const WeatherParticle& w : weather.particles) found = found || b.follow == &w.p;
            ASSERT_TRUE(found) << "frame " << frame;
        }
        ASSERT_EQ(fires, weather.particles.size()) << "frame " << frame;
    }
    EXPECT_GT(shaken, 10); // one in 101: about 30
}

TEST_F(WeatherTest, ASplashDropSinksAwayThirtyBelowTheWaterLine) {
    physics::addWaterSpace(world, 0, 500, 1, 0, 0.1f); // surface y = 500, water below
    render::setWeather(weather, "");
    struct Case {
        const char* name;
        double y; // after this update's move of 5 down
        bool kept;
    };
    const Case cases[] = {
        {"drop", 530, true},  // exactly 30 below: not more than 30
        {"drop", 531, false}, // sunk
        {"drop", 100, true},  // above the water
        {"rain", 700, true},  // rain does not meet water
    };
    for (const Case& c : cases) {
        weather.particles.clear();
        fx = Effects{};
        WeatherParticle& w = render::addWeatherParticle(weather, 300, c.y - 5, 0, 5, effectImageBase + 10);
        w.name = c.name;
        render::AddTrail(fx, &w.p, 15, 4, 33);
        update();
        EXPECT_EQ(weather.particles.size(), c.kept ? 1u : 0u) << c.name << " " << c.y;
        EXPECT_EQ(fx.trails.size(), c.kept ? 1u : 0u) << c.name << " " << c.y;
    }
}

TEST_F(WeatherTest, ParticlesLeftBehindByAFastCameraGoAtTheNextUpdate) {
    render::setWeather(weather, "");
    for (const double x : {1300.0, 200.0}) {
        WeatherParticle& w = render::addWeatherParticle(weather, x, 500, 0, 0, effectImageBase + 10);
        w.name = "rain";
        render::AddTrail(fx, &w.p, 15, 2, effectImageBase + 12);
    }
    update();
    EXPECT_EQ(weather.particles.size(), 2u);
    update(-500, 0); // the area now ends at x = 880
    ASSERT_EQ(weather.particles.size(), 1u);
    EXPECT_EQ(weather.particles.front().p.x, 200);
    ASSERT_EQ(fx.trails.size(), 1u);
    EXPECT_EQ(fx.trails.front().follow, &weather.particles.front().p);
}

TEST_F(WeatherTest, RemovingAParticleRemovesEveryFollowerOfItsPosition) {
    WeatherParticle& a = render::addWeatherParticle(weather, 10, 10, 0, 0, 1);
    WeatherParticle& b = render::addWeatherParticle(weather, 10, 10, 0, 0, 1); // same place
    WeatherParticle& c = render::addWeatherParticle(weather, 20, 10, 0, 0, 1);
    render::AddTrail(fx, &a.p, 8, 2, 1);
    render::AddBuff(fx, random, "fire", &b.p, -1); // follows b, which sits where a is
    render::AddTrail(fx, &c.p, 8, 2, 1);
    auto next = render::removeWeatherParticle(weather, fx, weather.particles.begin());
    EXPECT_EQ(&*next, &b);
    EXPECT_EQ(weather.particles.size(), 2u);
    EXPECT_TRUE(fx.buffs.empty()); // matched by position, as the followers are
    ASSERT_EQ(fx.trails.size(), 1u);
    EXPECT_EQ(fx.trails.front().follow, &c.p);
}

TEST_F(WeatherTest, AParticleFlungToNotANumberGoesWithItsFollowers) {
    // A body flung out of the world splashes a drop whose position matches no value, itself included.
    WeatherParticle& lost = render::addWeatherParticle(weather, std::nan(""), 10, 0, 0, 1);
    render::AddTrail(fx, &lost.p, 15, 4, 1);
    render::AddBuff(fx, random, "fire", &lost.p, -1);
    update();
    EXPECT_TRUE(weather.particles.empty() ||
                std::none_of(weather.particles.begin(), weather.particles.end(),
                             [](const WeatherParticle& w) { return std::isnan(w.p.x); }));
    for (const render::Trail& trail : fx.trails) EXPECT_FALSE(std::isnan(trail.follow->x));
    for (const render::Buff& buff : fx.buffs) EXPECT_FALSE(std::isnan(buff.follow->x));

    render::WeatherParticle& again = render::addWeatherParticle(weather, std::nan(""), 10, 0, 0, 1);
    render::AddTrail(fx, &again.p, 15, 4, 1);
    const size_t trails = fx.trails.size();
    render::removeWeatherParticle(weather, fx, std::prev(weather.particles.end()));
    EXPECT_EQ(fx.trails.size(), trails - 1);
}

TEST_F(WeatherTest, AZoomWithoutAFiniteAreaSpawnsNothingAndClearsTheSky) {
    render::setWeather(weather, "storm");
    update();
    ASSERT_FALSE(weather.particles.empty());
    update(0, 0, 1.0); // the view has no finite bounds
    EXPECT_TRUE(weather.particles.empty());
    EXPECT_TRUE(fx.trails.empty());
    // A zoom just short of 1 asks for a vast sky; the particles stop at their cap.
    update(0, 0, 1 - 1e-9);
    EXPECT_EQ(weather.particles.size(), render::maxWeatherParticles);
}

TEST_F(WeatherTest, CountingTakesOnlyParticlesStrictlyInside) {
    for (const Vec2 p : {Vec2{0, 0}, Vec2{10, 10}, Vec2{5, 5}, Vec2{0, 5}, Vec2{9.5, 0.5}})
        render::addWeatherParticle(weather, p.x, p.y, 0, 0, 1);
    EXPECT_EQ(render::countWeatherParticles(weather, {0, 0, 10, 10}), 2);
}

TEST_F(WeatherTest, ParticlesAreDrawnCentredAtTheirScaleAndAngle) {
    testing_support::RecordingPlatform screen;
    screen.setImageSize(effectImageBase + 10, 8, 32);
    WeatherParticle& w = render::addWeatherParticle(weather, 100, 200, 0, 0, effectImageBase + 10);
    w.scale = 0.5;
    w.angle = 30;
    render::drawWeatherParticles(screen, weather, render::frameView(camera, 0, 0, 0.5));
    ASSERT_EQ(screen.calls.size(), 3u);
    EXPECT_EQ(screen.calls[0].kind, testing_support::DrawCall::Kind::Zoom);
    EXPECT_EQ(screen.calls[0].x, 2); // 8 x 0.5 x 0.5
    EXPECT_EQ(screen.calls[0].y, 8);
    EXPECT_EQ(screen.calls[1].kind, testing_support::DrawCall::Kind::Rotate);
    EXPECT_EQ(screen.calls[1].x, 30);
    // (100, 200) is drawn at (370, 356) at z = 0.5; the offset is half the drawn size.
    EXPECT_EQ(screen.calls[2].x, 369);
    EXPECT_EQ(screen.calls[2].y, 352);
    EXPECT_EQ(screen.calls[2].alpha, 255);
}

TEST(WeatherColourTest, TheScreenTakesTheBackgroundHeldToItsRange) {
    const platform::Colour c = render::screenColour({-4, 128, 300});
    EXPECT_EQ(c.r, 0);
    EXPECT_EQ(c.g, 128);
    EXPECT_EQ(c.b, 255);
}

} // namespace
