// What every level builder shares: the level being built (its world, objects, script and camera), the
// helpers that add walls, water, goals and triggers, and the builders of each shipped level.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/level/level_host.h"
#include "engine/level/objects.h"
#include "engine/physics/world.h"
#include "engine/script/model.h"

namespace builder {

// The builder shows nothing and saves the camera each level asks for.
class BuilderHost : public level::LevelHost {
  public:
    double x = 0, y = 0, zoom = 0;
    void levelCleared() override {}
    void messageBox(const std::string& title, const std::string& text) override {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    }
    void addMessage(const std::string& text, uint8_t, uint8_t, uint8_t) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    void setCamera(int32_t cx, int32_t cy, float z) override {
        x = cx;
        y = cy;
        zoom = z;
    }
    void camera(double& cx, double& cy, double& z) const override {
        cx = x;
        cy = y;
        z = zoom;
    }
};

struct Level {
    physics::World world;
    level::Objects objects;
    script::Script script;
    core::Random random;
    BuilderHost host;
    // A trigger file written beside the level and loaded by it: its name, and its lines.
    std::string triggerFile;
    std::vector<std::string> triggerLines;
};

/// One trigger of a trigger file: its events, its conditions (with their type when not "or") and actions.
void addTrigger(Level& l, const std::vector<std::string>& events, const std::vector<std::string>& conditions,
                const std::vector<std::string>& actions, const std::string& type = "or");

/// A water space whose surface runs through (x, y) along (vx, vy), with its surface strip.
void addWater(Level& l, int32_t x, int32_t y, float vx, float vy, const char* colour);

/// A half-space through (x, y) with normal (vx, vy) and the given colour word.
void addWall(Level& l, int32_t x, int32_t y, float vx, float vy, const char* colour);

/// The goal: a green region with a green light over it and a marker arrow pointing down at it. Its id.
int32_t addGoal(Level& l, int32_t minx, int32_t miny, int32_t maxx, int32_t maxy);

/// The triggers that remember the level as the one to resume (level.ini) and start the next world once both
/// players' centres are inside region `goal`.
void addGoalTriggers(Level& l, int32_t goal);

/// Whether a trigger file line reads back as written: the reader's first keyword in it is its own kind,
/// and its command ends where it should (a text with a comma, a bracket, or a word such as "Light" or
/// "event" that the reader tests before the line's own keyword, does not).
bool readsBack(const std::string& line);

/// Writes lines with the level files' line ends; false on failure.
bool writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// The shipped levels: the first level, the art gallery and the script demonstration.
void buildNew(Level& l);
void buildGallery(Level& l);
void buildDemo1(Level& l);

// The campaign, in teaching order.
void buildWorld1(Level& l);
void buildWorld2(Level& l);
void buildWorld3(Level& l);
void buildWorld4(Level& l);
void buildWorld5(Level& l);
void buildWorld6(Level& l);
void buildWorld7(Level& l);
void buildWorld8(Level& l);
void buildWorld9(Level& l);
void buildWorld10(Level& l);
void buildWorld11(Level& l);
void buildWorld12(Level& l);
// The epilogue after the last world: no goal, a field to play in.
void buildWorld13(Level& l);

} // namespace builder
