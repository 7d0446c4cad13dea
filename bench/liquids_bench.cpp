// Liquids frame timing: 20 containers of 500 liquid particles of radius 3, with both pair walks.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/liquids.h"

namespace {

using core::Vec2;
using physics::Entity;
using physics::LiquidBox;
using physics::PairWalk;
using physics::World;

constexpr int containers = 20;
constexpr int particlesPerBox = 500;
constexpr int radius = 3;

// A still square container of the given size, its centre placed as the step would place it.
Entity* addContainer(World& world, double x, double y, double size) {
    Entity* body = physics::addEntity(world, 0.0f, 0.5f);
    body->type = "poisonbox";
    const Vec2 corners[] = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    for (const Vec2& corner : corners) physics::addParticle(world, body, corner.x, corner.y);
    body->centre = {x + size / 2, y + size / 2};
    return body;
}

// Twenty containers side by side, each with 500 particles poured at its centre, then settled.
std::unique_ptr<World> pouredWorld(double size, int settleFrames) {
    auto world = std::make_unique<World>();
    core::Random random;
    random.seed(1);
    for (int k = 0; k < containers; ++k) {
        Entity* body = addContainer(*world, k * (size + 50), 0, size);
        physics::addLiquidBox(*world, random, body, radius, "water", particlesPerBox);
    }
    for (int frame = 0; frame < settleFrames; ++frame) physics::liquidsFrame(*world);
    return world;
}

// The walk a benchmark's "grid" argument names: 0 all pairs, 1 the grid.
PairWalk walkNamed(int64_t grid) {
    return grid == 0 ? PairWalk::AllPairs : PairWalk::Grid;
}

// One liquids frame of settled liquid; the liquid keeps sloshing slightly, so every frame does work.
void BM_LiquidsFrameSettled(benchmark::State& state) {
    const auto world = pouredWorld(static_cast<double>(state.range(1)), 400);
    for (auto _ : state) {
        physics::liquidsFrame(*world, walkNamed(state.range(0)));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LiquidsFrameSettled)
    ->ArgNames({"grid", "size"})
    ->ArgsProduct({{0, 1}, {200, 100}})
    ->Unit(benchmark::kMillisecond);

// The very first frame after pouring: every particle overlaps every other, so nearly every pair repels
// and no walk can skip much. Each iteration starts again from the poured state.
void BM_LiquidsFramePoured(benchmark::State& state) {
    const auto world = pouredWorld(200, 0);
    std::vector<LiquidBox> poured(world->liquidBoxes.get() + 1, world->liquidBoxes.get() + 1 + containers);
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(poured.begin(), poured.end(), world->liquidBoxes.get() + 1);
        state.ResumeTiming();
        physics::liquidsFrame(*world, walkNamed(state.range(0)));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LiquidsFramePoured)->ArgNames({"grid"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The three stages of a frame of settled liquid in 200 x 200 containers, each timed on its own while the
// frame goes on as usual (so that the state stays that of a running game).
void BM_LiquidsStage(benchmark::State& state) {
    const auto world = pouredWorld(200, 400);
    const int64_t timed = state.range(0);
    for (auto _ : state) {
        double seconds = 0;
        for (int64_t stage = 0; stage < 3; ++stage) {
            const auto start = std::chrono::steady_clock::now();
            for (int k = 1; k <= world->liquidBoxCount; ++k) {
                LiquidBox& box = world->liquidBoxes[k];
                if (stage == 0) physics::integrate(*world, box);
                if (stage == 1) physics::keepInside(box);
                if (stage == 2) physics::repelPairs(box, walkNamed(state.range(1)));
            }
            const auto end = std::chrono::steady_clock::now();
            if (stage == timed) seconds = std::chrono::duration<double>(end - start).count();
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_LiquidsStage)
    ->ArgNames({"stage", "grid"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({2, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
