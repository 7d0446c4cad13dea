// Player input: the keys of both players, in the order the frame reads them.
#include "engine/players/player_input.h"

#include <string>

#include "engine/core/numbers.h"
#include "engine/engine.h"
#include "engine/gui/windows.h"
#include "engine/physics/liquids.h"
#include "engine/players/abilities.h"
#include "platform/platform.h"

namespace players {

namespace {

namespace key = platform::key;

// Side and brace lengths of the square at rest and flattened for sliding. The flattened braces are the
// diagonal of a 75 x 25 rectangle, a little longer than the 70 x 25 sides would need.
constexpr float restSide = 50.0f, restBrace = 70.71068f, restFriction = 3.0f;
constexpr float slideSide = 25.0f, slideBase = 70.0f, slideBrace = 79.05694f;
constexpr float slideStiffness = 0.1f, jumpStiffness = 0.5f, restStiffness = 0.01f;
constexpr double rollPush = 0.05;
constexpr float rollSpin = 0.5f;
constexpr int shockBuffLife = 200;

// The action names of one player: player 2's carry a "2".
struct Actions {
    std::string left, right, jump, slide, grab, shock;
    explicit Actions(const char* suffix)
        : left(std::string("left") + suffix), right(std::string("right") + suffix),
          jump(std::string("jump") + suffix), slide(std::string("slide") + suffix),
          grab(std::string("grab") + suffix), shock(std::string("shock") + suffix) {}
};

const Actions& actionsOf(int player) {
    static const Actions one(""), two("2");
    return player == 0 ? one : two;
}

physics::Spinner* spinnerAt(physics::World& world, int32_t position) {
    if (position < 0) return nullptr;
    for (physics::Spinner& spinner : world.spinners)
        if (position-- == 0) return &spinner;
    return nullptr;
}

physics::Constraint* constraintAt(physics::World& world, int32_t index) {
    if (index < 1 || index > world.constraintCount) return nullptr;
    physics::Constraint& c = world.constraints[index];
    return c.id == 0 ? nullptr : &c;
}

void setLength(physics::Entity& body, size_t side, float length) {
    if (side < body.constraints.size()) body.constraints[side]->length = length;
}

// Roll: the spin turns the square, and a small push along x helps it over bumps.
void roll(Engine& engine, const PlayerSlot& slot, physics::Entity& body, const Actions& actions) {
    physics::World& world = engine.world;
    if (world.spinners.empty()) return;
    physics::Spinner* spinner = spinnerAt(world, slot.spinner);
    const bool sliding = actionHeld(engine, actions.slide);
    float spin = 0;
    double push = 0;
    if (actionHeld(engine, actions.right) && !sliding) {
        spin = rollSpin;
        push = rollPush;
    } else if (actionHeld(engine, actions.left) && !sliding) {
        spin = -rollSpin;
        push = -rollPush;
    }
    if (spinner) spinner->spin = spin;
    if (push != 0)
        for (physics::Particle* q : body.particles) q->p.x += push;
}

// Shape: flattened and frictionless while sliding, square otherwise; written every frame.
void shape(Engine& engine, const PlayerSlot& slot, physics::Entity& body, const Actions& actions) {
    physics::World& world = engine.world;
    const bool sliding = actionHeld(engine, actions.slide);
    // Constraint slots 1..4 are bottom, right, top, left.
    setLength(body, 0, sliding ? slideBase : restSide);
    setLength(body, 1, sliding ? slideSide : restSide);
    setLength(body, 2, sliding ? slideBase : restSide);
    setLength(body, 3, sliding ? slideSide : restSide);
    for (int32_t index : {slot.brace1, slot.brace2})
        if (physics::Constraint* brace = constraintAt(world, index))
            brace->length = sliding ? slideBrace : restBrace;
    body.f = sliding ? 0.0f : restFriction;
}

// Brings the slot's list of body constraints up to date with the constraint table.
const std::vector<physics::Constraint*>& bodyConstraints(physics::World& world, const physics::Entity& body,
                                                         PlayerSlot& slot) {
    if (slot.scannedConstraints > world.constraintCount) { // a table emptied under the slot
        slot.bodyConstraints.clear();
        slot.scannedConstraints = 0;
    }
    for (int32_t i = slot.scannedConstraints + 1; i <= world.constraintCount; ++i) {
        physics::Constraint& c = world.constraints[i];
        if (&c != slot.grabLink && belongsTo(c.p1, body)) slot.bodyConstraints.push_back(&c);
    }
    slot.scannedConstraints = world.constraintCount;
    return slot.bodyConstraints;
}

void setBodyStiffness(physics::World& world, const physics::Entity& body, PlayerSlot& slot, float e) {
    for (physics::Constraint* c : bodyConstraints(world, body, slot)) c->e = e;
}

// Stiffness: soft at rest, firmer when sliding, stiff for the jump, which fires once per press.
void stiffness(Engine& engine, PlayerSlot& slot, physics::Entity& body, const Actions& actions) {
    physics::World& world = engine.world;
    if (actionHeld(engine, actions.slide)) {
        setBodyStiffness(world, body, slot, slideStiffness);
    } else if (actionHeld(engine, actions.jump)) {
        setBodyStiffness(world, body, slot, jumpStiffness);
        if (slot.jumpLatch == 0) {
            Jump(world, body, jumpStrength);
            slot.jumpLatch = 1;
        }
    } else {
        setBodyStiffness(world, body, slot, restStiffness);
        if (slot.grabLink && slot.grabLink->e != 0) slot.grabLink->e = restStiffness;
    }
    if (actionReleased(engine, actions.jump)) slot.jumpLatch = 0;
}

// Roll, shape, stiffness with the jump, and the jump latch.
void movement(Engine& engine, int player) {
    PlayerSlot& slot = engine.players[player];
    physics::Entity* body = playerBody(engine.world, slot);
    if (!body) return;
    const Actions& actions = actionsOf(player);
    roll(engine, slot, *body, actions);
    shape(engine, slot, *body, actions);
    stiffness(engine, slot, *body, actions);
}

// Shock while held, its glow on release, grab while held, let go on release.
void abilities(Engine& engine, int player) {
    PlayerSlot& slot = engine.players[player];
    physics::Entity* body = playerBody(engine.world, slot);
    if (!body) return;
    const Actions& actions = actionsOf(player);
    if (actionHeld(engine, actions.shock) && slot.shockDisabled == 0)
        Shock(engine.world, engine.effects, engine.random, engine.camera, *body);
    if (actionReleased(engine, actions.shock) && slot.shockDisabled == 0)
        AddBuff(engine.effects, engine.random, "shock", &body->centre, shockBuffLife);
    if (actionHeld(engine, actions.grab) && slot.grabLink && slot.grabLink->e == 0 && slot.grabDisabled == 0)
        Grab(engine.world, *body, slot, grabRange);
    if (actionReleased(engine, actions.grab) && slot.grabDisabled == 0) ReleaseGrab(*body, slot);
}

void drawingSwitches(Engine& engine) {
    const platform::Platform& input = engine.platform;
    render::DrawSwitches& switches = engine.switches;
    if (input.keyReleased(key::F1)) switches.showTriggers = !switches.showTriggers;
    if (input.keyReleased(key::F2)) switches.showConstraints = !switches.showConstraints;
    if (input.keyReleased(key::F3)) render::toggleBodies(switches);
    if (input.keyReleased(key::F4)) switches.showOverlays = !switches.showOverlays;
    if (input.keyReleased(key::F5)) switches.showWater = !switches.showWater;
}

void userZoom(Engine& engine) {
    render::Camera& camera = engine.camera;
    if (engine.platform.keyHeld(key::KeypadPlus)) camera.userZoom += (1 - camera.zoom) * 0.01;
    if (engine.platform.keyHeld(key::KeypadMinus)) camera.userZoom -= (1 - camera.zoom) * 0.01;
    if (camera.userZoom > 0.8) camera.userZoom = 0.8;
    if (camera.userZoom < -5) camera.userZoom = -5;
}

int32_t nextCameraMode(int32_t mode) {
    return mode == 1 ? 2 : mode == 2 ? 3 : 1;
}

} // namespace

namespace {

// Player 2's actions end in "2"; their pad is the second one.
int playerOf(std::string_view action) {
    return !action.empty() && action.back() == '2' ? 1 : 0;
}

} // namespace

bool actionHeld(const Engine& engine, std::string_view action) {
    return engine.platform.keyHeld(engine.bindings.code(std::string(action))) ||
           padActionHeld(engine.platform, engine.pads, playerOf(action), action);
}

bool actionReleased(const Engine& engine, std::string_view action) {
    // Let go on the keyboard or on the pad, and held by neither now.
    if (actionHeld(engine, action)) return false;
    return engine.platform.keyReleased(engine.bindings.code(std::string(action))) ||
           padActionReleased(engine.platform, engine.pads, playerOf(action), action);
}

void player1Update(Engine& engine, level::Progression& progression) {
    platform::Platform& input = engine.platform;
    input.captureMouse();
    drawingSwitches(engine);
    if (input.keyReleased(key::Space)) progression.savemomentanlevel();

    const render::Camera& camera = engine.camera;
    engine.mouseWorld = render::toWorld(camera, core::roundToInt(camera.x), core::roundToInt(camera.y),
                                        {double(input.mouseX()), double(input.mouseY())});

    if (input.keyReleased(key::L)) physics::removeLiquidBox(engine.world, engine.world.liquidBoxCount);
    userZoom(engine);
    movement(engine, 0);
    if (input.keyReleased(key::P)) engine.cameraMode = nextCameraMode(engine.cameraMode);
    if (input.keyReleased(key::C)) engine.cameraMode = nextCameraMode(engine.cameraMode);
    abilities(engine, 0);

    if (input.keyReleased(key::Return)) {
        gui::removeAllWindows(engine.gui);
        engine.gui.nextInfoWindowY = gui::firstInfoWindowY;
        progression.restartlevel();
    }
}

void player2Update(Engine& engine) {
    const platform::Platform& input = engine.platform;
    physics::World& world = engine.world;
    movement(engine, 1);
    if (input.keyReleased(key::Digit1)) {
        // Swapping each particle's two positions reverses its velocity.
        for (int32_t i = 1; i <= world.particleCount; ++i)
            std::swap(world.particles[i].p, world.particles[i].oldp);
    }
    world.gravity = {world.gravity.x, input.keyHeld(key::Digit2) ? 0.0 : 1.0};
    abilities(engine, 1);
}

} // namespace players
