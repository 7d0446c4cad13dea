// The shipped levels that are not the campaign: the first level, the art gallery and the script demo.
#include "engine/level/catalogue.h"
#include "engine/physics/liquids.h"
#include "engine/physics/world.h"
#include "tools/level_builder/builder_kit.h"

namespace builder {

// The level the game starts with: both players on a grassy bank, a row of crates and barrels under a
// lantern, a pond with a poison box and an aquarium floating in it, a portal pair and a marked crate on the
// far bank beside the green goal region.
void buildNew(Level& l) {
    l.random.seed(7);
    addWall(l, 0, 900, 1, 0, "grass");
    addWall(l, -200, 0, 0, 1, "mudd");
    addWall(l, 2600, 0, 0, -1, "mudd");
    addWater(l, 1500, 760, 1, 0, "blue");
    // The two banks: slabs standing on the floor, their tops above the water line.
    level::CreateWall(l.world, -200, 820, 1400, 820, 80, 1.0f);
    level::CreateWall(l.world, 2300, 820, 2600, 820, 80, 1.0f);

    level::CreatePlayer(l.world, l.random, 200, 660);
    level::CreatePlayer2(l.world, l.random, 300, 660);

    for (int i = 0; i < 4; ++i)
        level::CreateBox(l.world, l.random, 600 + 60 * i, 690, 650 + 60 * i, 740, 1, 1.0f, 1.0f,
                         level::braced);
    level::CreateBox(l.world, l.random, 630, 630, 680, 680, 1, 1.0f, 1.0f, level::braced);
    level::CreateBarrel(l.world, l.random, 950, 640);
    level::CreateIcebox(l.world, l.random, 1080, 690);
    level::CreateLatern(l.world, l.objects, 760, 420);
    level::CreateWarning(l.world, 1250, 710);

    level::CreatePoisonBox(l.world, l.random, 1600, 650);
    level::CreateAquarium(l.world, l.random, 1800, 650);
    level::CreateCircle(l.world, 2000, 650, 40, 12, 1.0f, 1.0f);
    level::CreateStrap(l.world, 1500, 560, 1750, 560, 8, 1.0f);

    addGoal(l, 2400, 600, 2550, 740);
    physics::Entity* crate =
        level::CreateBox(l.world, l.random, 2330, 690, 2380, 740, 1, 1.0f, 1.0f, level::braced);
    if (crate) level::CreateMarker(l.objects, crate, 0);
    if (physics::Portal* in = level::CreatePortal(l.world, l.objects, 1100, 300, 1200, 300))
        if (physics::Portal* out = level::CreatePortal(l.world, l.objects, 2200, 200, 2200, 300))
            in->connected = out;
    // Two steps up out of the pond on the far side: each rise is within a jump.
    level::CreateWall(l.world, 2140, 873, 2300, 873, 27, 1.0f);
    level::CreateWall(l.world, 2220, 820, 2300, 820, 27, 1.0f);
    l.host.setCamera(0, 0, 0);
}

// The art gallery: every kind of body, every wall colour, the three glowing liquids and the fish, a light of
// each colour, a portal pair, a marker, both kinds of region, grass and mud half-spaces and a water space,
// laid out so that one picture shows how each is drawn in the game. It is the level
// the art is judged on (docs/art/render_gallery.sh) and the seams test draws.
void buildGallery(Level& l) {
    l.random.seed(11);
    addWall(l, 0, 1000, 1, 0, "grass");
    addWall(l, -260, 0, 0, 1, "mudd");
    addWall(l, 1560, 0, 0, -1, "mudd");
    addWater(l, 600, 850, 1, 0, "blue");
    // Two stone banks with the pool between them, and an ice ledge over the pool.
    level::CreateWall(l.world, -260, 840, 470, 840, 60, 1.0f);
    level::CreateWall(l.world, 730, 840, 1560, 840, 60, 1.0f);
    level::CreateIcewall(l.world, 380, 560, 820, 520);

    // The left bank: both players, the crates (one of each kind), the barrel and the ice box under the
    // lantern.
    level::CreatePlayer(l.world, l.random, -220, 725);
    level::CreatePlayer2(l.world, l.random, -150, 725);
    const char* crateKinds[] = {"box", "box2", "box", "box2"};
    for (int i = 0; i < 4; ++i)
        if (physics::Entity* crate = level::CreateBox(l.world, l.random, -60 + 55 * i, 725, -10 + 55 * i, 775,
                                                      1, 1.0f, 1.0f, level::braced))
            crate->type = crateKinds[i];
    if (physics::Entity* top =
            level::CreateBox(l.world, l.random, -30, 670, 20, 720, 1, 1.0f, 1.0f, level::braced))
        top->type = "box";
    level::CreateLatern(l.world, l.objects, 100, 540);
    level::CreateBarrel(l.world, l.random, 260, 679);
    level::CreateIcebox(l.world, l.random, 360, 729);

    // The pool: a rubber disc and a strap afloat.
    level::CreateCircle(l.world, 540, 830, 40, 12, 1.0f, 1.0f);
    level::CreateStrap(l.world, 560, 760, 700, 760, 8, 1.0f);

    // The right bank: the three tanks (poison with a green light, water with its fish, blood), a plate,
    // the warning sign, the fire cave with its red light, the coloured plates, the marked crate by the goal
    // region, and a plain trigger region above with a purple light in it.
    if (physics::Entity* poison = level::CreatePoisonBox(l.world, l.random, 780, 729))
        level::CreateLight(l.world, l.objects, &poison->centre, 400.0, 0.0, "green", poison->id);
    level::CreateAquarium(l.world, l.random, 845, 739);
    if (physics::Entity* tank = level::CreateQuad(l.world, 895, 730, 945, 779, 1, 1.0f, 1.0f)) {
        tank->type = "aquarium";
        physics::addLiquidBox(l.world, l.random, tank, 3, "blood", 30);
    }
    level::CreateQuad(l.world, 960, 739, 1010, 779, 1, 1.0f, 1.0f);
    level::CreateWarning(l.world, 1055, 754);
    if (physics::Entity* cave = level::CreateFirecave(l.world, l.random, 1110, 739))
        level::CreateLight(l.world, l.objects, &cave->centre, 500.0, 0.0, "red", cave->id);
    const char* plates[] = {"quad_orange", "quad_random"};
    for (int i = 0; i < 2; ++i)
        if (physics::Entity* plate =
                level::CreateQuad(l.world, 1150 + 55 * i, 729, 1200 + 55 * i, 779, 1, 1.0f, 1.0f))
            plate->type = plates[i];
    physics::Entity* marked =
        level::CreateBox(l.world, l.random, 1280, 729, 1330, 779, 1, 1.0f, 1.0f, level::braced);
    if (marked) level::CreateMarker(l.objects, marked, 0);
    addGoal(l, 1370, 620, 1540, 780);
    physics::addRegion(l.world, 1000, 440, 1300, 600);
    if (physics::Entity* lamp = level::CreatePin(l.world, 1150, 520))
        level::CreateLight(l.world, l.objects, &lamp->centre, 500.0, 0.0, "purple", lamp->id);

    // Up in the sky: a wall of every colour and a portal pair.
    const char* colours[] = {"red",    "green", "blue",   "black",  "white", "lightblue", "pink", "mudd",
                             "yellow", "sky",   "purple", "orange", "grass", "bluegrass", "gray"};
    for (int i = 0; i < 15; ++i)
        if (physics::Entity* wall =
                level::CreateWall(l.world, -240 + 120 * i, 180, -150 + 120 * i, 180, 20, 1.0f))
            wall->type = std::string("wall_") + colours[i];
    if (physics::Portal* in = level::CreatePortal(l.world, l.objects, 80, 300, 80, 460))
        if (physics::Portal* out = level::CreatePortal(l.world, l.objects, 1250, 310, 1450, 310))
            in->connected = out;
    l.host.setCamera(0, 90, 0.3f);
}

// The script demonstration: both players drop into the green home region; the info window counts them in;
// when both are home a tip warns, a timer runs, the crate beside them explodes, and the next level starts.
void buildDemo1(Level& l) {
    l.random.seed(11);
    addWall(l, 0, 900, 1, 0, "grass");
    addWall(l, -200, 0, 0, 1, "mudd");
    addWall(l, 1800, 0, 0, -1, "mudd");
    level::CreatePlayer(l.world, l.random, 980, 300);
    level::CreatePlayer2(l.world, l.random, 1120, 360);
    physics::Region* home = physics::addRegion(l.world, 900, 650, 1250, 900);
    if (home) home->type = "green";
    physics::Entity* crate =
        level::CreateBox(l.world, l.random, 1290, 840, 1350, 900, 1, 1.0f, 1.0f, level::braced);
    level::CreateBox(l.world, l.random, 1360, 860, 1400, 900, 1, 1.0f, 1.0f, level::braced);
    level::CreateBarrel(l.world, l.random, 500, 820);
    level::CreateLatern(l.world, l.objects, 1075, 150);
    if (crate) level::CreateMarker(l.objects, crate, 0);
    l.host.setCamera(300, 200, 0);

    const std::string region = std::to_string(home ? home->id : 0);
    const std::string bang = std::to_string(crate ? crate->id : 0);
    l.triggerFile = "demo_1.trg";
    addTrigger(l, {"levelstart()"}, {},
               {"newvar(home,0)", "createtip(Welcome to the demo level!,300,255,255,255)",
                "createinfowindow(Players home)", "setwindowtext(0 of 2)", "createtimer(1)"});
    addTrigger(l, {"entityentersregion(player," + region + ")", "entityentersregion(player2," + region + ")"},
               {}, {"incvar(home,1)", "setwindowtext(var[home] of 2)"});
    addTrigger(l, {"entityleavesregion(player," + region + ")", "entityleavesregion(player2," + region + ")"},
               {}, {"incvar(home,-1)", "setwindowtext(var[home] of 2)"});
    addTrigger(l, {}, {"varvalue(home,2)"},
               {"createtip(Both home! Stand back...,200,255,200,0)", "createtimer(2)", "deletethistrigger()"},
               "and");
    addTrigger(l, {"timer(2,60)"}, {}, {"explode(" + bang + ",20)"});
    addTrigger(l, {"timer(2,150)"}, {}, {"startnextworld()"});
    addTrigger(l, {"timer(1,900)"}, {}, {"createtip(Take your time.,200,200,200,255)"});
}

// The epilogue after the last world: a meadow under falling snow with lanterns, a crate pile to topple, a
// pool to swim in and a barrel; a tip thanks the players, and there is no goal: Escape leaves.
void buildWorld13(Level& l) {
    l.random.seed(13);
    addWall(l, 0, 900, 1, 0, "grass");
    addWall(l, -300, 0, 0, 1, "mudd");
    addWall(l, 2300, 0, 0, -1, "mudd");
    addWater(l, 1500, 780, 1, 0, "blue");
    level::CreateWall(l.world, -300, 840, 1300, 840, 120, 1.0f);
    level::CreateWall(l.world, 1900, 840, 2300, 840, 120, 1.0f);
    level::CreatePlayer(l.world, l.random, 0, 640);
    level::CreatePlayer2(l.world, l.random, 100, 640);
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < 4 - row; ++i)
            level::CreateBox(l.world, l.random, 600 + 55 * i + 27 * row, 725 - 55 * row,
                             650 + 55 * i + 27 * row, 775 - 55 * row, 1, 1.0f, 1.0f, level::braced);
    level::CreateBarrel(l.world, l.random, 1000, 680);
    level::CreateLatern(l.world, l.objects, 300, 450);
    level::CreateLatern(l.world, l.objects, 1100, 450);
    level::CreateAquarium(l.world, l.random, 1600, 700);
    level::CreateLatern(l.world, l.objects, 2050, 450);
    l.host.setCamera(0, 0, 0);

    l.triggerFile = "world_13.trg";
    addTrigger(l, {"levelstart()"}, {},
               {"savemomentanlevel()", "weather(snow)",
                "createtip(You made it through every world!,400,255,230,120)", "createtimer(1)"});
    addTrigger(l, {"timer(1,420)"}, {}, {"createtip(Thank you for playing Softbound.,400,255,255,255)"});
    addTrigger(l, {"timer(1,840)"}, {}, {"createtip(Press Escape to return to the menu.,300,200,220,255)"});
}

} // namespace builder
