// Effects frame timing: a storm over a water level with 30 burning boxes, 200 burning rocks and 2 000
// weather particles; effects update, weather update and world reactions per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/image_slots.h"
#include "engine/engine.h"
#include "engine/physics/step.h"
#include "engine/render/effects_drawing.h"
#include "engine/render/world_reactions.h"
#include "tests/support/physics_scenes.h"
#include "tests/support/recording_platform.h"

namespace {

using core::Vec2;

constexpr int boxes = 30;
constexpr int rocks = 200;
constexpr size_t weatherParticles = 2000;

// The scene, camera at (0, 0) on a 1280 x 1024 screen at zoom 0.
struct StormScene {
    StormScene() : engine(screen, 5) {
        screen.recording = false;
        physics::World& world = engine.world;
        water = physics::addWaterSpace(world, 0, 600, 1, 0, 0.1f);
        water->type = "blue";
        level::CreateSurfaceNode(engine.objects, 0, 600, 0, 1, "blue", nullptr, nullptr);
        // Thirty burning boxes floating half under the surface, across the view.
        for (int i = 0; i < boxes; ++i) {
            const double x = 20 + 42 * i;
            physics::Entity* box = testing_support::makeBracedBox(world, x, 580, x + 40, 620, 1, 0.5f, 1);
            for (physics::Particle* q : box->particles)
                if (q->p.y > 600) world.waterContacts.push_back({q, water});
            render::AddBuff(engine.effects, engine.random, "fire", &box->centre, -1);
        }
        physics::updateBounds(world);
        // Two hundred rocks that burn for as long as the run lasts.
        for (int i = 0; i < rocks; ++i) {
            render::Debris* rock =
                render::AddDebris(engine.effects, 5 * i, 100, i % 7 - 3, -10, core::effectImageBase + 3);
            render::AddBuff(engine.effects, engine.random, "fire", &rock->p, -1);
        }
        splasher = testing_support::makeLoneParticle(world, 640, 610);
        world.waterContacts.push_back({splasher, water});
        render::setWeather(engine.weather, "storm");
        topUpWeather();
    }

    // Keeps the storm at 2 000 particles anywhere in the weather area, each with its 8-point trail.
    void topUpWeather() {
        const render::WorldRect area = render::weatherArea(engine.camera, 0, 0, 0);
        while (engine.weather.particles.size() < weatherParticles) {
            const double x = area.minx + 1 + engine.random.next(static_cast<int>(area.maxx - area.minx) - 2);
            const double y = area.miny + 1 + engine.random.next(static_cast<int>(area.maxy - area.miny) - 2);
            render::WeatherParticle& w =
                render::addWeatherParticle(engine.weather, x, y, 4, 10, core::effectImageBase + 10);
            w.name = "storm";
            w.a = {0.1, 0.1};
            render::AddTrail(engine.effects, &w.p, 8, 2, core::effectImageBase + 12);
        }
    }

    // What a frame's step would leave behind: three hard contacts and one particle splashing in.
    void stepLeftovers() {
        physics::World& world = engine.world;
        world.contactCount = 0;
        for (int i = 1; i <= 3; ++i) {
            physics::Contact& c = world.contacts[++world.contactCount];
            c.particle = world.entities[i].particles[0];
            c.speed = 9;
            c.normalSpeed = 50;
        }
        splasher->oldp = {splasher->p.x, 590};
    }

    void frame() {
        topUpWeather();
        stepLeftovers();
        render::effectsUpdate(engine.effects, engine.random);
        render::weatherUpdate(engine.weather, engine.effects, engine.random, engine.world, engine.camera, 0,
                              0, 0);
        render::worldReactions(engine, 0, 0, 0);
    }

    testing_support::RecordingPlatform screen;
    Engine engine;
    physics::WaterSpace* water = nullptr;
    physics::Particle* splasher = nullptr;
};

// Effects update, weather update and world reactions of one storm frame (topping the storm up included).
void BM_StormFrame(benchmark::State& state) {
    auto scene = std::make_unique<StormScene>();
    for (int i = 0; i < 100; ++i) scene->frame(); // let the strip and the effect lists fill
    for (auto _ : state) {
        scene->frame();
        benchmark::ClobberMemory();
    }
    state.counters["weather"] = static_cast<double>(scene->engine.weather.particles.size());
    state.counters["buffs"] = static_cast<double>(scene->engine.effects.buffs.size());
    state.counters["particles"] = static_cast<double>(scene->engine.effects.particles.size());
    state.counters["debris"] = scene->engine.effects.debrisCount;
}
BENCHMARK(BM_StormFrame)->Unit(benchmark::kMicrosecond);

// The same frame with the effect layers drawn to a platform that only counts the calls.
void BM_StormFrameWithDrawing(benchmark::State& state) {
    auto scene = std::make_unique<StormScene>();
    for (int i = 0; i < 100; ++i) scene->frame();
    const render::FrameView view = render::frameView(scene->engine.camera, 0, 0, 0);
    for (auto _ : state) {
        scene->frame();
        render::drawTrails(scene->screen, scene->engine.effects, view);
        render::drawEffectParticles(scene->screen, scene->engine.effects, view);
        render::drawWeatherParticles(scene->screen, scene->engine.weather, view);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StormFrameWithDrawing)->Unit(benchmark::kMicrosecond);

} // namespace
