// Timings of the simulation step on settled piles of boxes, and of the broad phase alone.
//
// Scenes, boxes of 20 x 20 settled in a walled pit. 2 500 braced boxes would fill the particle table
// (10 000) but need 15 000 constraints, past the constraint table's 10 000; boxes of four sides alone
// fold flat under the pile. So the pile of (a) is measured at what fits: (a1) the 1 666 braced boxes
// that fit the constraint table, (a2) 2 000 boxes braced by one diagonal (8 000 particles, 10 000
// constraints). (b) 500 braced boxes. (d) the broad phase alone over 2 500 boxes packed in a grid. (e) the
// separating-axis test alone over the pairs of the settled 500, their bodies held still. (f) the settled
// 500's serial fast step stage by stage, each stage's time per frame in the counters.
// Every scene runs with the fast methods (argument 0) and with the plain walks they are checked
// against (argument 1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/physics/broad_phase.h"
#include "engine/physics/portals.h"
#include "engine/physics/separating_axes.h"
#include "engine/physics/step.h"
#include "engine/physics/step_scratch.h"
#include "engine/physics/walls_and_water.h"
#include "tests/support/physics_scenes.h"
#include "tests/support/world_hash.h"

namespace {

using physics::Method;
using physics::World;
using testing_support::Bracing;

constexpr int settleFrames = 300;

// One settled world per scene, built on first use and then stepped on by every iteration.
World& settledWorld(int boxes, Bracing bracing, int columns, int frames = settleFrames) {
    static std::map<std::tuple<int, Bracing, int, int>, std::unique_ptr<World>> worlds;
    std::unique_ptr<World>& world = worlds[{boxes, bracing, columns, frames}];
    if (!world) {
        world = std::make_unique<World>();
        testing_support::makeSettledBoxes(*world, boxes, 20, columns, frames, bracing);
    }
    return *world;
}

void reportCounts(benchmark::State& state, const World& world) {
    state.counters["particles"] = world.particleCount;
    state.counters["constraints"] = world.constraintCount;
    state.counters["contacts"] = world.contactCount;
}

void stepScene(benchmark::State& state, int boxes, Bracing bracing, int columns) {
    World& world = settledWorld(boxes, bracing, columns);
    const Method method = state.range(0) == 0 ? Method::Fast : Method::Reference;
    for (auto _ : state) physics::step(world, method);
    reportCounts(state, world);
}

// (a1) the most braced boxes the constraint table holds.
void BM_StepA1_1666BracedBoxes(benchmark::State& state) {
    stepScene(state, 1666, Bracing::Braced, 100);
}
// (a2) 2 000 boxes with one diagonal brace each: the constraint table full.
void BM_StepA2_2000OneDiagonalBoxes(benchmark::State& state) {
    stepScene(state, 2000, Bracing::OneDiagonal, 100);
}
// (b) 500 braced boxes.
void BM_StepB_500BracedBoxes(benchmark::State& state) {
    stepScene(state, 500, Bracing::Braced, 50);
}

// (d) the broad phase alone over 2 500 boxes packed 1 apart in a grid of 100 x 25, as a settled pile
// lies; the broad phase reads only the bounding boxes.
void BM_BroadPhaseD_2500Bodies(benchmark::State& state) {
    World& world = settledWorld(2500, Bracing::SidesOnly, 100, 0);
    physics::updateBounds(world);
    const Method method = state.range(0) == 0 ? Method::Fast : Method::Reference;
    for (auto _ : state) physics::broadPhase(world, method);
    state.counters["pairs"] = static_cast<double>(world.bodyPairs.size());
    world.bodyPairs.clear();
}

// (e) the separating-axis test of every pair of the settled 500 (argument 0: packed lanes, 1: the plain
// loop), the bodies left where the pile put them; the counter gives the time of one pair's test.
void BM_SeparatingAxesE_500Pile(benchmark::State& state) {
    World& world = settledWorld(500, Bracing::Braced, 50);
    physics::updateBounds(world);
    physics::broadPhase(world, Method::Fast);
    const std::vector<physics::BodyPair> pairs = world.bodyPairs;
    world.bodyPairs.clear();
    const bool packed = state.range(0) == 0;
    int64_t overlapping = 0;
    for (auto _ : state) {
        for (const physics::BodyPair& p : pairs) {
            const physics::AxisOfLeastPenetration axis = packed ? physics::leastPenetrationPacked(*p.a, *p.b)
                                                                : physics::leastPenetrationPlain(*p.a, *p.b);
            overlapping += axis.edge != nullptr;
        }
    }
    benchmark::DoNotOptimize(overlapping);
    state.counters["pairs"] = static_cast<double>(pairs.size());
    state.counters["pair_test"] =
        benchmark::Counter(static_cast<double>(pairs.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The stages of the serial fast step, in its order; the step's time is the sum of the counters. Where the
// time of a step goes, as a list, before a stage is made faster. lap(k) adds the time since the last lap to
// stage k.
template <typename Lap> void stepByStages(World& world, const Lap& lap) {
    physics::recountTables(world);
    physics::StepScratch& scratch = physics::worldStepScratch(world);
    physics::integrate(world);
    physics::portalPass(world);
    physics::ContactLog& log = scratch.log;
    log.start(world, Method::Fast);
    scratch.terms.start(world);
    const uint64_t constraintsVersion = scratch.inputs.constraintsVersion(world);
    if (constraintsVersion != scratch.constraintOrderVersion) {
        physics::planConstraints(world, scratch.constraintOrder);
        scratch.constraintOrderVersion = constraintsVersion;
    }
    lap(0);
    for (int32_t s = 1; s <= world.subSteps; ++s) {
        physics::updateBounds(world);
        lap(1);
        physics::relaxConstraints(world, scratch.constraintOrder);
        lap(2);
        physics::halfSpacePass(world, log);
        lap(3);
        if (s == 1) {
            physics::broadPhase(world, Method::Fast);
            scratch.gapAxes.clear();
            lap(4);
        }
        physics::narrowPhase(world, log, &scratch.gapAxes);
        lap(5);
        physics::frictionPass(world, scratch.terms);
        lap(6);
    }
    physics::waterPass(world);
    physics::clearBodyPairs(world);
    physics::spin(world);
    lap(7);
}

// (f) the settled 500 stage by stage, on the calling thread alone. It first checks that the stages give the
// step's world.
void BM_StagesF_500BracedBoxes(benchmark::State& state) {
    World& world = settledWorld(500, Bracing::Braced, 50);
    {
        World stepped;
        World staged;
        for (World* small : {&stepped, &staged}) testing_support::makeSettledBoxes(*small, 100, 20, 20, 60);
        for (int frame = 0; frame < 20; ++frame) {
            physics::step(stepped);
            stepByStages(staged, [](int) {});
        }
        if (testing_support::particleHash(stepped) != testing_support::particleHash(staged)) {
            state.SkipWithError("the stages no longer give the step's world");
            return;
        }
    }
    constexpr int stages = 8;
    const char* names[stages] = {"start_ms", "bounds_ms", "relax_ms",    "walls_ms",
                                 "broad_ms", "narrow_ms", "friction_ms", "end_ms"};
    double totals[stages] = {};
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        Clock::time_point last = Clock::now();
        stepByStages(world, [&](int k) {
            const Clock::time_point now = Clock::now();
            totals[k] += std::chrono::duration<double, std::milli>(now - last).count();
            last = now;
        });
    }
    const double frames = static_cast<double>(state.iterations());
    for (int k = 0; k < stages; ++k) state.counters[names[k]] = totals[k] / frames;
    reportCounts(state, world);
}

} // namespace

BENCHMARK(BM_StepA1_1666BracedBoxes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepA2_2000OneDiagonalBoxes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepB_500BracedBoxes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BroadPhaseD_2500Bodies)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StagesF_500BracedBoxes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeparatingAxesE_500Pile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
