#!/usr/bin/env bash
# Rebuilds the shipped levels from the level builder and records the replay of every campaign world (or of
# the worlds named, e.g. "3 7") with its bot into levels/replays/. Give the build folder first.
#
#   tools/level_bots/record_replays.sh BUILD_FOLDER [WORLD...]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:?usage: record_replays.sh BUILD_FOLDER [WORLD...]}
shift
worlds=("$@")
((${#worlds[@]})) || worlds=($(seq 1 12))
cmake --build "$build" --target level_builder level_bots level_runner game >/dev/null
"$build"/tools/level_builder levels >/dev/null
cmake --build "$build" --target game >/dev/null # copies the fresh levels into the run folder
mkdir -p levels/replays
for world in "${worlds[@]}"; do
    (cd "$build/run" && ./level_bots "world_$world" "$OLDPWD/levels/replays/world_$world.replay")
done
