// Fuzzes the level reader with arbitrary level files, and checks that what it loads saves back stably.
//
// Each input is written to level.lvl in a folder of this process and loaded; the loaded world must be
// sound. It is then saved and loaded back three times: once strings have been through a save, saving
// what was loaded must give the same bytes again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/level/level_reader.h"
#include "engine/level/level_writer.h"
#include "tests/support/fuzz_scratch.h"
#include "tests/support/test_level_host.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

testing_support::TestLevel& fuzzLevel() {
    static const auto instance = std::make_unique<testing_support::TestLevel>();
    return *instance;
}

// Loads a file into the one level of the process as if it were the first load of a run: the portal and
// region counters, which outlive levels, start over, so that no input depends on the ones before it.
bool loadFresh(const std::string& path) {
    testing_support::TestLevel& state = fuzzLevel();
    state.world.nextPortalId = 1;
    state.world.nextRegionId = 0;
    state.host = testing_support::TestLevelHost{};
    state.random.seed(1);
    return level::LoadLevel(state.context, path);
}

bool save(const std::string& path) {
    testing_support::TestLevel& state = fuzzLevel();
    return level::SaveLevel(state.world, state.objects, state.script, state.host, path);
}

// What every load must leave: full tables whose used runs are exactly their counts, every reference set.
void checkLoadedWorld() {
    testing_support::TestLevel& state = fuzzLevel();
    physics::World& world = state.world;
    const int32_t particles = world.particleCount;
    const int32_t constraints = world.constraintCount;
    const int32_t entities = world.entityCount;
    physics::recountTables(world);
    if (world.particleCount != particles || world.constraintCount != constraints ||
        world.entityCount != entities)
        std::abort();
    for (int32_t i = 1; i <= particles; ++i)
        if (world.particles[i].id <= 0 || !world.particles[i].parent) std::abort();
    for (int32_t i = 1; i <= constraints; ++i) {
        const physics::Constraint& c = world.constraints[i];
        if (c.id <= 0 || !c.p1 || !c.p2 || !c.parent || c.p1->id == c.p2->id) std::abort();
    }
    for (int32_t k = 1; k <= world.liquidBoxCount; ++k)
        if (!world.liquidBoxes[k].parent || world.liquidBoxes[k].count > physics::maxLiquidParticles)
            std::abort();
    const size_t limit = static_cast<size_t>(level::maxLoadedListRecords);
    if (world.halfSpaces.size() > limit || world.waterSpaces.size() > limit || world.regions.size() > limit ||
        world.portals.size() > limit || state.objects.lights.size() > limit ||
        state.objects.markers.size() > limit || state.script.triggers.size() > limit)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzLevel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string input = testing_support::fuzzScratchFile("level.lvl");
    static const std::string first = testing_support::fuzzScratchFile("first.lvl");
    static const std::string second = testing_support::fuzzScratchFile("second.lvl");
    static const std::string third = testing_support::fuzzScratchFile("third.lvl");
    testing_support::writeFuzzInput(input, data, size);
    if (!loadFresh(input)) std::abort(); // the file is there: the load must open it
    checkLoadedWorld();

    // A string field of the input may hold "," or ")" where a saved line cannot keep them, so the first
    // save can read back shorter; from the second save on, saving what was loaded must give the same bytes.
    if (!save(first) || !loadFresh(first) || !save(second) || !loadFresh(second) || !save(third))
        std::abort();
    checkLoadedWorld();
    const std::string secondBytes = readFile(second);
    const std::string thirdBytes = readFile(third);
    if (secondBytes != thirdBytes) {
        // Shows the first line that differs in each save.
        const size_t at = static_cast<size_t>(
            std::mismatch(secondBytes.begin(), secondBytes.end(), thirdBytes.begin(), thirdBytes.end())
                .first -
            secondBytes.begin());
        const size_t from =
            secondBytes.rfind('\n', at) == std::string::npos ? 0 : secondBytes.rfind('\n', at) + 1;
        std::fprintf(stderr, "a loaded world did not save the same bytes twice:\n%s\n---\n%s\n",
                     secondBytes.substr(from, secondBytes.find('\r', at) - from).c_str(),
                     thirdBytes.substr(from, thirdBytes.find('\r', at) - from).c_str());
        std::abort();
    }
    return 0;
}
