// Renders a level file headless at its own camera into a PNG, after letting it run for a few frames, so
// a level can be looked at in a review or a README without a display.
//
//   level_renderer <run folder> <level file> <out.png> [--size WxH] [--frames N] [--weather NAME] [--camera
//   X,Y,ZOOM]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/level/level_reader.h"
#include "engine/render/weather.h"
#include "platform/headless/headless_platform.h"
#include "tools/common/png_writer.h"

namespace {

struct Options {
    std::filesystem::path runFolder, level, output;
    int width = 1280, height = 1024;
    int frames = 60;
    std::string weather = "rain"; // the weather the game starts with; levels change it by script
    bool ownCamera = false;       // --camera replaces the level's own camera line
    double cameraX = 0, cameraY = 0, zoom = 0;
};

bool parse(int argc, char** argv, Options& options) {
    if (argc < 4) return false;
    options.runFolder = std::filesystem::absolute(argv[1]);
    options.level = std::filesystem::absolute(argv[2]);
    options.output = std::filesystem::absolute(argv[3]);
    for (int i = 4; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--size") {
            if (std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height) != 2) return false;
        } else if (flag == "--camera") {
            options.ownCamera = std::sscanf(value.c_str(), "%lf,%lf,%lf", &options.cameraX, &options.cameraY,
                                            &options.zoom) == 3 &&
                                options.zoom < 1;
            if (!options.ownCamera) return false;
        } else if (flag == "--weather") {
            options.weather = value;
        } else if (flag == "--frames") {
            options.frames = std::atoi(value.c_str());
        } else {
            return false;
        }
    }
    return options.width > 0 && options.height > 0 && options.width <= 8192 && options.height <= 8192 &&
           options.frames >= 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: level_renderer <run folder> <level file> <out.png> [--size WxH] "
                             "[--frames N] [--weather NAME] [--camera X,Y,ZOOM]\n");
        return 2;
    }
    // The images load from the run folder, as the programs load them.
    std::filesystem::current_path(options.runFolder);
    platform::HeadlessPlatform screen;
    if (!screen.initSprites() ||
        !screen.openScreen({options.width, options.height, true, "level renderer"})) {
        std::fprintf(stderr, "could not open the headless screen\n");
        return 1;
    }
    Engine engine(screen);
    engine.camera.width = options.width;
    engine.camera.height = options.height;
    render::loadAllImages(screen, engine.images, options.width, options.height);
    EngineLevelHost host(engine);
    level::LevelContext context = levelContext(engine, host);
    if (!level::LoadLevel(context, options.level.string())) {
        std::fprintf(stderr, "could not open %s\n", options.level.string().c_str());
        return 1;
    }
    engine.currentLevel = options.level.filename().string();
    render::setWeather(engine.weather, options.weather);
    if (options.ownCamera) {
        engine.camera.x = options.cameraX;
        engine.camera.y = options.cameraY;
        engine.camera.zoom = options.zoom;
    }

    // The world runs as in play, without players or triggers; the last frame drawn is the picture.
    for (int i = 0; i <= options.frames; ++i) sceneFrame(engine, 60);

    std::vector<uint8_t> rgb(static_cast<size_t>(options.width) * options.height * 3);
    for (int y = 0; y < options.height; ++y)
        for (int x = 0; x < options.width; ++x) {
            const platform::Colour c = screen.pixel(x, y);
            uint8_t* p = &rgb[(static_cast<size_t>(y) * options.width + x) * 3];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    if (!tools::writePng(options.output.string(), options.width, options.height, rgb.data())) {
        std::fprintf(stderr, "could not write %s\n", options.output.string().c_str());
        return 1;
    }
    std::printf("%s\n", options.output.string().c_str());
    return 0;
}
