// Fuzzes the trigger file reader: arbitrary files appended to a level's script.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/level/level_reader.h"
#include "tests/support/fuzz_scratch.h"
#include "tests/support/test_level_host.h"

namespace {

testing_support::TestLevel& fuzzLevel() {
    static const auto instance = std::make_unique<testing_support::TestLevel>();
    return *instance;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzLevel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = testing_support::fuzzScratchFile("triggers.trg");
    testing_support::writeFuzzInput(path, data, size);
    testing_support::TestLevel& state = fuzzLevel();
    // Every run starts from an empty script, as a level load would leave it.
    script::clearScript(state.script);
    state.host = testing_support::TestLevelHost{};
    level::LoadTriggerFile(state.context, path);

    if (!state.host.messages.empty()) std::abort(); // the file is there: it must be read
    if (state.script.triggers.size() > static_cast<size_t>(level::maxLoadedListRecords)) std::abort();
    for (const script::Trigger& trigger : state.script.triggers) {
        // Slots fill from the first on: no command after an empty slot.
        for (size_t i = 2; i < trigger.actions.size(); ++i)
            if (trigger.actions[i - 1].empty() && !trigger.actions[i].empty()) std::abort();
    }
    return 0;
}
