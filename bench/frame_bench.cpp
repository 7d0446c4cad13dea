// Drawing one frame of a crowded level: the engine's own work against a platform that only counts the
// calls, and the whole headless frame with SDL's software rasterising.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/render/frame.h"
#include "platform/headless/headless_platform.h"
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

} // namespace
