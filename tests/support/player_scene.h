// A small world with both players on a floor, the default key bindings and a scripted keyboard, run
// through the players' part of a play frame and the step. Shared by the players' tests and benchmarks.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/level/progression.h"
#include "engine/progression.h"
#include "platform/headless/headless_platform.h"

namespace testing_support {

/// A progression that only records what was asked of it.
class RecordingProgression : public level::Progression {
  public:
    std::vector<std::string> calls;
    bool loadworld(const std::string& name) override {
        calls.push_back("loadworld(" + name + ")");
        return false;
    }
    bool startnextworld() override {
        calls.push_back("startnextworld()");
        return false;
    }
    bool restartlevel() override {
        calls.push_back("restartlevel()");
        return false;
    }
    void savemomentanlevel() override { calls.push_back("savemomentanlevel()"); }
};

/// Sets the twelve default bindings (arrows, right Control and Shift for player 1; W A S D, Q, E for 2).
void bindDefaultKeys(Engine& engine);

/// An engine on a headless machine with an empty world whose floor is a wall at y = `floorY`.
struct PlayerScene {
    explicit PlayerScene(double floorY = 600);

    /// Adds player 1 and player 2 with their top-left corners at the given points and finds both.
    void addPlayers(double x1, double y1, double x2, double y2);
    /// One frame as play runs it, without drawing: sample the keys, controllers and player updates,
    /// the step, the world rules and the liquids.
    void frame();
    /// The players' part of a frame only (sample, controller, update), without the step.
    void playersOnly();
    /// `count` frames.
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    /// Holds a key from the next frame on, or lets it go.
    void hold(int code);
    void letGo(int code);

    physics::Entity& body(int player) { return engine.world.entities[engine.players[player].entity]; }

    platform::HeadlessPlatform machine;
    Engine engine;
    RecordingProgression progression;
};

/// A level file played without drawing: loaded with both players through the engine's progression, then
/// stepped frame by frame as play runs it (players, effects, step, world reactions, liquids).
struct LevelRun {
    /// Loads `path` (in the game's path form, relative to the working folder); false without both players.
    explicit LevelRun(uint64_t seed = 11) : engine(machine, seed), host(engine), progression(engine, host) {
        bindDefaultKeys(engine);
    }
    bool load(const std::string& path);
    /// One frame with whatever keys the machine's script holds.
    void frame();
    physics::Entity& body(int player) { return engine.world.entities[engine.players[player].entity]; }

    platform::HeadlessPlatform machine;
    Engine engine;
    EngineLevelHost host;
    EngineProgression progression;
};

/// The mean velocity (p - oldp) of a body's particles.
core::Vec2 meanVelocity(const physics::Entity& body);

} // namespace testing_support
