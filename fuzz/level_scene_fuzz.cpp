// Fuzzes what a loaded level does on screen: any level file is loaded and then run for a few frames of
// effects, weather, drawing, stepping and world reactions, with the drawing recorded but not rasterised.
// Whatever the file holds (huge or odd coordinates, degenerate walls, strange types), nothing may crash.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/engine.h"
#include "engine/gui/windows.h"
#include "engine/level/level_reader.h"
#include "engine/render/effects.h"
#include "engine/render/weather.h"
#include "tests/support/fuzz_scratch.h"
#include "tests/support/recording_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = testing_support::fuzzScratchFile("scene.lvl");
    testing_support::writeFuzzInput(path, data, size);

    // One engine for the run, its effects, weather and windows emptied before every input (the load
    // clears the rest), so no input depends on the ones before it. Every image slot the drawing uses has a
    // size, as if the game's pictures were loaded.
    static testing_support::RecordingPlatform screen(640, 480);
    static const std::unique_ptr<Engine> engine = [] {
        screen.recording = false;
        for (int slot = 0; slot < 200; ++slot) screen.setImageSize(slot, 32, 32);
        auto made = std::make_unique<Engine>(screen);
        made->camera.width = 640;
        made->camera.height = 480;
        made->switches.showConstraints = true;
        made->switches.showParticles = true;
        made->switches.showTriggers = true;
        return made;
    }();
    engine->random.seed(1);
    engine->camera.x = engine->camera.y = engine->camera.zoom = 0;
    engine->markerAngle = 0;
    engine->effects = render::Effects{};
    engine->weather = render::Weather{};
    render::setWeather(engine->weather, "storm");
    gui::removeAllWindows(engine->gui);
    engine->gui.messages.clear();
    EngineLevelHost host(*engine);
    level::LevelContext context = levelContext(*engine, host);
    if (!level::LoadLevel(context, path)) return 0;
    for (int frame = 0; frame < 3; ++frame) sceneFrame(*engine, 60);
    return 0;
}
