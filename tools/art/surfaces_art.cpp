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

// One course of bricks: the brick that covers `p`, as its rectangle (centre and half size); rows of
// `rowHeight` from `top`, bricks `brickWidth` long, every other row shifted by half a brick.
struct Brick {
    Vec centre;
    Vec half;
    int row;
    int column;
};

Brick brickAt(Vec p, float top, float rowHeight, float brickWidth) {
    const int row = static_cast<int>(std::floor((p.y - top) / rowHeight));
    const float shift = (row % 2 != 0) ? brickWidth / 2.0f : 0.0f;
    const int column = static_cast<int>(std::floor((p.x + shift) / brickWidth));
    return {{column * brickWidth - shift + brickWidth / 2.0f, top + row * rowHeight + rowHeight / 2.0f},
            {brickWidth / 2.0f, rowHeight / 2.0f},
            row,
            column};
}

// A steady random number in 0..1 for a brick.
float brickTone(int row, int column, uint32_t seed) {
    Rng rng(seed * 1000003ull + static_cast<uint64_t>(row) * 7919ull +
            static_cast<uint64_t>(column + 64) * 104729ull);
    return rng.range(0.0f, 1.0f);
}

} // namespace

Image paintWall() {
    Canvas canvas(128, 32);
    const Sdf slab = [](Vec p) { return roundedBox(p, {64, 16}, {62.5f, 14.5f}, 2.5f); };
    canvas.paint([&](Vec p) { return slab(p) - 1.5f; }, solid(ink()));
    canvas.paint(slab, solid(rgb(58, 56, 66))); // mortar
    const Sdf bricks = [&](Vec p) {
        const Brick b = brickAt(p, 1.5f, 14.5f, 32.0f);
        return std::max(roundedBox(p, b.centre, b.half - Vec{1.2f, 1.2f}, 2.0f), slab(p) + 0.5f);
    };
    const Shader stone = [&](Vec p) {
        const Brick b = brickAt(p, 1.5f, 14.5f, 32.0f);
        const Sdf own = [b](Vec q) { return roundedBox(q, b.centre, b.half - Vec{1.2f, 1.2f}, 2.0f); };
        Relief look;
        look.bevel = 3.0f;
        look.rim = 0.4f;
        look.gradient = 0.0f;
        look.grain = 0.28f;
        look.grainScale = 3.0f;
        look.seed = 83;
        const float tone = (brickTone(b.row, b.column, 5) - 0.5f) * 0.22f;
        return relief(own, shade(rgb(134, 130, 146), tone), look, b.centre, 16.0f)(p);
    };
    canvas.paint(bricks, stone);
    return canvas.finish(Finish::Sprite);
}

Image paintIcewall() {
    Canvas canvas(128, 32);
    const Sdf slab = [](Vec p) { return roundedBox(p, {64, 16}, {62.0f, 14.0f}, 5.0f); };
    Relief look;
    look.bevel = 8.0f;
    look.rim = 0.55f;
    look.grain = 0.1f;
    look.grainScale = 8.0f;
    look.grainStretch = {3.0f, 1.0f};
    look.seed = 89;
    inked(canvas, slab, relief(slab, rgb(146, 208, 240), look, {64, 16}, 30.0f), 2.0f);
    for (float x : {18.0f, 60.0f, 98.0f}) {
        canvas.paint(
            [x](Vec p) {
                return capsule(p, {x, 24}, {x + 12, 7}, 2.2f);
            },
            solid(rgb(255, 255, 255)), 0.5f);
        canvas.paint(
            [x](Vec p) {
                return capsule(p, {x + 7, 25}, {x + 15, 13}, 1.0f);
            },
            solid(rgb(255, 255, 255)), 0.45f);
    }
    for (const std::vector<Vec>& crack : {std::vector<Vec>{{40, 4}, {44, 12}, {41, 19}, {46, 27}},
                                          std::vector<Vec>{{84, 28}, {80, 19}, {86, 12}}})
        canvas.paint([&](Vec p) { return polyline(p, crack, 0.6f); }, solid(rgb(80, 140, 190)), 0.8f);
    return canvas.finish(Finish::Sprite);
}

Image paintRegion() {
    // A zone drawn at low alpha: soft violet-blue with wide diagonal bands and a brighter rim.
    constexpr int side = 128;
    Canvas canvas(side, side);
    canvas.paint([](Vec) { return -1.0f; },
                 [](Vec p) {
                     const float band = 0.5f + 0.5f * std::sin((p.x + p.y) * 3.14159265f / 16.0f);
                     const float edge = std::min(std::min(p.x, side - p.x), std::min(p.y, side - p.y));
                     const float rim = 1.0f - smoothstep(0.0f, 10.0f, edge);
                     const Colour base =
                         mix(rgb(92, 104, 196), rgb(130, 146, 232), smoothstep(0.3f, 0.7f, band));
                     return mix(base, rgb(200, 212, 255), rim * 0.8f);
                 });
    return canvas.finish(Finish::Sprite);
}

Image paintDefault() {
    // Drawn as a fan: the top-left corner sits on the body's centre and the right and bottom edges lie on
    // its rim. So the light falls off from the top-left and the rim gets a darker band.
    constexpr int side = 64;
    Canvas canvas(side, side);
    canvas.paint([](Vec) { return -1.0f; },
                 [](Vec p) {
                     const float out = std::max(p.x, p.y) / side;
                     const float rim = smoothstep(0.86f, 0.97f, out);
                     const float grain = (fractalNoise(p * (1.0f / 6.0f), 3, 97) - 0.5f) * 0.08f;
                     return shade(rgb(160, 162, 172), 0.12f - 0.3f * out * out - 0.35f * rim + grain);
                 });
    return canvas.finish(Finish::Sprite);
}

