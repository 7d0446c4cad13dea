// Everything a level load works on: the world, the level's objects and script, the random source, the host.
#pragma once

#include "engine/core/random.h"
#include "engine/level/level_host.h"
#include "engine/level/objects.h"
#include "engine/physics/world.h"
#include "engine/script/model.h"

namespace level {

/// The state a level file fills, handed to the reader as one bundle of references.
struct LevelContext {
    physics::World& world;
    Objects& objects;
    script::Script& script;
    core::Random& random; // the liquids of a liquid box are scattered with it
    LevelHost& host;
};

} // namespace level
