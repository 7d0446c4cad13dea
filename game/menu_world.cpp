// The menu room: building it, and the mouse, the labelled bodies and Escape in every menu frame.
#include "game/menu_world.h"

#include "engine/core/numbers.h"
#include "engine/gui/windows.h"
#include "engine/level/catalogue.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "game/controls_window.h"
#include "game/level_selection.h"

namespace game {

namespace {

// The longest step the right mouse button pulls a particle in one frame.
constexpr double dragStep = 5;

// The labelled bodies, built without gravity so that they float.
struct MenuBody {
    double x1, y1, x2, y2;
    const char* type;
};
constexpr MenuBody menuBodies[] = {
    {150, 50, 500, 250, "start"}, {250, 350, 650, 550, "settings"}, {450, 550, 750, 750, "quit"}};

core::Vec2 screenToWorld(const render::Camera& camera, int mx, int my) {
    return render::toWorld(camera, core::roundToInt(camera.x), core::roundToInt(camera.y),
                           {double(mx), double(my)});
}

// Walls along the screen's edges, wherever the zoom puts them in the world: the top and left walls through
// the world point at the screen's top-left, the bottom and right ones through the bottom-right.
void addScreenWalls(physics::World& world, const render::Camera& camera) {
    const core::Vec2 topLeft = screenToWorld(camera, 0, 0);
    const core::Vec2 bottomRight = screenToWorld(camera, camera.width, camera.height);
    const int left = core::roundToInt(topLeft.x), top = core::roundToInt(topLeft.y);
    const int right = core::roundToInt(bottomRight.x), bottom = core::roundToInt(bottomRight.y);
    physics::addHalfSpace(world, left, top, -1, 0);
    physics::addHalfSpace(world, left, top, 0, 1);
    physics::addHalfSpace(world, right, bottom, 1, 0);
    physics::addHalfSpace(world, right, bottom, 0, -1);
}

// A few ordinary bodies to push about, all under the normal gravity.
void addLooseBodies(physics::World& world, core::Random& random) {
    level::CreateBox(world, random, 50, 150, 100, 200, 1, 1.0f, 1.0f, level::braced);
    level::CreateBox(world, random, 50, 150, 100, 200, 1, 1.0f, 1.0f, level::braced);
    level::CreateBox(world, random, 550, 150, 600, 200, 1, 1.0f, 1.0f, level::braced);
    if (physics::Entity* lookalike =
            level::CreateBox(world, random, 1000, 400, 1050, 450, 1, 1.0f, 0.01f, level::braced))
        lookalike->type = "player"; // drawn like a player, but nobody controls it in the menu
    level::CreateCircle(world, 1000, 900, 100, 16, 1.0f, 1.0f);
    if (physics::Entity* strap =
            level::CreateBox(world, random, 700, 600, 1100, 650, 1, 1.0f, 1.0f, level::braced))
        strap->type = "strap";
    level::CreatePoisonBox(world, random, 500, 100);
}

// Right button up: the particle nearest the mouse is picked. Held: it is pulled towards the mouse by at
// most dragStep; only `p` moves, so the pull also gives it speed.
void dragWithRightButton(Engine& engine, MenuState& menu) {
    const core::Vec2 mouse = menu.mouseWorld;
    if (!engine.platform.mouseButton(platform::MouseRight)) {
        menu.dragged =
            physics::nearestParticle(engine.world, core::roundToInt(mouse.x), core::roundToInt(mouse.y));
        return;
    }
    if (!menu.dragged) return;
    core::Vec2 v = mouse - menu.dragged->p;
    const double length = core::length(v);
    if (length > dragStep) v = v / length * dragStep;
    menu.dragged->p += v;
}

// A left click (released in the last windows update) on a labelled body, while no window is active. Every
// entity is tested in table order, so overlapping bodies under the mouse all react. A release that closed
// the window it was made on ("ok" of an error window, a close button) left no window active behind it;
// it belongs to that window and is not a click on the body underneath.
void clickLabelledBodies(Engine& engine, MenuState& menu) {
    const bool windowActive = engine.gui.activeWindow != nullptr;
    const bool releasedOnWindow = menu.windowWasActive;
    menu.windowWasActive = windowActive;
    if (windowActive || releasedOnWindow || engine.gui.mouseState != 3) return;
    const int mx = core::roundToInt(menu.mouseWorld.x), my = core::roundToInt(menu.mouseWorld.y);
    physics::World& world = engine.world;
    for (int32_t i = 1; i <= world.entityCount; ++i) {
        const physics::Entity& entity = world.entities[i];
        if (entity.type != "quit" && entity.type != "start" && entity.type != "settings") continue;
        if (!physics::pointInsideEntity(entity, mx, my)) continue;
        if (entity.type == "quit") engine.platform.exit(0);
        if (entity.type == "start") openLevelSelection(engine, menu);
        if (entity.type == "settings") openControlsWindow(engine);
    }
}

} // namespace

void buildMenuWorld(Engine& engine, MenuState& menu) {
    physics::World& world = engine.world;
    render::Camera& camera = engine.camera;
    clearWorld(engine);
    gui::removeAllWindows(engine.gui);
    menu.state = "";
    menu.dragged = nullptr;
    menu.windowWasActive = false;
    engine.switches.showCursor = true;

    // The view is centred on the world point (640, 512) and shows as much as a 1280-wide screen.
    camera.zoom = render::defaultZoom(camera.width);
    camera.x = 640 - camera.width / 2.0;
    camera.y = 512 - camera.height / 2.0;
    world.airFriction = 0.01f;

    // The labelled bodies are built without gravity: their particles never accelerate, so they float.
    const core::Vec2 gravity = world.gravity;
    world.gravity = {0, 0};
    for (const MenuBody& body : menuBodies) {
        physics::Entity* entity = level::CreateBox(world, engine.random, body.x1, body.y1, body.x2, body.y2,
                                                   1, 0.4f, 0.02f, level::braced);
        if (entity) entity->type = body.type;
    }
    world.gravity = gravity;

    addScreenWalls(world, camera);
    addLooseBodies(world, engine.random);

    // The mouse sparkles and leaves a trail; both follow the menu's mouse point for as long as the menu runs.
    render::AddBuff(engine.effects, engine.random, "blink", &menu.mouseWorld, -1);
    render::AddTrail(engine.effects, &menu.mouseWorld, 20, 15, 3);
}

void menuStep(Engine& engine, MenuState& menu, std::string_view keysFile, bool windowed) {
    platform::Platform& screen = engine.platform;
    menu.mouseWorld = screenToWorld(engine.camera, screen.mouseX(), screen.mouseY());
    dragWithRightButton(engine, menu);
    clickLabelledBodies(engine, menu);
    levelSelectionStep(engine, menu);
    controlsWindowStep(engine, keysFile, windowed);
    if (screen.keyHeld(platform::key::Escape)) screen.exit(0);
}

} // namespace game
