#!/bin/sh
# Renders four campaign worlds the way the game draws them, with the level renderer, into docs/levels/
# (the pictures in the README).
#
#   docs/levels/render_campaign.sh [build folder]   (default: build; needs its level_renderer and run folder:
#                                                    cmake --build build --target level_renderer art game)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out="$root/docs/levels"
# world, the weather its script sets, and the view (x, y, zoom) that shows the world's idea best
while read -r world weather camera; do
    "$build/tools/level_renderer" "$build/run" "$root/levels/world_$world.lvl" "$out/world_$world.png" \
        --size 960x600 --frames 120 --weather "$weather" --camera "$camera"
done <<'LIST'
1 rain 0,0,0
5 rain 0,0,0
8 rain 0,0,0
12 rain 0,0,0
LIST
