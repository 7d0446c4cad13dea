// The campaign's worlds 7 to 12: ice and friction to the finale. Each level's camera starts where the play
// camera will want it, on player 1 on a 1280 x 1024 screen, so that nothing pans at the start.
#include <cmath>

#include "engine/level/catalogue.h"
#include "engine/physics/world.h"
#include "tools/level_builder/builder_kit.h"

namespace builder {

namespace {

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

// A door in a wall that reaches up out of sight: a wall piece from high above down to the door's top, the
// door (a slab of the given colour) below it, and the two tiny regions the door is moved to when it opens
// (up into the wall piece) and when it shuts.
struct Door {
    physics::Entity* body = nullptr;
    int32_t open = 0, shut = 0;
};

Door addDoor(Level& l, int32_t x, int32_t top, int32_t floor, const char* colour) {
    Door door;
    ground(l, x - 20, top - 1200, x + 20, top - 1200, 1200, 1.0f, "wall_gray");
    door.body = ground(l, x - 20, top, x + 20, top, floor - top, 1.0f, colour);
    const int32_t middle = (top + floor) / 2, height = floor - top;
    if (const physics::Region* open =
            physics::addRegion(l.world, x - 1, middle - height - 1, x + 1, middle - height + 1))
        door.open = open->id;
    if (const physics::Region* shut = physics::addRegion(l.world, x - 1, middle - 1, x + 1, middle + 1))
        door.shut = shut->id;
    return door;
}

// The action that moves a door to one of its regions.
std::string moveDoor(const Door& door, int32_t region) {
    return "setentitypositiontoregion(" + std::to_string(door.body ? door.body->id : 0) + "," +
           std::to_string(region) + ")";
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
    ground(l, -360, 420, 360, 900, 480, 1.0f, "wall_grass");
    // The ice ramp up to the goal's ledge.
    ground(l, 900, 900, 1410, 640, 240, 0.0f, "icewall");
    ground(l, 1400, 640, 2200, 640, 260, 1.0f, "wall_bluegrass");
    level::CreatePlayer(l.world, l.random, 520, 830);
    level::CreatePlayer2(l.world, l.random, 620, 830);

    // The top of the hill is marked and lit in blue, the ice in purple; lanterns on the plateau and the
    // ledge.
    if (physics::Entity* top = level::CreatePin(l.world, -560, 250)) {
        level::CreateLight(l.world, l.objects, &top->centre, 500.0, 0.0, "blue", top->id);
        level::CreateMarker(l.objects, top, 0);
    }
    if (physics::Entity* ice = level::CreatePin(l.world, 1150, 600))
        level::CreateLight(l.world, l.objects, &ice->centre, 450.0, 0.0, "purple", ice->id);
    level::CreateLatern(l.world, l.objects, 2170, 585);
    level::CreateLatern(l.world, l.objects, -650, 370);

    const int32_t goal = addGoal(l, 1850, 480, 2150, 640);
    addTrigger(l, {"levelstart()"}, {},
               {"weather(snow)",
                "createtip(Ice gives no grip - rolling alone will not get you up the ice.,400,200,230,255)",
                "createtimer(1)"});
    addTrigger(l, {"timer(1,300)"}, {},
               {"createtip(Roll up the hill behind you for a run-up...,400,255,255,255)",
                "createtip(...then hold slide - Down or S - to glide down fast.,400,255,255,255)"});
    addGoalTriggers(l, goal);
    l.host.setCamera(-95, 343, 0);
}

// Portals: the players start on a ledge with a wall to the ceiling on their right. Behind them a pit drops
// to a portal in its floor; a body that falls into it comes out of the wall's far side at the speed it fell
// with and flies across a chasm to the goal. Whoever falls short into the chasm drops through a second
// portal that puts them back over the start.
void buildWorld8(Level& l) {
    l.random.seed(8);
    l.triggerFile = "world_8.trg";
    addWall(l, 200, 0, 0, 1, "mudd");
    addWall(l, 2100, 0, 0, -1, "mudd");
    addWall(l, 0, 1310, 1, 0, "grass");
    // The start ledge, the wall to its right, and the goal's platform beyond the chasm.
    ground(l, 600, 400, 1000, 400, 910, 1.0f, "wall_mudd");
    ground(l, 1000, -700, 1100, -700, 2010, 1.0f, "wall_gray");
    ground(l, 1300, 700, 2100, 700, 610, 1.0f, "wall_grass");
    level::CreatePlayer(l.world, l.random, 780, 330);
    level::CreatePlayer2(l.world, l.random, 880, 330);

    // The exits first: a portal can only lead to one the file has already named.
    physics::Portal* flight = level::CreatePortal(l.world, l.objects, 1150, 230, 1150, 380);
    physics::Portal* home = level::CreatePortal(l.world, l.objects, 720, 150, 920, 150);
    if (physics::Portal* pit = level::CreatePortal(l.world, l.objects, 200, 1250, 600, 1250))
        pit->connected = flight;
    if (physics::Portal* chasm = level::CreatePortal(l.world, l.objects, 1100, 1250, 1300, 1250))
        chasm->connected = home;

    // A marked purple light high over the pit (above the players' fall), one down by its portal inside the
    // left wall, one at the exit, a red one in the chasm's floor; lanterns on the ledges.
    if (physics::Entity* pin = level::CreatePin(l.world, 400, 250)) {
        level::CreateLight(l.world, l.objects, &pin->centre, 450.0, 0.0, "purple", pin->id);
        level::CreateMarker(l.objects, pin, 0);
    }
    if (physics::Entity* pin = level::CreatePin(l.world, 190, 1150))
        level::CreateLight(l.world, l.objects, &pin->centre, 500.0, 0.0, "purple", pin->id);
    if (physics::Entity* pin = level::CreatePin(l.world, 1080, 305))
        level::CreateLight(l.world, l.objects, &pin->centre, 400.0, 0.0, "purple", pin->id);
    if (physics::Entity* pin = level::CreatePin(l.world, 1330, 1150))
        level::CreateLight(l.world, l.objects, &pin->centre, 350.0, 0.0, "red", pin->id);
    level::CreateLatern(l.world, l.objects, 975, 345);
    level::CreateLatern(l.world, l.objects, 1350, 645);

    const int32_t goal = addGoal(l, 1760, 540, 2060, 700);
    addTrigger(l, {"levelstart()"}, {},
               {"weather(rain)",
                "createtip(The wall is too high - but portals go through walls!,400,230,200,255)",
                "createtimer(1)"});
    addTrigger(
        l, {"timer(1,300)"}, {},
        {"createtip(Drop into the pit behind you: what falls in fast flies out fast.,400,255,255,255)"});
    addGoalTriggers(l, goal);
    l.host.setCamera(165, -157, 0);
}

// Switches: a red door bars the way, and a wall above it reaches the ceiling. The door stands open only
// while the crate sits on the yellow plate; the crate waits in the corner behind the start, where nobody can
// get behind it to push, so it must be grabbed and pulled onto the plate.
void buildWorld9(Level& l) {
    l.random.seed(9);
    l.triggerFile = "world_9.trg";
    addWall(l, 0, 0, 0, 1, "mudd");
    addWall(l, 2200, 0, 0, -1, "mudd");
    addWall(l, 0, 900, 1, 0, "grass");
    const Door door = addDoor(l, 1400, 600, 900, "wall_red");
    physics::Region* plate = physics::addRegion(l.world, 850, 800, 1100, 900);
    if (plate) plate->type = "yellow";

    physics::Entity* crate =
        level::CreateBox(l.world, l.random, 10, 840, 70, 900, 1, 1.0f, 1.0f, level::braced);
    if (crate) level::CreateMarker(l.objects, crate, 0);
    level::CreatePlayer(l.world, l.random, 300, 850);
    level::CreatePlayer2(l.world, l.random, 420, 850);

    // A red light on the door, a purple glow over the plate and lanterns along the way.
    if (door.body)
        level::CreateLight(l.world, l.objects, &door.body->centre, 400.0, 0.0, "red", door.body->id);
    if (physics::Entity* pin = level::CreatePin(l.world, 975, 700))
        level::CreateLight(l.world, l.objects, &pin->centre, 400.0, 0.0, "purple", pin->id);
    level::CreateLatern(l.world, l.objects, 1250, 850);
    level::CreateLatern(l.world, l.objects, 1700, 850);

    const int32_t goal = addGoal(l, 1850, 740, 2150, 900);
    const std::string crateId = std::to_string(crate ? crate->id : 0);
    const std::string plateId = std::to_string(plate ? plate->id : 0);
    addTrigger(l, {"levelstart()"}, {},
               {"weather(bubble)",
                "createtip(The red door opens while the crate sits on the yellow plate.,400,255,230,120)",
                "createtimer(1)"});
    addTrigger(l, {"timer(1,300)"}, {},
               {"createtip(Grab the crate - Right Shift or E - and pull it there.,400,255,255,255)"});
    addTrigger(l, {"entityentersregion(" + crateId + "," + plateId + ")"}, {},
               {moveDoor(door, door.open), "createcommandcallback(The door opens.,200,255,230,120)"});
    addTrigger(l, {"entityleavesregion(" + crateId + "," + plateId + ")"}, {},
               {moveDoor(door, door.shut), "createcommandcallback(The door shuts.,200,255,120,120)"});
    addGoalTriggers(l, goal);
    l.host.setCamera(-315, 363, 0);
}

// Timers and weather: an orange button at the back of the field opens the gate for seven seconds. A storm
// breaks while the clock runs and tips say when it is about to run out (no info window, since windows
// outlive the level). Both players must press it and race the length of the field through the gate.
void buildWorld10(Level& l) {
    l.random.seed(10);
    l.triggerFile = "world_10.trg";
    addWall(l, 0, 0, 0, 1, "mudd");
    addWall(l, 2300, 0, 0, -1, "mudd");
    addWall(l, 0, 900, 1, 0, "grass");
    const Door gate = addDoor(l, 1500, 560, 900, "wall_orange");
    physics::Region* button = physics::addRegion(l.world, 20, 830, 200, 900);
    if (button) button->type = "orange";
    level::CreatePlayer(l.world, l.random, 420, 850);
    level::CreatePlayer2(l.world, l.random, 540, 850);

    // The button is marked and lit; a red light hangs on the gate, a blue one over the field.
    if (physics::Entity* pin = level::CreatePin(l.world, 110, 700)) {
        level::CreateLight(l.world, l.objects, &pin->centre, 450.0, 0.0, "red", pin->id);
        level::CreateMarker(l.objects, pin, 0);
    }
    if (gate.body)
        level::CreateLight(l.world, l.objects, &gate.body->centre, 400.0, 0.0, "red", gate.body->id);
    if (physics::Entity* pin = level::CreatePin(l.world, 800, 600))
        level::CreateLight(l.world, l.objects, &pin->centre, 600.0, 0.0, "blue", pin->id);
    level::CreateLatern(l.world, l.objects, 2270, 850);

    const int32_t goal = addGoal(l, 1950, 740, 2250, 900);
    const std::string buttonId = std::to_string(button ? button->id : 0);
    addTrigger(l, {"levelstart()"}, {},
               {"weather(calm)", "weatherbg(20,30,70)",
                "createtip(The orange button behind you opens the gate - for seven seconds.,400,255,200,120)",
                "createtimer(2)"});
    addTrigger(l, {"timer(2,300)"}, {},
               {"createtip(Press it and race through together before it shuts!,400,255,255,255)"});
    // Pressing the button (again) opens the gate and starts the clock from the beginning; the second tip
    // is no longer needed.
    addTrigger(
        l, {"entityentersregion(player," + buttonId + ")", "entityentersregion(player2," + buttonId + ")"},
        {},
        {moveDoor(gate, gate.open), "deletetimer(1)", "createtimer(1)", "deletetimer(2)", "weather(storm)",
         "createtip(The gate is open - seven seconds - go!,300,255,200,80)"});
    addTrigger(l, {"timer(1,240)"}, {}, {"createtip(Three seconds left!,180,255,120,80)"});
    addTrigger(l, {"timer(1,420)"}, {},
               {moveDoor(gate, gate.shut), "deletetimer(1)", "weather(calm)", "weatherbg(20,30,70)",
                "createcommandcallback(The gate has shut.,200,255,120,120)"});
    addGoalTriggers(l, goal);
    l.host.setCamera(-195, 363, 0);
}

// Two players together: the door stands open only while a player stands on one of the two plates, the
// blue one far in front of it and the pink one beyond it. One holds the blue plate while the other crosses
// and steps onto the pink one; then the first crosses while the second holds.
void buildWorld11(Level& l) {
    l.random.seed(11);
    l.triggerFile = "world_11.trg";
    addWall(l, 0, 0, 0, 1, "mudd");
    addWall(l, 2300, 0, 0, -1, "mudd");
    addWall(l, 0, 900, 1, 0, "grass");
    const Door door = addDoor(l, 1200, 560, 900, "wall_purple");
    physics::Region* near = physics::addRegion(l.world, 300, 830, 460, 900);
    if (near) near->type = "lightblue";
    physics::Region* far = physics::addRegion(l.world, 1480, 830, 1760, 900);
    if (far) far->type = "pink";
    level::CreatePlayer(l.world, l.random, 120, 850);
    level::CreatePlayer2(l.world, l.random, 220, 850);

    // Each plate is marked and lit in its colour; a purple light on the door.
    if (physics::Entity* pin = level::CreatePin(l.world, 380, 720)) {
        level::CreateLight(l.world, l.objects, &pin->centre, 400.0, 0.0, "blue", pin->id);
        level::CreateMarker(l.objects, pin, 0);
    }
    if (physics::Entity* pin = level::CreatePin(l.world, 1620, 720)) {
        level::CreateLight(l.world, l.objects, &pin->centre, 400.0, 0.0, "red", pin->id);
        level::CreateMarker(l.objects, pin, 0);
    }
    if (door.body)
        level::CreateLight(l.world, l.objects, &door.body->centre, 400.0, 0.0, "purple", door.body->id);
    level::CreateLatern(l.world, l.objects, 30, 850);
    level::CreateLatern(l.world, l.objects, 2270, 850);

    const int32_t goal = addGoal(l, 1950, 740, 2250, 900);
    const std::string nearId = std::to_string(near ? near->id : 0), farId = std::to_string(far ? far->id : 0);
    addTrigger(l, {"levelstart()"}, {},
               {"weather(snowstorm)", "newvar(near,0)", "newvar(far,0)",
                "createtip(The door stays open only while someone stands on a plate.,400,200,200,255)",
                "createtimer(1)"});
    addTrigger(l, {"timer(1,300)"}, {},
               {"createtip(One of you holds the blue plate while the other crosses.,400,255,255,255)"});
    addTrigger(l, {"timer(1,600)"}, {},
               {"createtip(Then hold the pink plate for your friend.,400,255,200,230)"});
    // Each plate counts the players on it.
    const std::pair<std::string, std::string> plates[] = {{"near", nearId}, {"far", farId}};
    for (const auto& [name, id] : plates) {
        addTrigger(l, {"entityentersregion(player," + id + ")", "entityentersregion(player2," + id + ")"}, {},
                   {"incvar(" + name + ",1)"});
        addTrigger(l, {"entityleavesregion(player," + id + ")", "entityleavesregion(player2," + id + ")"}, {},
                   {"incvar(" + name + ",-1)"});
    }
    // Every frame: open while either plate is held, shut while neither is.
    addTrigger(l, {}, {"varvalue(near,1)", "varvalue(near,2)", "varvalue(far,1)", "varvalue(far,2)"},
               {moveDoor(door, door.open)});
    addTrigger(l, {}, {"varvalue(near,0)", "varvalue(far,0)"}, {moveDoor(door, door.shut)}, "and");
    addGoalTriggers(l, goal);
    l.host.setCamera(-495, 363, 0);
}

// The finale: the crate must be pulled from the corner onto the yellow plate, which points the portal at the
// bottom of the pit over the wall that reaches the ceiling (without it, the portal leads back to the start).
// Beyond the wall an ice floor gives the speed to climb an ice ramp, and on the ledge above a door opens
// while one player holds the blue plate and, for five seconds, after the other presses the orange button
// beyond it: one holds, the other crosses and keeps the door open for the first.
void buildWorld12(Level& l) {
    l.random.seed(12);
    l.triggerFile = "world_12.trg";
    addWall(l, 0, 0, 0, 1, "mudd");
    addWall(l, 3600, 0, 0, -1, "mudd");
    addWall(l, 0, 1400, 1, 0, "grass");
    // The start ledge and the pit to its right, the wall beyond the pit, the landing, the ice floor and
    // ramp, and the upper ledge with the door.
    ground(l, 0, 900, 900, 900, 500, 1.0f, "wall_mudd");
    ground(l, 1200, -1000, 1300, -1000, 2400, 1.0f, "wall_gray");
    ground(l, 1300, 900, 1700, 900, 500, 1.0f, "wall_grass");
    ground(l, 1690, 900, 2710, 900, 500, 0.0f, "icewall");
    ground(l, 2400, 900, 2710, 780, 160, 0.0f, "icewall");
    ground(l, 2700, 780, 3600, 780, 620, 1.0f, "wall_grass");
    const Door door = addDoor(l, 3150, 440, 780, "wall_blue");

    physics::Region* plate = physics::addRegion(l.world, 330, 830, 590, 900);
    if (plate) plate->type = "yellow";
    physics::Region* hold = physics::addRegion(l.world, 2820, 710, 2980, 780);
    if (hold) hold->type = "lightblue";
    physics::Region* button = physics::addRegion(l.world, 3220, 710, 3340, 780);
    if (button) button->type = "orange";

    physics::Entity* crate =
        level::CreateBox(l.world, l.random, 10, 840, 70, 900, 1, 1.0f, 1.0f, level::braced);
    if (crate) level::CreateMarker(l.objects, crate, 0);
    level::CreatePlayer(l.world, l.random, 200, 850);
    level::CreatePlayer2(l.world, l.random, 700, 850);

    // The portals: the way over the wall and the way home, then the pit's own portal, led home at first.
    physics::Portal* flight = level::CreatePortal(l.world, l.objects, 1350, 600, 1350, 750);
    physics::Portal* home = level::CreatePortal(l.world, l.objects, 700, 650, 450, 650);
    physics::Portal* pit = level::CreatePortal(l.world, l.objects, 900, 1340, 1200, 1340);
    if (pit) pit->connected = home;

    // Lights: purple at the pit and the top of the ramp, green at the yellow plate, blue on the ice and the
    // blue plate, red at the button; markers on the plates and the button.
    if (physics::Entity* pin = level::CreatePin(l.world, 1050, 760))
        level::CreateLight(l.world, l.objects, &pin->centre, 450.0, 0.0, "purple", pin->id);
    if (physics::Entity* pin = level::CreatePin(l.world, 460, 720)) {
        level::CreateLight(l.world, l.objects, &pin->centre, 350.0, 0.0, "green", pin->id);
        level::CreateMarker(l.objects, pin, 0);
    }
    if (physics::Entity* pin = level::CreatePin(l.world, 2100, 700))
        level::CreateLight(l.world, l.objects, &pin->centre, 600.0, 0.0, "blue", pin->id);
    if (physics::Entity* pin = level::CreatePin(l.world, 2900, 620)) {
        level::CreateLight(l.world, l.objects, &pin->centre, 350.0, 0.0, "blue", pin->id);
        level::CreateMarker(l.objects, pin, 0);
    }
    if (physics::Entity* pin = level::CreatePin(l.world, 3280, 620)) {
        level::CreateLight(l.world, l.objects, &pin->centre, 350.0, 0.0, "red", pin->id);
        level::CreateMarker(l.objects, pin, 0);
    }
    level::CreateLatern(l.world, l.objects, 1330, 850);
    if (physics::Entity* pin = level::CreatePin(l.world, 2750, 600))
        level::CreateLight(l.world, l.objects, &pin->centre, 400.0, 0.0, "purple", pin->id);

    const int32_t goal = addGoal(l, 3380, 620, 3580, 780);
    const std::string crateId = std::to_string(crate ? crate->id : 0);
    const std::string plateId = std::to_string(plate ? plate->id : 0);
    const std::string holdId = std::to_string(hold ? hold->id : 0);
    const std::string buttonId = std::to_string(button ? button->id : 0);
    const std::string pitId = std::to_string(pit ? pit->id : 0);
    addTrigger(
        l, {"levelstart()"}, {},
        {"weather(firerain)", "newvar(held,0)", "newvar(clock,0)",
         "createtip(The last world: everything you have learned - and each other.,400,255,220,120)",
         "createtip(Grab the crate - Right Shift or E - and pull it to the yellow plate.,400,255,255,255)"});
    // The crate on the plate points the pit's portal over the wall; off it, back home.
    addTrigger(
        l, {"entityentersregion(" + crateId + "," + plateId + ")"}, {},
        {"connectportal(" + pitId + "," + std::to_string(flight ? flight->id : 0) + ")",
         "createtip(The pit now leads over the wall: jump in and roll on over the ice!,300,200,160,255)"});
    addTrigger(l, {"entityleavesregion(" + crateId + "," + plateId + ")"}, {},
               {"connectportal(" + pitId + "," + std::to_string(home ? home->id : 0) + ")",
                "createcommandcallback(The pit leads home again.,300,255,120,120)"});
    // The blue plate counts the players on it; the orange button starts the five-second clock anew.
    addTrigger(l, {"entityentersregion(player," + holdId + ")", "entityentersregion(player2," + holdId + ")"},
               {}, {"incvar(held,1)"});
    addTrigger(l, {"entityleavesregion(player," + holdId + ")", "entityleavesregion(player2," + holdId + ")"},
               {}, {"incvar(held,-1)"});
    addTrigger(l, {"entityentersregion(player," + holdId + ")", "entityentersregion(player2," + holdId + ")"},
               {},
               {"createtip(Hold the blue plate while your friend runs to the orange button.,300,200,220,255)",
                "deletethistrigger()"});
    addTrigger(
        l, {"entityentersregion(player," + buttonId + ")", "entityentersregion(player2," + buttonId + ")"},
        {},
        {"setvar(clock,1)", "deletetimer(1)", "createtimer(1)", "weather(storm)",
         "createtip(The door is open for five seconds - cross now!,300,255,200,80)"});
    addTrigger(l, {"timer(1,300)"}, {}, {"setvar(clock,0)", "deletetimer(1)", "weather(firerain)"});
    // Every frame: the door stands open while the plate is held or the clock runs.
    addTrigger(l, {}, {"varvalue(held,1)", "varvalue(held,2)", "varvalue(clock,1)"},
               {moveDoor(door, door.open)});
    addTrigger(l, {}, {"varvalue(held,0)", "varvalue(clock,0)"}, {moveDoor(door, door.shut)}, "and");
    addGoalTriggers(l, goal);
    l.host.setCamera(-415, 363, 0);
}

} // namespace builder
