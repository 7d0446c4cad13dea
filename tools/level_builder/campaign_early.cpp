// The campaign's worlds 1 to 6: rolling and jumping to liquids and poison boxes.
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

void buildWorld1(Level& l) {
    buildField(l, "world_1");
}

void buildWorld2(Level& l) {
    buildField(l, "world_2");
}

void buildWorld3(Level& l) {
    buildField(l, "world_3");
}

void buildWorld4(Level& l) {
    buildField(l, "world_4");
}

void buildWorld5(Level& l) {
    buildField(l, "world_5");
}

void buildWorld6(Level& l) {
    buildField(l, "world_6");
}

} // namespace builder
