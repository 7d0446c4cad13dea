// Saving and loading a level whose particle, constraint and entity tables are full.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/level/level_reader.h"
#include "engine/level/level_writer.h"
#include "tests/support/test_level_host.h"

namespace {

using testing_support::TestLevel;

// A folder of this process for the level files, removed at exit.
class BenchFolder {
  public:
    // The process id in the name keeps two runs at the same time from writing to, or removing,
    // each other's files.
    BenchFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("softbound-level-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    // Taking the error code keeps a failed removal from throwing, which inside a destructor would
    // end the program.
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

BenchFolder& folder() {
    // Built on the first call, so the folder appears on disk only once a benchmark asks for it;
    // the static's destructor removes it at normal exit.
    static BenchFolder instance;
    return instance;
}

// 2 500 bodies of four particles and four edges: 10 000 particles, 10 000 constraints, 2 500 entities,
// at positions that are not whole numbers and with a velocity, plus a small script.
std::unique_ptr<TestLevel> fullLevel() {
    auto level = std::make_unique<TestLevel>();
    physics::World& world = level->world;
    for (int i = 0; i < 2500; ++i) {
        // Fifty bodies to a row: i = 51 gives column 1, row 1, so x = 60.25 and y = 60.75. The
        // last row's lower corners reach 49 * 60.75 + 50 = 3026.75, short of the half space at
        // 4000.
        const double x = (i % 50) * 60.25, y = (i / 50) * 60.75;
        physics::Entity* body = physics::addEntity(world, 1.0f, 0.5f);
        body->type = i % 2 ? "box" : "quad";
        physics::Particle* corners[4] = {physics::addParticle(world, body, x, y),
                                         physics::addParticle(world, body, x + 50.5, y),
                                         physics::addParticle(world, body, x + 50.5, y + 50),
                                         physics::addParticle(world, body, x, y + 50)};
        // The velocity is the difference p - oldp, here (0.3, -1.7): a corner at (0, 0) gets oldp
        // (-0.3, 1.7).
        for (physics::Particle* q : corners) q->oldp = q->p - core::Vec2{0.3, -1.7};
        for (int k = 0; k < 4; ++k)
            physics::addConstraint(world, body, corners[k], corners[(k + 1) % 4], 1.0f);
    }
    physics::addHalfSpace(world, 0, 4000, 1.0f, 0.0f)->type = "grass";
    for (int t = 0; t < 20; ++t) {
        script::NewTrigger(level->script);
        script::AddEvent(level->script, "timer(1,50)");
        script::AddAction(level->script, "createtip(hello,10,10,0,0)");
    }
    return level;
}

void SaveFullLevel(benchmark::State& state) {
    const std::unique_ptr<TestLevel> level = fullLevel();
    const std::string path = folder().file("save.lvl");
    for (auto _ : state) {
        const bool saved = level::SaveLevel(level->world, level->objects, level->script, level->host, path);
        if (!saved) state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(SaveFullLevel)->Unit(benchmark::kMillisecond);

void LoadFullLevel(benchmark::State& state) {
    const std::string path = folder().file("load.lvl");
    {
        const std::unique_ptr<TestLevel> level = fullLevel();
        level::SaveLevel(level->world, level->objects, level->script, level->host, path);
    }
    // One target takes every load, so from the second iteration on it is already full. The exact
    // counts checked after the loop hold only if a load replaces the old contents instead of
    // adding to them.
    const auto target = std::make_unique<TestLevel>();
    for (auto _ : state) {
        if (!level::LoadLevel(target->context, path)) state.SkipWithError("load failed");
    }
    if (target->world.particleCount != physics::World::tableCapacity ||
        target->world.constraintCount != physics::World::tableCapacity || target->world.entityCount != 2500)
        state.SkipWithError("the loaded world is not full");
}
BENCHMARK(LoadFullLevel)->Unit(benchmark::kMillisecond);

// A delete saves the whole level, marks one body's lines and loads it back.
void DeleteFromFullLevel(benchmark::State& state) {
    // The delete is given no path, so the working folder is switched for any file it names
    // relatively, and put back at the end because the whole process shares it.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder().file(""));
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration needs a fresh level: on a reused one the second delete would leave 2498
        // bodies and fail the check for 2499.
        std::unique_ptr<TestLevel> level = fullLevel();
        state.ResumeTiming();
        const bool deleted = level::DeleteEntityByRewrite(level->context, level->world.entities[1]) &&
                             level->world.entityCount == 2499;
        state.PauseTiming(); // the level's release is not part of the delete
        // Left to its scope, the level would be freed at the end of the iteration, after the timer
        // has resumed.
        level.reset();
        if (!deleted) state.SkipWithError("delete failed");
        state.ResumeTiming();
    }
    std::filesystem::current_path(previous);
}
BENCHMARK(DeleteFromFullLevel)->Unit(benchmark::kMillisecond);

} // namespace
