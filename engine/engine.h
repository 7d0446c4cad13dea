// The engine: every subsystem's state in one place, handed to the functions that work on it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/random.h"
#include "engine/level/objects.h"
#include "engine/physics/world.h"
#include "engine/players/key_bindings.h"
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
    std::array<players::PlayerSlot, 2> players{};
    players::KeyBindings bindings;
    render::Effects effects; // buffs, effect particles, debris, trails, sparks and the camera shake
    render::Weather weather; // the weather, its background colour and its particles
    std::string currentLevel = "levels\\new.lvl";
};

/// Empties the world and every list that belongs to a level; keeps what outlives levels (messages,
/// effect particles, weather, windows).
void clearWorld(Engine& engine);
