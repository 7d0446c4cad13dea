// Drawing one frame of a crowded level: the engine's own work against a platform that only counts the
// calls, and the whole headless frame with SDL's software rasterising.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/level/catalogue.h"
#include "engine/physics/step.h"
#include "engine/render/frame.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/player_scene.h"
#include "tests/support/recording_platform.h"
#include "tests/support/render_scenes.h"

namespace {

constexpr int bodies = 2500;
constexpr int lights = 20;
constexpr int effectParticles = 1000;

void BM_FrameDrawCalls(benchmark::State& state) {
    testing_support::RecordingPlatform platform(1280, 1024);
    platform.recording = false;
    Engine engine(platform);
    testing_support::buildCrowdedScene(engine, bodies, lights, effectParticles);
    for (auto _ : state) {
        platform.callCount = 0;
        render::drawFrame(engine, 0, 0, engine.camera.zoom, 60);
    }
    state.counters["entities"] = engine.world.entityCount;
    state.counters["lights"] = static_cast<double>(engine.objects.lights.size());
    state.counters["effects"] = static_cast<double>(engine.effects.particles.size());
    state.counters["calls"] = static_cast<double>(platform.callCount);
}
BENCHMARK(BM_FrameDrawCalls)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrame(benchmark::State& state) {
    // The images come from the run folder the build assembles.
    platform::HeadlessPlatform platform;
    platform.initSprites();
    platform.openScreen({1280, 1024, true, "bench"});
    Engine engine(platform);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(SOFTBOUND_RUN_DIR);
    render::loadAllImages(platform, engine.images, 1280, 1024);
    std::filesystem::current_path(previous);
    testing_support::buildCrowdedScene(engine, bodies, lights, effectParticles);
    for (auto _ : state) render::drawFrame(engine, 0, 0, engine.camera.zoom, 60);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond);

// Both players' controllers and input updates in a level of 1 600 braced boxes (nearly a full constraint
// table to walk for the stiffness), with roll, jump and grab held: the players' share of a play frame.
void BM_PlayersUpdate(benchmark::State& state) {
    testing_support::PlayerScene scene(3000);
    for (int i = 0; i < 1600; ++i) {
        const double x = 200 + (i % 50) * 60, y = 100 + (i / 50) * 55;
        level::CreateBox(scene.engine.world, scene.engine.random, x, y, x + 40, y + 40, 1, 1.0f, 1.0f,
                         level::braced);
    }
    scene.addPlayers(100, 2900, 300, 2900);
    physics::step(scene.engine.world);
    namespace key = platform::key;
    for (int code : {key::Right, key::Up, key::RightShift, key::D, key::W, key::E}) scene.hold(code);
    for (auto _ : state) scene.playersOnly();
    if (scene.engine.playersFound != 2) state.SkipWithError("the players were not found");
    state.counters["constraints"] = scene.engine.world.constraintCount;
}
BENCHMARK(BM_PlayersUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
