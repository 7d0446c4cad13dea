// The campaign's worlds 7 to 12: ice and friction to the finale.
#include <cmath>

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

// A slab whose top face runs from (x1, y1) to (x2, y2) (left to right), t thick below it, with friction f
// and the given type.
physics::Entity* ground(Level& l, double x1, double y1, double x2, double y2, double t, float f,
                        const char* type) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    // The wall is built around its middle line: move that line half the thickness below the top face.
    const double nx = -dy / length * t / 2, ny = dx / length * t / 2;
    physics::Entity* slab = level::CreateWall(l.world, x1 + nx, y1 + ny, x2 + nx, y2 + ny, t / 2, f);
    if (slab) slab->type = type;
    return slab;
}

} // namespace

// Ice and friction: the way to the goal climbs an ice ramp, and ice gives no grip, so rolling at it from
// the start only slides back. The hill behind the start is the run-up: roll up it, then slide down (sliding
// lets go of the ground's grip as well) and the speed carries both players up the ice to the ledge.
void buildWorld7(Level& l) {
    l.random.seed(7);
    l.triggerFile = "world_7.trg";
    addWall(l, -700, 0, 0, 1, "mudd");
    addWall(l, 2200, 0, 0, -1, "mudd");
    addWall(l, 0, 900, 1, 0, "grass");
    // The hill behind the start: a plateau and a long grass slope down to the start.
    ground(l, -700, 420, -340, 420, 480, 1.0f, "wall_grass");
    ground(l, -360, 420, 360, 900, 300, 1.0f, "wall_grass");
    // The ice ramp up to the goal's ledge.
    ground(l, 900, 900, 1410, 640, 240, 0.0f, "icewall");
    ground(l, 1400, 640, 2200, 640, 260, 1.0f, "wall_bluegrass");
    level::CreatePlayer(l.world, l.random, 520, 830);
    level::CreatePlayer2(l.world, l.random, 620, 830);

    // The top of the hill is marked and lit in blue; a lantern stands by the foot of the ice.
    if (physics::Entity* top = level::CreatePin(l.world, -560, 300)) {
        level::CreateLight(l.world, l.objects, &top->centre, 500.0, 0.0, "blue", top->id);
        level::CreateMarker(l.objects, top, 0);
    }
    if (physics::Entity* ice = level::CreatePin(l.world, 1150, 600))
        level::CreateLight(l.world, l.objects, &ice->centre, 450.0, 0.0, "purple", ice->id);
    level::CreateLatern(l.world, l.objects, 2170, 585);
    level::CreateLatern(l.world, l.objects, -650, 370);

    const int32_t goal = addGoal(l, 1850, 480, 2150, 640);
    addTrigger(l, {"levelstart()"}, {},
               {"weather(snow)", "createtip(Ice gives no grip - you cannot roll up it.,400,200,230,255)",
                "createtimer(1)"});
    addTrigger(l, {"timer(1,300)"}, {},
               {"createtip(Roll up the hill behind you for a run-up...,400,255,255,255)",
                "createtip(...then hold slide - Down or S - to glide down fast.,400,255,255,255)"});
    addGoalTriggers(l, goal);
    l.host.setCamera(-200, 300, 0);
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
