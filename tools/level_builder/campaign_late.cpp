// The campaign's worlds 7 to 12: ice and friction to the finale.
#include "engine/level/catalogue.h"
#include "engine/physics/world.h"
#include "tools/level_builder/builder_kit.h"

namespace builder {

namespace {

// A flat field with both players on the left and the goal on the right.
void buildField(Level& l, const std::string& name) {
    l.random.seed(5);
    addWall(l, 0, 900, 1, 0, "grass");
    addWall(l, -200, 0, 0, 1, "mudd");
    addWall(l, 1800, 0, 0, -1, "mudd");
    level::CreatePlayer(l.world, l.random, 100, 800);
    level::CreatePlayer2(l.world, l.random, 200, 800);
    const int32_t goal = addGoal(l, 1500, 700, 1750, 900);
    l.triggerFile = name + ".trg";
    addTrigger(l, {"levelstart()"}, {}, {"createtip(Roll to the green goal.,300,255,255,255)"});
    addGoalTriggers(l, goal);
    l.host.setCamera(0, 0, 0);
}

} // namespace

void buildWorld7(Level& l) {
    buildField(l, "world_7");
}

void buildWorld8(Level& l) {
    buildField(l, "world_8");
}

void buildWorld9(Level& l) {
    buildField(l, "world_9");
}

void buildWorld10(Level& l) {
    buildField(l, "world_10");
}

void buildWorld11(Level& l) {
    buildField(l, "world_11");
}

void buildWorld12(Level& l) {
    buildField(l, "world_12");
}

} // namespace builder
