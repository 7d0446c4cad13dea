#!/bin/sh
# Renders four campaign worlds the way the game draws them, with the level renderer, into docs/levels/
# (the pictures in the README). The renderer runs no triggers, so each world's weather is given here.
#
#   docs/levels/render_campaign.sh [build folder]   (default: build; needs its level_renderer and run folder:
#                                                    cmake --build build --target level_renderer game)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out="$root/docs/levels"
# world, its weather, and the view (x, y, zoom) that shows the world's idea
while read -r world weather camera; do
    "$build/tools/level_renderer" "$build/run" "$root/levels/world_$world.lvl" "$out/world_$world.png" \
        --size 1280x640 --frames 120 --weather "$weather" --camera "$camera"
done <<'LIST'
2 snow 700,250,0.55
6 firerain 700,300,0.55
8 rain 900,250,0.55
12 firerain 900,350,0.55
LIST
