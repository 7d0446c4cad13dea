// The players' test scene: a floor, two players and the keys, stepped without drawing.
#include "tests/support/player_scene.h"

#include "engine/level/catalogue.h"
#include "engine/physics/liquids.h"
#include "engine/physics/step.h"
#include "engine/players/body_controller.h"
#include "engine/players/find_player.h"
#include "engine/players/player_input.h"
#include "engine/render/effects.h"
#include "engine/render/world_reactions.h"

namespace testing_support {

void bindDefaultKeys(Engine& engine) {
    namespace key = platform::key;
    const std::pair<const char*, int> defaults[] = {
        {"jump", key::Up},     {"slide", key::Down},         {"left", key::Left},
        {"right", key::Right}, {"shock", key::RightControl}, {"grab", key::RightShift},
        {"jump2", key::W},     {"slide2", key::S},           {"left2", key::A},
        {"right2", key::D},    {"shock2", key::Q},           {"grab2", key::E}};
    // Assigning through map[name] replaces an earlier binding of the same name and leaves other
    // names alone.
    for (const auto& [name, code] : defaults) engine.bindings.map[name] = static_cast<int16_t>(code);
}

PlayerScene::PlayerScene(double floorY) : engine(machine, 3) {
    bindDefaultKeys(engine);
    // The cast cuts off a fraction, so a floorY of 600.7 puts the floor at 600. The direction (1,
    // 0) makes it solid below.
    physics::addHalfSpace(engine.world, 0, static_cast<int32_t>(floorY), 1, 0);
}

void PlayerScene::addPlayers(double x1, double y1, double x2, double y2) {
    level::CreatePlayer(engine.world, engine.random, x1, y1);
    level::CreatePlayer2(engine.world, engine.random, x2, y2);
    physics::step(engine.world); // centres and bounds as a loaded level has them after its first step
    // Counted afresh from 0 to 2. playersOnly() drives the second player only when both were
    // found.
    engine.playersFound = 0;
    if (players::findPlayer(engine.world, engine.players[0], "player")) ++engine.playersFound;
    if (players::findPlayer(engine.world, engine.players[1], "player2")) ++engine.playersFound;
}

void PlayerScene::playersOnly() {
    // Sampling comes first, so the controllers and updates below see this frame's keys.
    machine.sampleInput();
    players::controlBody(engine.world, engine.random, engine.players[0]);
    players::player1Update(engine, progression);
    // The order differs between the players: player 1 is controlled and then updated, player 2
    // updated and then controlled. LevelRun::frame keeps the same order, and changing it in one
    // place would make the two disagree.
    if (engine.playersFound > 1) {
        players::player2Update(engine);
        players::controlBody(engine.world, engine.random, engine.players[1]);
    }
}

void PlayerScene::frame() {
    playersOnly();
    render::effectsUpdate(engine.effects, engine.random);
    physics::step(engine.world);
    physics::liquidsFrame(engine.world);
}

void PlayerScene::hold(int code) {
    // sampledFrames() is the number of the frame sampled next, so the key counts from the coming
    // frame() or playersOnly() call. It needs letGo() to come up again.
    machine.script(machine.sampledFrames()).down(code);
}

void PlayerScene::letGo(int code) {
    machine.script(machine.sampledFrames()).up(code);
}

bool LevelRun::load(const std::string& path) {
    engine.currentLevel = path;
    try {
        // A load that asks the program to end arrives here as ExitRequested and becomes false.
        // Other exceptions pass on to the caller, and currentLevel keeps the new path even after a
        // failure.
        progression.loadAndFindPlayers(path);
    } catch (const platform::ExitRequested&) {
        return false;
    }
    return true;
}

// Call this only after load() returned true: both players are driven without a look at
// playersFound, unlike in PlayerScene. The reactions come after the step and before the liquids.
void LevelRun::frame() {
    machine.sampleInput();
    players::controlBody(engine.world, engine.random, engine.players[0]);
    players::player1Update(engine, progression);
    players::player2Update(engine);
    players::controlBody(engine.world, engine.random, engine.players[1]);
    render::effectsUpdate(engine.effects, engine.random);
    physics::step(engine.world);
    render::worldReactions(engine, 0, 0, 0);
    physics::liquidsFrame(engine.world);
}

core::Vec2 meanVelocity(const physics::Entity& body) {
    core::Vec2 sum{0, 0};
    for (const physics::Particle* q : body.particles) sum += q->p - q->oldp;
    // Every particle weighs the same, whatever its mass: velocities (1, 0) and (3, 0) give (2, 0).
    // A body without particles gives (0, 0) instead of a division by zero.
    return body.particles.empty() ? sum : sum * (1.0 / static_cast<double>(body.particles.size()));
}

} // namespace testing_support
