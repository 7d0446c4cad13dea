// The main menu's floating bodies with their words, and the editor's tool icons (one tile family).
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tools/art/painters.h"
#include "tools/art/shapes.h"
#include "tools/art/style.h"

namespace art {
namespace {

// The largest size at which `word` fits in `maxWidth` x `maxHeight` pixels of ink.
Mask fittedWord(const Lettering& lettering, const std::string& word, int maxWidth, int maxHeight) {
    // Tries 72, 70, 68 and so on down to 12 and returns the first fit, which is therefore the
    // largest of these sizes. The ink bounds are measured, not the mask's own size, so blank
    // margins do not count against the limits.
    for (int size = 72; size >= 12; size -= 2) {
        Mask mask = lettering.render(word, size);
        int left, top, right, bottom;
        mask.inkBounds(left, top, right, bottom);
        if (right - left <= maxWidth && bottom - top <= maxHeight) return mask;
    }
    // Nothing fitted, so the word is set at 12 even though its ink is larger than the limits.
    return lettering.render(word, 12);
}

// Lays `mask` at integer offset `origin` with `shader`, at `opacity`.
void paintMask(Canvas& canvas, const Mask& mask, Vec origin, const Shader& shader, float opacity) {
    // Subtracting the origin turns a canvas point into a mask point. Outside the mask the coverage
    // is 0, so nothing is painted there.
    canvas.paintCoverage([&](Vec p) { return mask.sample(p - origin) * opacity; }, shader);
}

const Vec iconCentre{16, 16};

Sdf iconInside() {
    // Half-size 12 against the tile's 14.5 keeps the area 2.5 pixels inside the tile's edge.
    // Painters clip a shape to it by taking the larger of the two distances.
    return [](Vec p) { return roundedBox(p, iconCentre, {12.0f, 12.0f}, 4.5f); };
}

// The tile every icon sits on: dark slate, lit rim, a thin cyan line inside the edge.
Canvas iconTile() {
    Canvas canvas(32, 32);
    const Sdf tile = [](Vec p) { return roundedBox(p, iconCentre, {14.5f, 14.5f}, 6.0f); };
    Relief look;
    look.bevel = 4.0f;
    look.rim = 0.35f;
    look.gradient = 0.15f;
    inked(canvas, tile, relief(tile, rgb(46, 58, 78), look, iconCentre, 15.0f), 1.0f);
    // Distances are negative inside a shape, so adding 1.8 moves the zero line, and the cyan band
    // on it, 1.8 pixels inwards.
    canvas.paint([&](Vec p) { return outlineBand(tile(p) + 1.8f, 0.45f); }, solid(rgb(80, 200, 230)), 0.5f);
    return canvas;
}

const Colour glyphLight = rgb(222, 240, 250);
const Colour glyphAccent = rgb(86, 212, 238);

} // namespace

// Paints back to front: tile, gloss, the word's shadow, its ink rim, then the word itself. The
// word is fitted to 196 x 64 pixels of ink, well within the 246 x 136 tile.
Image paintMenuBody(const Lettering& lettering, const std::string& word, Colour colour) {
    constexpr int width = 256, height = 146;
    const Vec centre{width / 2.0f, height / 2.0f};
    Canvas canvas(width, height);
    const Sdf tile = [centre](Vec p) { return roundedBox(p, centre, {123.0f, 68.0f}, 28.0f); };
    Relief look;
    look.bevel = 18.0f;
    look.rim = 0.42f;
    look.gradient = 0.2f;
    look.grain = 0.05f;
    look.grainScale = 12.0f;
    inked(canvas, tile, relief(tile, colour, look, centre, 90.0f), 4.0f);
    gloss(canvas, {centre.x, 26.0f}, {96.0f, 13.0f}, Colour{1, 1, 1}, 0.25f, 10.0f);

    const Mask text = fittedWord(lettering, word, 196, 64);
    int left, top, right, bottom;
    text.inkBounds(left, top, right, bottom);
    // Centres the ink, not the mask, on the tile, 3 pixels below the middle. Rounding keeps mask
    // pixels in step with canvas pixels: ink from column 10 to 111 gives 128 - 60.5 = 67.5, so the
    // origin's x is 68.
    const Vec origin{std::round(centre.x - (left + right) / 2.0f),
                     std::round(centre.y + 3.0f - (top + bottom) / 2.0f)};
    // The grown mask keeps the size of the text mask, so one origin places shadow, rim and word in
    // register.
    const Mask rim = text.dilated(3.5f);
    paintMask(canvas, rim, origin + Vec{3, 4}, solid(shade(colour, -0.6f)), 0.55f);
    paintMask(canvas, rim, origin, solid(ink()), 1.0f);
    // At least 1, so the gradient below does not divide by zero when the mask holds no ink.
    const float textTop = origin.y + top, textHeight = std::max(1, bottom - top);
    paintMask(
        canvas, text, origin,
        [=](Vec p) { return mix(rgb(255, 255, 255), rgb(255, 236, 200), (p.y - textTop) / textHeight); },
        1.0f);
    return canvas.finish(Finish::Sprite);
}

Image paintIconHalfspace() {
    Canvas canvas = iconTile();
    const Sdf inside = iconInside();
    const Vec a{4, 19}, b{28, 15};
    // Cross product of the line with the point: 0 on the line, positive under it, as y grows
    // downwards. Dividing by 24, the line's horizontal run, turns it into roughly a pixel
    // distance: (16, 21) gives 96 / 24 = 4, and the line passes (16, 17).
    auto below = [=](Vec p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    canvas.paint([&](Vec p) { return std::max(inside(p), -below(p) / 24.0f); },
                 [](Vec p) {
                     // Diagonal stripes that repeat whenever x + y grows by 5. The value is 0 in
                     // the middle of a stripe, where the colour is lightest: x + y = 8.5 gives
                     // 72.5, remainder 2.5, minus 2.5.
                     const float hatch = std::fabs(std::fmod(p.x + p.y + 64.0f, 5.0f) - 2.5f);
                     return mix(rgb(70, 86, 110), rgb(120, 150, 176), 1.0f - smoothstep(0.5f, 1.2f, hatch));
                 });
    canvas.paint([&](Vec p) { return std::max(capsule(p, a, b, 1.3f), inside(p)); }, solid(glyphLight));
    canvas.paint([](Vec p) { return capsule(p, {16, 16}, {16, 9}, 1.2f); }, solid(glyphAccent));
    canvas.paint([](Vec p) { return polygon(p, {{16, 4.5f}, {20, 10}, {12, 10}}); }, solid(glyphAccent));
    return canvas.finish(Finish::Sprite);
}

Image paintIconCircle() {
    Canvas canvas = iconTile();
    canvas.paint([](Vec p) { return outlineBand(circle(p, iconCentre, 8.5f), 1.1f); }, solid(glyphLight));
    // Eight beads 45 degrees apart, the first at the top of the ring. The ink disc goes first and
    // is 0.6 pixels larger, which leaves a dark edge round each bead.
    for (int i = 0; i < 8; ++i) {
        const Vec at = iconCentre + rotated({0.0f, -8.5f}, 45.0f * i);
        canvas.paint([at](Vec p) { return circle(p, at, 2.2f); }, solid(ink()));
        canvas.paint([at](Vec p) { return circle(p, at, 1.6f); }, solid(glyphAccent));
    }
    canvas.paint([](Vec p) { return circle(p, iconCentre, 1.6f); }, solid(glyphAccent));
    return canvas.finish(Finish::Sprite);
}

Image paintIconBind() {
    Canvas canvas = iconTile();
    const Vec a{9.5f, 22.5f}, b{22.5f, 9.5f};
    // The link is painted before the nodes, so their discs cover its ends.
    canvas.paint([&](Vec p) { return capsule(p, a, b, 2.4f); }, solid(ink()));
    canvas.paint([&](Vec p) { return capsule(p, a, b, 1.5f); }, solid(rgb(232, 150, 86)));
    for (Vec at : {a, b}) {
        const Sdf node = [at](Vec p) { return circle(p, at, 3.6f); };
        Relief look;
        look.bevel = 2.0f;
        look.rim = 0.4f;
        inked(canvas, node, relief(node, glyphLight, look, at, 3.6f), 1.0f);
    }
    return canvas.finish(Finish::Sprite);
}

Image paintIconWaterspace() {
    Canvas canvas = iconTile();
    const Sdf inside = iconInside();
    // The height of the water's surface, between y = 12.4 and 15.6. The fill and the crest line
    // both use it, so they stay together.
    auto surface = [](float x) { return 14.0f + 1.6f * std::sin(x * 0.55f); };
    canvas.paint([&](Vec p) { return std::max(inside(p), surface(p.x) - p.y); },
                 [&](Vec p) { return mix(rgb(70, 160, 240), rgb(28, 80, 170), (p.y - 12.0f) / 16.0f); });
    std::vector<Vec> wave;
    // The points run from 3 to 29, one pixel past the clipping area on both sides, so the line's
    // ends are cut off and it seems to run on.
    for (float x = 3.0f; x <= 29.0f; x += 1.0f) wave.push_back({x, surface(x)});
    canvas.paint([&](Vec p) { return std::max(polyline(p, wave, 1.0f), inside(p)); }, solid(glyphLight));
    for (const Spot& bubble : {Spot{{11, 22}, 1.8f}, Spot{{19, 24}, 1.3f}, Spot{{22, 19}, 1.0f}})
        canvas.paint([&](Vec p) { return outlineBand(circle(p, bubble.at, bubble.r), 0.45f); },
                     solid(glyphLight));
    return canvas.finish(Finish::Sprite);
}

Image paintIconPortal() {
    Canvas canvas = iconTile();
    for (const std::pair<float, Colour>& side :
         {std::pair{10.5f, rgb(255, 150, 40)}, std::pair{21.5f, rgb(70, 160, 255)}}) {
        const float x = side.first;
        const Colour colour = side.second;
        const Sdf ring = [x](Vec p) { return ellipse(p, {x, 16}, {4.5f, 9.5f}); };
        canvas.paint(ring, [=](Vec p) {
            // Dark in the middle and brighter outwards: 0.35 of the colour at the centre, 0.8 at
            // distance 9. The sides, only 4.5 away, get half of that change, about 0.58.
            return mix(colour * 0.35f, colour * 0.8f, length(p - Vec{x, 16}) / 9.0f);
        });
        canvas.paint([&](Vec p) { return outlineBand(ring(p), 1.2f); }, solid(shade(colour, 0.25f)));
    }
    return canvas.finish(Finish::Sprite);
}

} // namespace art
