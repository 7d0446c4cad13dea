// Fuzzes what a loaded level does on screen: any level file is loaded and then run for a few frames of
// effects, weather, drawing, stepping and world reactions, with the drawing recorded but not rasterised.
// Whatever the file holds (huge or odd coordinates, degenerate walls, strange types), nothing may crash.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/engine.h"
#include "engine/level/level_reader.h"
#include "engine/render/weather.h"
#include "tests/support/fuzz_scratch.h"
#include "tests/support/recording_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = testing_support::fuzzScratchFile("scene.lvl");
    testing_support::writeFuzzInput(path, data, size);

    // A fresh engine per input, so no input depends on the ones before it; images of every slot the
    // drawing uses get a size, as if the game's pictures were loaded.
    testing_support::RecordingPlatform screen(640, 480);
    screen.recording = false;
    for (int slot = 0; slot < 200; ++slot) screen.setImageSize(slot, 32, 32);
    auto engine = std::make_unique<Engine>(screen);
    engine->camera.width = 640;
    engine->camera.height = 480;
    render::setWeather(engine->weather, "storm");
    engine->switches.showConstraints = true;
    engine->switches.showParticles = true;
    engine->switches.showTriggers = true;
    EngineLevelHost host(*engine);
    level::LevelContext context = levelContext(*engine, host);
    if (!level::LoadLevel(context, path)) return 0;
    for (int frame = 0; frame < 3; ++frame) sceneFrame(*engine, 60);
    return 0;
}
