// The level file writer: saves the world as a level file, and deletes an entity by a save-edit-load cycle.
#pragma once

#include <string_view>

#include "engine/level/level_context.h"
#include "engine/level/level_host.h"
#include "engine/level/objects.h"
#include "engine/physics/world.h"
#include "engine/script/model.h"

namespace level {

/// The scratch file of DeleteEntityByRewrite, in the program folder; it is left there afterwards.
inline constexpr std::string_view deleteScratchPath = "temp.del";

/// What a save writes beside its target until the file is complete and put in its place.
inline constexpr std::string_view partialSaveSuffix = ".part";

/// Writes the world, the level's objects, its script and the host's camera as a level file at path.
/// Only reads them, so it may run on another thread while they are only read there too. The file is
/// written beside path and moved over it once complete: a failed save leaves the old file as it was.
/// True when the file was written and put in place.
bool SaveLevel(const physics::World& world, const Objects& objects, const script::Script& script,
               const LevelHost& host, std::string_view path);

/// Removes entity and what is tied to it (its particles, the constraints on them, its liquid boxes) by
/// saving to deleteScratchPath, marking their lines "--DELETE--" in place and loading the file again.
/// False, with the world untouched, when the scratch file cannot be written; else LoadLevel's result.
bool DeleteEntityByRewrite(LevelContext& context, const physics::Entity& entity);

} // namespace level
