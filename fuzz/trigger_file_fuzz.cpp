// Fuzzes the trigger file reader: arbitrary files appended to a level's script.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/level/level_reader.h"
#include "tests/support/test_level_host.h"

namespace {

std::filesystem::path scratchFolder;

void removeScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder, ignored);
}

// A file of the scratch folder, by its full path: the working folder stays where libFuzzer was started,
// since its corpus folders and crash files are named relative to it.
std::string scratchFile(const char* name) {
    return (scratchFolder / name).string();
}

testing_support::TestLevel& fuzzLevel() {
    static const auto instance = std::make_unique<testing_support::TestLevel>();
    return *instance;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/softbound-trigger-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    scratchFolder = pattern;
    std::atexit(removeScratchFolder);
    fuzzLevel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = scratchFile("triggers.trg");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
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
