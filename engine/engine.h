// The engine: every subsystem's state in one place, handed to the functions that work on it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/random.h"
#include "engine/gui/gui.h"
#include "engine/level/level_context.h"
#include "engine/level/objects.h"
#include "engine/physics/world.h"
#include "engine/players/key_bindings.h"
#include "engine/players/pad_bindings.h"
#include "engine/players/player_slot.h"
#include "engine/render/camera.h"
#include "engine/render/draw_switches.h"
#include "engine/render/effects.h"
#include "engine/render/images.h"
#include "engine/render/weather.h"
#include "engine/script/model.h"
#include "platform/platform.h"

/// All state of one running program. Two engines never share anything.
struct Engine {
    explicit Engine(platform::Platform& platform, uint64_t seed = 1) : platform(platform) {
        random.seed(seed);
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    platform::Platform& platform;
    core::Random random;
    physics::World world;
    level::Objects objects;
    script::Script script;
    render::Camera camera;
    render::DrawSwitches switches;
    render::Images images;
    float markerAngle = 0; // the turn shared by every on-screen marker, one degree per frame
    gui::Gui gui;
    std::array<players::PlayerSlot, 2> players{};
    players::KeyBindings bindings;
    players::PadBindings pads = players::defaultPadBindings(); // the pads' actions, from pads.ini
    render::Effects effects; // buffs, effect particles, debris, trails, sparks and the camera shake
    render::Weather weather; // the weather, its background colour and its particles
    std::string currentLevel = "levels\\new.lvl";
    // Players found after loads; it only grows, and only whether it exceeds one matters.
    int32_t playersFound = 0;
    int32_t cameraMode = 1; // whom the play camera follows: 1 player 1, 2 player 2, 3 both
    core::Vec2 mouseWorld;  // the mouse in world coordinates, refreshed by player 1's update
};

/// Empties the world and every list that belongs to a level (the tips too); keeps what outlives levels
/// (messages, effect particles, weather, windows).
void clearWorld(Engine& engine);

/// The world's part of a play frame at the camera's rounded position: effects, weather, the frame drawn
/// (showing the world as the last step left it), then the step, the world reactions and the liquids.
void sceneFrame(Engine& engine, int fps);

/// Empties the per-level lists outside the world, the level objects and the script (tips, buffs, trails).
void clearLevelLists(Engine& engine);

/// The level reader's view of an engine: reports go to the in-screen log, the camera line moves the camera.
class EngineLevelHost : public level::LevelHost {
  public:
    /// How many frames the program's own red reports stay in the log.
    static constexpr int reportLife = 1000;

    explicit EngineLevelHost(Engine& engine) : engine_(engine) {}
    void levelCleared() override;
    void messageBox(const std::string& title, const std::string& text) override;
    void addMessage(const std::string& text, uint8_t r, uint8_t g, uint8_t b) override;
    void setCamera(int32_t x, int32_t y, float zoom) override;
    void camera(double& x, double& y, double& zoom) const override;

  private:
    Engine& engine_;
};

/// The bundle a level load works on, for this engine and host.
inline level::LevelContext levelContext(Engine& engine, level::LevelHost& host) {
    return {engine.world, engine.objects, engine.script, engine.random, host};
}
