// The level file reader: clears the world and rebuilds it from a level file, and reads trigger files.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/level/level_context.h"

namespace level {

/// Most records of each list (half-spaces, water spaces, regions, lights, markers, portals, triggers)
/// that one load creates; lines past it are skipped like any refused line.
inline constexpr int32_t maxLoadedListRecords = 10000;

/// Most bytes one load reads from trigger files in all, so that a level naming a trigger file again
/// and again (itself included) still loads in bounded time.
inline constexpr int64_t maxTriggerFileBytes = int64_t{16} << 20;

/// Clears the world, the level's objects and script, then builds the level from the file at path.
/// False when the file cannot be opened (the world then stays empty).
bool LoadLevel(LevelContext& context, std::string_view path);

/// Appends the triggers of the trigger file at path; a missing file adds the red message
/// path + "not found".
void LoadTriggerFile(LevelContext& context, std::string_view path);

} // namespace level
