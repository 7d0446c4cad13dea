// The campaign's worlds 1 to 6: rolling and jumping to liquids and poison boxes.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/level/catalogue.h"
#include "engine/physics/world.h"
#include "tools/level_builder/builder_kit.h"

namespace builder {

namespace {

// A solid block (x1, y1)-(x2, y2) drawn in the given colour word: an immovable wall along its middle line.
physics::Entity* block(Level& l, double x1, double y1, double x2, double y2, const char* colour) {
    const double t = (y2 - y1) / 2;
    physics::Entity* wall = level::CreateWall(l.world, x1, y1 + t, x2, y1 + t, t, 1.0f);
    if (wall) wall->type = std::string("wall_") + colour;
    return wall;
}

// A coloured light on a small fixed pin at (x, y).
void lamp(Level& l, double x, double y, const char* colour, double range) {
    if (physics::Entity* pin = level::CreatePin(l.world, x, y))
        level::CreateLight(l.world, l.objects, &pin->centre, range, 0.0, colour, pin->id);
}

// The level-start trigger: the world's weather and sky (a weather name that is no kind of weather keeps the
// sky colour given and lets nothing fall), then its tips, one line each.
void opening(Level& l, const std::string& weather, const std::string& sky,
             const std::vector<std::string>& tips) {
    std::vector<std::string> actions = {"weather(" + weather + ")"};
    if (!sky.empty()) actions.push_back("weatherbg(" + sky + ")");
    for (const std::string& tip : tips) actions.push_back("createtip(" + tip + ",480,255,255,255)");
    addTrigger(l, {"levelstart()"}, {}, actions);
}

// The frame every world shares: a grass floor at y = 900 and mud walls at both ends.
void frame(Level& l, const std::string& name, int32_t left, int32_t right, uint64_t seed) {
    l.random.seed(seed);
    l.triggerFile = name + ".trg";
    addWall(l, 0, 900, 1, 0, "grass");
    addWall(l, left, 0, 0, 1, "mudd");
    addWall(l, right, 0, 0, -1, "mudd");
}

} // namespace

// Rolling and jumping: a low block to hop over, a step up, and a pit to jump across onto the higher shelf
// with the goal. A fall into the pit is no trap: its near side is low enough to climb back.
void buildWorld1(Level& l) {
    frame(l, "world_1", -200, 2000, 1);
    level::CreatePlayer(l.world, l.random, -120, 800);
    level::CreatePlayer2(l.world, l.random, 100, 800);
    block(l, 500, 840, 560, 900, "orange");
    block(l, 1000, 830, 1400, 900, "grass");
    block(l, 1400, 860, 1500, 900, "mudd");
    block(l, 1500, 770, 2000, 900, "grass");
    lamp(l, 530, 760, "red", 350);
    level::CreateLatern(l.world, l.objects, -170, 840);
    lamp(l, 1200, 600, "blue", 500);
    lamp(l, 1450, 700, "purple", 300);
    const int32_t goal = addGoal(l, 1700, 620, 1980, 770);
    opening(l, "clear", "40,70,120",
            {"Player 1: roll with the arrow keys and jump with Up.",
             "Player 2: roll with A and D and jump with W.",
             "Hop over the block and the gap to the green goal!"});
    addGoalTriggers(l, goal);
    l.host.setCamera(-300, 150, 0);
}

// A ramp whose top surface runs from (x1, y1) down to (x2, y2), 2·t thick below it.
physics::Entity* ramp(Level& l, double x1, double y1, double x2, double y2, double t, const char* colour) {
    const double dx = x2 - x1, dy = y2 - y1, len = std::sqrt(dx * dx + dy * dy);
    const double nx = -dy / len * t, ny = dx / len * t;
    physics::Entity* wall = level::CreateWall(l.world, x1 + nx, y1 + ny, x2 + nx, y2 + ny, t, 1.0f);
    if (wall) wall->type = std::string("wall_") + colour;
    return wall;
}

// Sliding under a low gap: the path drops down two ramps, and over each hangs a stone curtain that leaves
// too little room for a rolling player; flattened by a slide, a player glides down under it.
void buildWorld2(Level& l) {
    frame(l, "world_2", -200, 2200, 2);
    level::CreatePlayer(l.world, l.random, -120, 520);
    level::CreatePlayer2(l.world, l.random, 60, 520);
    block(l, -200, 620, 500, 900, "grass");
    block(l, 500, 760, 900, 900, "grass");
    ramp(l, 500, 620, 900, 760, 70, "grass");
    block(l, 900, 760, 1300, 900, "grass");
    ramp(l, 1300, 760, 1700, 900, 70, "grass");
    block(l, 590, -600, 700, 651 - 32, "gray");
    block(l, 1390, -600, 1500, 791 - 32, "gray");
    lamp(l, 645, 560, "blue", 400);
    lamp(l, 1445, 700, "blue", 400);
    level::CreateLatern(l.world, l.objects, -170, 560);
    const int32_t goal = addGoal(l, 1850, 700, 2150, 900);
    opening(l, "snow", "",
            {"Too low to roll under? Hold Down to slide flat - player 2 holds S.",
             "Slide down the slope and glide under the stone."});
    addGoalTriggers(l, goal);
    l.host.setCamera(-300, -80, 0);
}

// Grabbing and carrying: a crate is wedged in the only doorway, pressed against a low lintel inside it that
// it cannot pass, so pushing only jams it. Grab it, pull it out of the doorway, hop over it and go through.
void buildWorld3(Level& l) {
    frame(l, "world_3", -200, 2000, 3);
    level::CreatePlayer(l.world, l.random, -100, 800);
    level::CreatePlayer2(l.world, l.random, 50, 800);
    block(l, 1000, -1200, 1200, 830, "gray");
    block(l, 1140, 830, 1180, 850, "gray");
    if (physics::Entity* crate =
            level::CreateBox(l.world, l.random, 1075, 840, 1135, 900, 1, 0.1f, 1.0f, level::braced))
        level::CreateMarker(l.objects, crate, 0);
    lamp(l, 1100, 760, "purple", 400);
    lamp(l, 500, 600, "blue", 500);
    level::CreateLatern(l.world, l.objects, -170, 840);
    level::CreateBarrel(l.world, l.random, 1900, 800);
    const int32_t goal = addGoal(l, 1500, 700, 1800, 900);
    opening(l, "rain", "",
            {"Hold Right Shift to grab what is near - player 2 holds E. Let go to drop it.",
             "Pull the marked crate out of the doorway and hop over it!"});
    addGoalTriggers(l, goal);
    l.host.setCamera(-300, 150, 0);
}

// The shock: a red gate from the floor to the sky blocks the way; the yellow switch in front of it opens the
// gate when a player touching it shocks it.
void buildWorld4(Level& l) {
    frame(l, "world_4", -200, 2000, 4);
    level::CreatePlayer(l.world, l.random, -100, 800);
    level::CreatePlayer2(l.world, l.random, 50, 800);
    physics::Entity* gate = block(l, 1000, -1200, 1060, 900, "red");
    physics::Entity* button = level::CreateQuad(l.world, 930, 840, 990, 900, 1, 1.0f, 1.0f);
    if (button) {
        button->type = "quad_yellow";
        level::CreateMarker(l.objects, button, 0);
    }
    // Where the gate goes when it opens: far up in the sky.
    physics::Region* open = physics::addRegion(l.world, 1000, -3300, 1060, -1300);
    lamp(l, 960, 700, "blue", 400);
    lamp(l, 1030, 500, "red", 500);
    level::CreateLatern(l.world, l.objects, -170, 840);
    level::CreateLatern(l.world, l.objects, 1970, 840);
    const int32_t goal = addGoal(l, 1450, 700, 1800, 900);
    opening(l, "storm", "",
            {"Roll against the yellow switch and shock it: Right Control - player 2: Q.",
             "A shock jolts whatever you touch."});
    if (gate && button && open) {
        const std::string g = std::to_string(gate->id), b = std::to_string(button->id);
        addTrigger(l, {}, {"entityhasbuff(" + b + ",shock)"},
                   {"setentitypositiontoregion(" + g + "," + std::to_string(open->id) + ")",
                    "createtip(Zap! The gate is open.,300,255,255,120)", "deletethistrigger()"});
    }
    addGoalTriggers(l, goal);
    l.host.setCamera(-300, 150, 0);
}
// Water and swimming: a pond lies between two banks and a rock hangs into it from the sky, so the only way
// on is down into the water, along the bottom under the rock and up the sunken steps on the far side.
void buildWorld5(Level& l) {
    frame(l, "world_5", -200, 2000, 5);
    level::CreatePlayer(l.world, l.random, -100, 550);
    level::CreatePlayer2(l.world, l.random, 50, 550);
    addWater(l, 1000, 700, 1, 0, "blue");
    block(l, -200, 650, 500, 900, "grass");
    block(l, 850, -1200, 950, 800, "gray");
    for (int i = 0; i < 4; ++i) block(l, 1140 + 80 * i, 860 - 40 * i, 1460, 900, "mudd");
    block(l, 1460, 700, 2000, 900, "grass");
    lamp(l, 700, 820, "blue", 400);
    lamp(l, 1100, 820, "blue", 400);
    lamp(l, 900, 560, "purple", 400);
    level::CreateLatern(l.world, l.objects, -170, 590);
    level::CreateAquarium(l.world, l.random, 1900, 650);
    const int32_t goal = addGoal(l, 1550, 550, 1850, 700);
    opening(l, "calm", "20,50,90",
            {"Water slows you down but it will not hurt you.",
             "Dive in and roll along the bottom under the rock. Jump up the steps!"});
    addGoalTriggers(l, goal);
    l.host.setCamera(-300, -100, 0);
}
// Liquids and poison boxes: boxes can hold liquids. A box of green poison sits at the far edge of a gap and
// touching it sends both players back to the start; pull it into the gap from afar, jump the gap, and use
// the safe water tank as a step up to the goal.
void buildWorld6(Level& l) {
    frame(l, "world_6", -200, 2000, 6);
    level::CreatePlayer(l.world, l.random, -100, 600);
    level::CreatePlayer2(l.world, l.random, 50, 600);
    block(l, -200, 700, 700, 900, "grass");
    block(l, 800, 700, 2000, 900, "grass");
    block(l, 1400, 590, 2000, 700, "mudd");
    // One poison box guards the far edge; another waits at the bottom of the gap for whoever falls in.
    for (const auto& [x, y] : {std::pair{805, 650}, std::pair{725, 850}})
        if (physics::Entity* poison = level::CreatePoisonBox(l.world, l.random, x, y)) {
            level::CreateLight(l.world, l.objects, &poison->centre, 350.0, 0.0, "green", poison->id);
            level::CreateMarker(l.objects, poison, 0);
        }
    if (physics::Entity* tank = level::CreateAquarium(l.world, l.random, 1345, 660))
        level::CreateMarker(l.objects, tank, 0);
    lamp(l, 750, 820, "red", 300);
    lamp(l, 1370, 500, "blue", 400);
    level::CreateLatern(l.world, l.objects, -170, 640);
    const int32_t goal = addGoal(l, 1600, 440, 1900, 590);
    opening(l, "firerain", "",
            {"Green poison is deadly to touch! Grab the poison box from afar",
             "and drop it into the gap. Then jump across.", "Tanks of water are safe to stand on."});
    addTrigger(
        l, {}, {"collisiontype(player,poisonbox)", "collisiontype(player2,poisonbox)"},
        {"createcommandcallback(Poisoned! Keep away from the green box.,400,120,255,120)", "restartlevel()"});
    addGoalTriggers(l, goal);
    l.host.setCamera(-300, -50, 0);
}

} // namespace builder
