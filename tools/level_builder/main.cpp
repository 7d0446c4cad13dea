// Builds the shipped levels from code: each level is a function that calls the object constructors, and
// the level writer saves it (and its trigger file) into the given folder.
//
//   level_builder <levels folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/level/level_writer.h"
#include "tools/level_builder/builder_kit.h"

namespace {

struct Builder {
    const char* file;
    void (*build)(builder::Level&);
};

constexpr Builder builders[] = {
    {"new.lvl", builder::buildNew},          {"gallery.lvl", builder::buildGallery},
    {"demo_1.lvl", builder::buildDemo1},     {"world_1.lvl", builder::buildWorld1},
    {"world_2.lvl", builder::buildWorld2},   {"world_3.lvl", builder::buildWorld3},
    {"world_4.lvl", builder::buildWorld4},   {"world_5.lvl", builder::buildWorld5},
    {"world_6.lvl", builder::buildWorld6},   {"world_7.lvl", builder::buildWorld7},
    {"world_8.lvl", builder::buildWorld8},   {"world_9.lvl", builder::buildWorld9},
    {"world_10.lvl", builder::buildWorld10}, {"world_11.lvl", builder::buildWorld11},
    {"world_12.lvl", builder::buildWorld12}, {"world_13.lvl", builder::buildWorld13}};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: level_builder <levels folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const Builder& builder : builders) {
        builder::Level level;
        builder.build(level);
        const std::string path = (folder / builder.file).string();
        if (!level::SaveLevel(level.world, level.objects, level.script, level.host, path)) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
        if (level.triggerFile.empty()) continue;
        for (const std::string& line : level.triggerLines)
            if (!builder::readsBack(line)) {
                std::fprintf(stderr, "%s: this line would not read back as written: %s\n",
                             level.triggerFile.c_str(), line.c_str());
                return 1;
            }
        // The level loads its trigger file by the path the game sees from its own folder.
        const std::filesystem::path triggers = folder / level.triggerFile;
        std::ofstream(path, std::ios::binary | std::ios::app)
            << "loadtrigger(levels\\" << level.triggerFile << ")\r\n";
        if (!builder::writeLines(triggers, level.triggerLines)) {
            std::fprintf(stderr, "could not write %s\n", triggers.string().c_str());
            return 1;
        }
        std::printf("%s\n", triggers.string().c_str());
    }
    return 0;
}
