// Surfaces: stone and ice walls, fills, the zone pattern, half-space pictures, liquids, colour swatches
// and the two overlays that give coloured walls and plates their structure.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/art/painters.h"
#include "tools/art/shapes.h"
#include "tools/art/style.h"

namespace art {
namespace {

// Soft shading for pictures stretched over bodies and screen areas: noise whose cells are `cell` picture
// pixels wide and tall (scaled by `stretch`), so that the detail is broad and survives a tenfold stretch.
float broadNoise(Vec p, float cell, Vec stretch, uint32_t seed) {
    return fractalNoise({p.x / (cell * stretch.x), p.y / (cell * stretch.y)}, 3, seed) - 0.5f;
}

// The long slab both walls share: a rounded box over the whole picture whose long edges are bevelled,
// the top lit and the bottom in shade; `top` and `bottom` are the bevels' depths in picture pixels.
struct Slab {
    float width, height, top, bottom;

    float distance(Vec p) const {
        return roundedBox(p, {width / 2.0f, height / 2.0f}, {width / 2.0f - 1.0f, height / 2.0f - 1.0f},
                          6.0f);
    }
    // -1 (deep in the bottom bevel's shade) .. 1 (on the lit top lip); 0 on the face.
    float bevel(Vec p) const {
        const float fromTop = p.y - 1.0f, fromBottom = height - 1.0f - p.y;
        if (fromTop < top) return 1.0f - smoothstep(0.0f, top, fromTop);
        if (fromBottom < bottom) return -(1.0f - smoothstep(0.0f, bottom, fromBottom));
        return 0.0f;
    }
};

} // namespace

Image paintWall() {
    // A long slab of dressed stone: no joints at a fixed spacing, so that it reads the same stretched over
    // a short step or a long bank; broad weathering, fine strata along its length and bevelled long edges.
    constexpr float width = 512.0f, height = 64.0f;
    const Slab slab{width, height, 9.0f, 11.0f};
    Canvas canvas(static_cast<int>(width), static_cast<int>(height));
    canvas.paint([&](Vec p) { return slab.distance(p); }, solid(rgb(46, 40, 44)));
    canvas.paint([&](Vec p) { return slab.distance(p) + 1.5f; },
                 [&](Vec p) {
                     const float weather = broadNoise(p, 40.0f, {3.0f, 1.0f}, 83) * 0.32f;
                     const float strata = broadNoise(p, 6.0f, {12.0f, 0.5f}, 89) * 0.16f;
                     const float speck = broadNoise(p, 1.5f, {1.0f, 1.0f}, 97) * 0.06f;
                     const float edge = slab.bevel(p);
                     const float lip = edge > 0.0f ? 0.42f * edge * edge : 0.5f * edge;
                     return shade(rgb(164, 154, 146), weather + strata + speck + lip);
                 });
    // A thin bright lip right under the top edge catches the light.
    canvas.paint(
        [&](Vec p) {
            return capsule(p, {6, 3.2f}, {width - 6, 3.2f}, 0.8f);
        },
        solid(rgb(236, 228, 216)), 0.7f);
    return canvas.finish(Finish::Sprite);
}

Image paintIcewall() {
    // A long bar of clear ice: deep blue at the bottom, pale at the lit top lip, with broad frosty clouds
    // and a few long gleams that stretch with the bar instead of repeating along it.
    constexpr float width = 512.0f, height = 64.0f;
    const Slab slab{width, height, 10.0f, 12.0f};
    Canvas canvas(static_cast<int>(width), static_cast<int>(height));
    canvas.paint([&](Vec p) { return slab.distance(p); }, solid(rgb(40, 78, 120)));
    canvas.paint([&](Vec p) { return slab.distance(p) + 1.5f; },
                 [&](Vec p) {
                     const float depth = p.y / height;
                     const Colour body = mix(rgb(196, 236, 252), rgb(96, 170, 222), depth);
                     const float frost = broadNoise(p, 36.0f, {4.0f, 1.0f}, 101) * 0.24f;
                     const float edge = slab.bevel(p);
                     return shade(body, frost + (edge > 0.0f ? 0.5f * edge : 0.35f * edge));
                 });
    for (const Stroke& gleam : {Stroke{{40, 22}, {230, 14}, 2.2f}, Stroke{{300, 30}, {470, 20}, 1.6f},
                                Stroke{{120, 40}, {260, 35}, 1.0f}})
        canvas.paint([&](Vec p) { return capsule(p, gleam.a, gleam.b, gleam.halfWidth); },
                     solid(rgb(255, 255, 255)), 0.45f);
    canvas.paint(
        [&](Vec p) {
            return capsule(p, {6, 3.4f}, {width - 6, 3.4f}, 1.0f);
        },
        solid(rgb(250, 254, 255)), 0.8f);
    return canvas.finish(Finish::Sprite);
}

Image paintRegion() {
    // A trigger zone, laid at low alpha over any rectangle: a glowing rim on every side that fades into a
    // calm middle, so a zone of any size reads as a field with a bright border.
    constexpr int side = 128;
    Canvas canvas(side, side);
    canvas.paint([](Vec) { return -1.0f; },
                 [](Vec p) {
                     const float edge = std::min(std::min(p.x, side - p.x), std::min(p.y, side - p.y));
                     const float rim = 1.0f - smoothstep(0.0f, 22.0f, edge);
                     const float line = 1.0f - smoothstep(2.0f, 5.0f, edge);
                     const float shimmer = broadNoise(p, 40.0f, {1.0f, 1.0f}, 109) * 0.12f;
                     const Colour base = shade(rgb(120, 150, 236), shimmer);
                     return mix(mix(base, rgb(190, 210, 255), rim * 0.7f), rgb(240, 246, 255), line);
                 });
    return canvas.finish(Finish::Sprite);
}

Image paintDefault() {
    // A body without a picture is drawn as a fan of quads, each with this picture's top-left corner on the
    // body's centre, its top row and left column on the spokes between quads and its right column and
    // bottom row on the rim. Everything here depends on (min, max) of the two coordinates, so neighbouring
    // quads meet without a seam: a rubbery stone disc with a speckled face and a lit, rounded rim.
    constexpr int side = 64;
    Canvas canvas(side, side);
    canvas.paint([](Vec) { return -1.0f; },
                 [](Vec p) {
                     const float out = std::max(p.x, p.y) / side, across = std::min(p.x, p.y);
                     const Vec q{across, std::max(p.x, p.y)};
                     const float mottle = broadNoise(q, 9.0f, {1.0f, 1.0f}, 113) * 0.16f;
                     const float speck = broadNoise(q, 1.6f, {1.0f, 1.0f}, 127);
                     const float fleck =
                         smoothstep(0.18f, 0.3f, speck) * 0.18f - smoothstep(0.2f, 0.32f, -speck) * 0.2f;
                     const float rimLight =
                         smoothstep(0.70f, 0.86f, out) * (1.0f - smoothstep(0.88f, 0.95f, out));
                     const float rimShade = smoothstep(0.9f, 1.0f, out);
                     return shade(rgb(196, 184, 170),
                                  0.06f - 0.12f * out + mottle + fleck + 0.22f * rimLight - 0.45f * rimShade);
                 });
    return canvas.finish(Finish::Sprite);
}

Image paintHalfspace() {
    constexpr int side = 64;
    Canvas canvas(side, side);
    canvas.paint([](Vec) { return -1.0f; },
                 [](Vec p) {
                     return shade(rgb(110, 116, 132), broadNoise(p, 16.0f, {1.0f, 1.0f}, 101) * 0.14f);
                 });
    return canvas.finish(Finish::Sprite);
}

Image paintHalfspaceLine() {
    // Three pixels deep on screen, laid lengthwise or crosswise depending on the line's slope: an even
    // light lip, so it reads the same both ways.
    Canvas canvas(64, 8);
    canvas.paint([](Vec) { return -1.0f; }, solid(rgb(232, 238, 214)));
    return canvas.finish(Finish::Sprite);
}

Image paintLiquid(Colour core, Colour rim) {
    // Added to the screen: a soft round blob, bright in the middle and fading to black at the edge.
    constexpr int side = 32;
    Canvas canvas(side, side);
    canvas.addLight([=](Vec p) {
        const float t = saturate(1.0f - length(p - Vec{16, 16}) / 15.5f);
        return mix(rim, core, t * t) * std::pow(t, 1.2f);
    });
    return canvas.finish(Finish::Glow);
}

Image paintSwatch(Colour colour, Texture texture) {
    // Stretched over whole screen areas (the fills of grounds and waters), over walls and plates, and
    // squeezed into three- and five-pixel strips and frames, in any orientation and often stretched far more
    // one way than the other: so the texture is broad, faint and the same in every direction, with no edge
    // of its own, and nothing in it turns into streaks. A splash drop is drawn at a quarter of the swatch's
    // own size, so the swatch is kept small (64) for the drops to stay drops; its texture is laid out on a
    // 128 grid (`at`), which keeps the broad look of the stretched fills.
    constexpr int side = 64;
    constexpr float grid = 128.0f / side;
    Canvas canvas(side, side);
    canvas.paint([](Vec) { return -1.0f; },
                 [=](Vec at) {
                     const Vec p = at * grid;
                     // Water strips lay the whole width along each short piece of the strip: only broad
                     // changes there.
                     float amount = broadNoise(p, 64.0f, {1.0f, 1.0f}, 113) * 0.10f;
                     switch (texture) {
                     case Texture::Plain:
                         break;
                     case Texture::Grass:
                         // Tufts of two greens in broad patches, a finer mottle among them.
                         amount += broadNoise(p, 22.0f, {1.0f, 1.0f}, 127) * 0.14f;
                         amount += broadNoise(p, 7.0f, {1.0f, 1.0f}, 131) * 0.04f;
                         break;
                     case Texture::Mud:
                         // Damp dark patches and lighter dry clods.
                         amount += broadNoise(p, 26.0f, {1.0f, 1.0f}, 137) * 0.14f;
                         amount += broadNoise(p, 8.0f, {1.0f, 1.0f}, 139) * 0.04f;
                         break;
                     case Texture::Sky:
                         amount += broadNoise(p, 30.0f, {1.5f, 1.0f}, 149) * 0.16f;
                         break;
                     }
                     return shade(colour, amount);
                 });
    return canvas.finish(Finish::Sprite);
}

Image paintColouredWall() {
    // Laid at full alpha over a colour swatch stretched on the same slab: black stays clear so the colour
    // shows; only the lit top lip, the shaded bottom bevel and a dark rim are painted, with nothing repeating
    // along the slab's length.
    constexpr float width = 512.0f, height = 64.0f;
    Canvas canvas(static_cast<int>(width), static_cast<int>(height));
    const Sdf outer = [&](Vec p) {
        return roundedBox(p, {width / 2.0f, height / 2.0f}, {width / 2.0f - 0.5f, height / 2.0f - 0.5f},
                          5.0f);
    };
    const Sdf face = [&](Vec p) {
        return roundedBox(p, {width / 2.0f, height / 2.0f - 1.0f},
                          {width / 2.0f - 5.0f, height / 2.0f - 9.0f}, 3.0f);
    };
    // The frame: everything of the slab outside its face, lit at the top, shaded at the bottom and ends.
    canvas.paint([&](Vec p) { return std::max(outer(p), -face(p)); },
                 [&](Vec p) {
                     if (p.y < height / 2.0f - 2.0f && p.x > 4.0f && p.x < width - 4.0f)
                         return mix(rgb(250, 248, 240), rgb(206, 204, 200), saturate((p.y - 1.5f) / 5.0f));
                     return mix(rgb(70, 64, 74), rgb(34, 30, 40), saturate((p.y - (height - 10.0f)) / 9.0f));
                 });
    canvas.paint([&](Vec p) { return outlineBand(outer(p) + 0.6f, 0.6f); }, solid(rgb(30, 26, 34)));
    return canvas.finish(Finish::Sprite);
}

Image paintColouredQuad() {
    // A bevelled frame over a colour swatch, thin so that it keeps its look stretched over a long plate:
    // lit top and left, shaded bottom and right, mitred at the corners, and a clear middle.
    constexpr int side = 128;
    Canvas canvas(side, side);
    const Sdf outer = [](Vec p) { return roundedBox(p, {64, 64}, {63.5f, 63.5f}, 5.0f); };
    const Sdf inner = [](Vec p) { return roundedBox(p, {64, 64}, {55.0f, 55.0f}, 2.0f); };
    canvas.paint([&](Vec p) { return std::max(outer(p), -inner(p)); },
                 [](Vec p) {
                     // Which side of the frame: the diagonals split it into four mitred pieces.
                     const Vec d = p - Vec{64, 64};
                     if (std::fabs(d.x) > std::fabs(d.y))
                         return d.x < 0 ? rgb(220, 222, 230) : rgb(72, 68, 86);
                     return d.y < 0 ? rgb(244, 244, 248) : rgb(56, 52, 68);
                 });
    canvas.paint([&](Vec p) { return outlineBand(outer(p) + 0.6f, 0.6f); }, solid(rgb(30, 26, 34)));
    canvas.paint([&](Vec p) { return outlineBand(inner(p) - 0.5f, 0.5f); }, solid(rgb(40, 36, 50)), 0.7f);
    return canvas.finish(Finish::Sprite);
}

} // namespace art
