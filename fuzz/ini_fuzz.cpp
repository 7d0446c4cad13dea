// Fuzzes the readers of settings.ini, keys.ini and level.ini with arbitrary files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/level/progression.h"
#include "game/key_bindings.h"
#include "game/settings.h"
#include "platform/files.h"
#include "tests/support/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = testing_support::fuzzScratchFile("input.ini");
    testing_support::writeFuzzInput(path, data, size);

    // settings.ini: whatever it says, validation leaves a size the display offers.
    const std::vector<platform::DisplayMode> modes = {{640, 480, 32, 60}, {1280, 1024, 32, 60}};
    game::ScreenSettings settings;
    if (!game::readScreenSettings(path, settings)) std::abort();
    game::validateScreenSize(settings, modes);
    if (!((settings.width == 640 && settings.height == 480) ||
          (settings.width == 1280 && settings.height == 1024)))
        std::abort();
    if (game::settingsFileText(settings, modes).find("ScreenModes:\r\n") == std::string::npos) std::abort();

    // keys.ini: every stored name is lower case and not empty.
    players::KeyBindings bindings;
    game::loadBindings(path, bindings);
    for (const auto& [name, code] : bindings.map) {
        if (name.empty()) std::abort();
        for (char c : name)
            if (c >= 'A' && c <= 'Z') std::abort();
    }
    (void)game::bindingsFileText(bindings);

    // level.ini: a level name is never longer than a line.
    std::string current = "levels\\new.lvl";
    if (!level::readLevelIni(path, current)) std::abort();
    if (current.size() > platform::TextFile::maxLine) std::abort();
    return 0;
}
