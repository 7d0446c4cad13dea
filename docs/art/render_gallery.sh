#!/bin/sh
# Renders the art gallery (levels/gallery.lvl) the way the game draws it, with the level renderer, at the
# zooms 0, 0.3 and 0.5 under rain, snow and storm, into docs/art/in_game/.
#
#   docs/art/render_gallery.sh [build folder]      (default: build; needs its level_renderer and run folder:
#                                                   cmake --build build --target level_renderer art)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out="$root/docs/art/in_game"
mkdir -p "$out"
for weather in rain snow storm; do
    for zoom in 0 0.3 0.5; do
        # The gallery's own camera looks at (0, 90); 200 frames let the water settle and the weather fill in.
        "$build/tools/level_renderer" "$build/run" "$root/levels/gallery.lvl" \
            "$out/gallery_${weather}_zoom_${zoom}.png" --frames 200 --weather "$weather" --camera "0,90,$zoom"
    done
done