Image paintHalfspace() {
    constexpr int side = 64;
    Canvas canvas(side, side);
    canvas.paint([](Vec) { return -1.0f; },
                 [](Vec p) {
                     const float hatch = std::fabs(std::fmod(p.x + p.y, 16.0f) - 8.0f);
                     const float line = 1.0f - smoothstep(0.8f, 1.8f, hatch);
                     const float grain = (fractalNoise(p * (1.0f / 5.0f), 3, 101) - 0.5f) * 0.12f;
                     return shade(rgb(96, 104, 122), grain + line * 0.22f);
                 });
    return canvas.finish(Finish::Sprite);
}

Image paintHalfspaceLine() {
    // Three pixels deep on screen, stretched along the line; the band is laid lengthwise or crosswise
    // depending on the line's slope, so it stays nearly even both ways: bright with a gentle glow.
    Canvas canvas(64, 8);
    canvas.paint([](Vec) { return -1.0f; },
                 [](Vec p) {
                     const float across = std::fabs(p.y - 4.0f) / 4.0f;
                     const float along = std::fabs(p.x - 32.0f) / 32.0f;
                     return shade(rgb(226, 240, 214), -0.12f * across * across - 0.05f * along);
                 });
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
    constexpr int side = 64;
    Canvas canvas(side, side);
    canvas.paint([](Vec) { return -1.0f; },
                 [=](Vec p) {
                     float amount = (fractalNoise(p * (1.0f / 7.0f), 3, 113) - 0.5f) * 0.07f;
                     switch (texture) {
                     case Texture::Plain:
                         break;
                     case Texture::Grass:
                         amount += (fractalNoise({p.x / 1.5f, p.y / 9.0f}, 2, 127) - 0.5f) * 0.22f;
                         break;
                     case Texture::Mud:
                         amount += (fractalNoise(p * (1.0f / 4.0f), 3, 131) - 0.5f) * 0.25f;
                         break;
                     case Texture::Sky:
                         amount += 0.12f * (p.y / side - 0.5f);
                         break;
                     }
                     return shade(colour, amount);
                 });
    return canvas.finish(Finish::Sprite);
}

Image paintColouredWall() {
    // Laid at full alpha over a colour swatch: black stays clear so the colour shows; only the mortar, the
    // lit top lip of every course and the shaded bottom edge are painted.
    Canvas canvas(128, 32);
    const Colour mortar = rgb(44, 40, 52), lip = rgb(236, 236, 240), shadow = rgb(26, 24, 34);
    canvas.paint([](Vec p) { return capsule(p, {-2, 16}, {130, 16}, 1.1f); }, solid(mortar));
    for (int row = 0; row < 2; ++row) {
        const float y0 = row * 16.0f, shift = row == 0 ? 0.0f : 16.0f;
        for (float x = 32.0f - shift; x < 128.0f; x += 32.0f)
            if (x > 0.0f)
                canvas.paint(
                    [=](Vec p) {
                        return capsule(p, {x, y0 + 1}, {x, y0 + 15}, 1.1f);
                    },
                    solid(mortar));
        canvas.paint(
            [=](Vec p) {
                return capsule(p, {1, y0 + 2.6f}, {127, y0 + 2.6f}, 0.45f);
            },
            solid(lip), 0.8f);
    }
    canvas.paint([](Vec p) { return capsule(p, {-2, 30.5f}, {130, 30.5f}, 1.2f); }, solid(shadow));
    canvas.paint([](Vec p) { return capsule(p, {-2, 0.5f}, {130, 0.5f}, 0.9f); }, solid(ink()));
    return canvas.finish(Finish::Sprite);
}

Image paintColouredQuad() {
    // A bevelled frame over a colour swatch: lit top and left, shaded bottom and right, corner rivets,
    // and a clear middle where the colour shows.
    constexpr int side = 64;
    Canvas canvas(side, side);
    const Sdf outer = [](Vec p) { return roundedBox(p, {32, 32}, {31.0f, 31.0f}, 3.0f); };
    const Sdf inner = [](Vec p) { return roundedBox(p, {32, 32}, {24.0f, 24.0f}, 1.5f); };
    canvas.paint([&](Vec p) { return std::max(outer(p), -(inner(p) - 1.8f)); }, solid(ink()));
    const Sdf bevel = [&](Vec p) { return std::max(outer(p) + 1.5f, -(inner(p) - 1.0f)); };
    canvas.paint(bevel, [](Vec p) {
        // Which side of the frame: the diagonals split it into four mitred pieces.
        const Vec d = p - Vec{32, 32};
        if (std::fabs(d.x) > std::fabs(d.y)) return d.x < 0 ? rgb(214, 216, 226) : rgb(70, 66, 84);
        return d.y < 0 ? rgb(236, 238, 246) : rgb(54, 50, 66);
    });
    canvas.paint([&](Vec p) { return outlineBand(inner(p), 0.8f); }, solid(ink()));
    for (Vec at : {Vec{5, 5}, Vec{59, 5}, Vec{5, 59}, Vec{59, 59}}) {
        canvas.paint([at](Vec p) { return circle(p, at, 2.4f); }, solid(ink()));
        canvas.paint([at](Vec p) { return circle(p, at, 1.6f); }, solid(rgb(196, 200, 214)));
    }
    return canvas.finish(Finish::Sprite);
}

} // namespace art
