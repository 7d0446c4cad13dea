// The settled box piles stepped by Softbound and by Box2D side by side in one run, with the ratio.
//
// Both get the same scene: boxes of 20 x 20 px in rows of 100 (1 666 boxes) or 50 (500 boxes), 1 px
// apart, in a pit just wide enough, settled for 300 frames. Box2D sees 1 px as 0.05 m (a box is 1 m),
// y upwards, the gravity of the step (0.25 px per frame² at 60 frames a second, 45 m/s²), 60 Hz, 8
// velocity and 3 position iterations, sleeping off, friction 0.5. Each iteration times one Softbound
// step and one Box2D step, so that both see the same load on the machine; the counters give both times
// and softbound_ms / box2d_ms as "ratio". Softbound runs with the world's default thread count
// (SOFTBOUND_THREADS or the machine's cores), sharing out as the game does or at every step.
//
// How fast threads can share work depends on how far apart the cores are: on a virtual machine the host
// may move its processors between placements where passing a cache line from one thread to another
// costs two or three times as much. The counters "round_trip_ns" and "round_trip_after_ns" give the
// time of one such pass and back, measured before and after the run, to read the shared figures by.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <thread>

#include "engine/physics/step.h"
#include "engine/physics/workers.h"
#include "tests/support/physics_scenes.h"

namespace {

constexpr int settleFrames = 300;
constexpr double size = 20.0;
constexpr double gap = 1.0;
constexpr float metresPerPixel = 0.05f;
constexpr float frameRate = 60.0f;
// 0.25 px a frame², as the step's gravity (1.0) times its time step squared (0.25) gives it.
constexpr float gravity = 0.25f * frameRate * frameRate * metresPerPixel;

// The pile of makeSettledBoxes built in Box2D: a floor at y = 0 and walls at x = 0 and at the right.
std::unique_ptr<b2World> box2dPile(int count, int columns) {
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, -gravity));
    world->SetAllowSleeping(false);
    const float right = static_cast<float>(columns * (size + gap) + gap) * metresPerPixel;
    const float thick = 10.0f;
    b2BodyDef pitDef;
    b2Body* pit = world->CreateBody(&pitDef);
    b2PolygonShape floor;
    floor.SetAsBox(right / 2 + 2 * thick, thick, b2Vec2(right / 2, -thick), 0.0f);
    pit->CreateFixture(&floor, 0.0f);
    b2PolygonShape left;
    left.SetAsBox(thick, 100.0f, b2Vec2(-thick, 100.0f), 0.0f);
    pit->CreateFixture(&left, 0.0f);
    b2PolygonShape rightWall;
    rightWall.SetAsBox(thick, 100.0f, b2Vec2(right + thick, 100.0f), 0.0f);
    pit->CreateFixture(&rightWall, 0.0f);

    const float half = static_cast<float>(size / 2) * metresPerPixel;
    b2PolygonShape square;
    square.SetAsBox(half, half);
    b2FixtureDef fixture;
    fixture.shape = &square;
    fixture.density = 1.0f;
    fixture.friction = 0.5f;
    for (int k = 0; k < count; ++k) {
        const int row = k / columns;
        const int column = k % columns;
        const double x1 = gap + column * (size + gap);
        const double y2 = -gap - row * (size + gap); // screen y of the box's bottom
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(static_cast<float>(x1 + size / 2) * metresPerPixel,
                         static_cast<float>(-(y2 - size / 2)) * metresPerPixel);
        world->CreateBody(&def)->CreateFixture(&fixture);
    }
    for (int frame = 0; frame < settleFrames; ++frame) world->Step(1.0f / frameRate, 8, 3);
    return world;
}

// The processor time of the whole program (every thread), in milliseconds.
double processMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The time in nanoseconds for one thread to hand a cache line to another and get it back, each waiting as
// the step's lanes wait for each other's progress: the median of a few rounds of many hand-overs, which a
// single slow moment does not move.
double lineRoundTripNanoseconds() {
    constexpr int32_t handOvers = 20000;
    constexpr int rounds = 5;
    double times[rounds];
    for (double& time : times) {
        alignas(64) std::atomic<int32_t> turn{0};
        std::thread other([&turn] {
            for (int32_t i = 0; i < handOvers; ++i) {
                physics::waitAtLeast(turn, 2 * i + 1);
                turn.store(2 * i + 2, std::memory_order_release);
            }
        });
        const auto start = std::chrono::steady_clock::now();
        for (int32_t i = 0; i < handOvers; ++i) {
            turn.store(2 * i + 1, std::memory_order_release);
            physics::waitAtLeast(turn, 2 * i + 2);
        }
        time = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
               handOvers;
        other.join();
    }
    std::sort(times, times + rounds);
    return times[rounds / 2];
}

// The benchmark's argument: 0 lets the step share out over the threads when that measures faster (as the
// game does), 1 shares out at every step (the threaded passes alone).
void comparePiles(benchmark::State& state, int count, int columns) {
    physics::World world;
    world.sharing = state.range(0) == 1 ? physics::Sharing::Always : physics::Sharing::WhenFaster;
    testing_support::makeSettledBoxes(world, count, size, columns, settleFrames);
    const std::unique_ptr<b2World> other = box2dPile(count, columns);
    double softbound = 0;
    double box2d = 0;
    double softboundCpu = 0;
    double box2dCpu = 0;
    using Clock = std::chrono::steady_clock;
    state.counters["round_trip_ns"] = lineRoundTripNanoseconds();
    for (auto _ : state) {
        const double cpuStart = processMilliseconds();
        const auto start = Clock::now();
        physics::step(world);
        const auto middle = Clock::now();
        const double cpuMiddle = processMilliseconds();
        other->Step(1.0f / frameRate, 8, 3);
        const auto end = Clock::now();
        const double cpuEnd = processMilliseconds();
        softbound += std::chrono::duration<double, std::milli>(middle - start).count();
        box2d += std::chrono::duration<double, std::milli>(end - middle).count();
        softboundCpu += cpuMiddle - cpuStart;
        box2dCpu += cpuEnd - cpuMiddle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["softbound_ms"] = softbound / n;
    state.counters["box2d_ms"] = box2d / n;
    state.counters["ratio"] = box2d > 0 ? softbound / box2d : 0.0;
    // Processor time, which the other programs on a busy machine disturb less than the clock on the wall
    // (Softbound's counts every thread of it).
    state.counters["softbound_cpu_ms"] = softboundCpu / n;
    state.counters["box2d_cpu_ms"] = box2dCpu / n;
    state.counters["cpu_ratio"] = box2dCpu > 0 ? softboundCpu / box2dCpu : 0.0;
    state.counters["threads"] = world.threads;
    state.counters["round_trip_after_ns"] = lineRoundTripNanoseconds();
}

void BM_ComparePile1666(benchmark::State& state) {
    comparePiles(state, 1666, 100);
}
void BM_ComparePile500(benchmark::State& state) {
    comparePiles(state, 500, 50);
}

} // namespace

BENCHMARK(BM_ComparePile1666)
    ->ArgName("always_shared")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComparePile500)
    ->ArgName("always_shared")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
