// The window theme: dark slate glass with a cyan accent. Frames are built from a fill, an edge strip
// (its top faces outwards) and a corner piece (the top-left corner, turned for the others).
#include <algorithm>
#include <cmath>

#include "tools/art/painters.h"
#include "tools/art/shapes.h"
#include "tools/art/style.h"

namespace art {
namespace {

// How deep each frame's edge and corner pictures are: the window's is drawn 6 pixels deep, pixel for
// pixel. Widget frames are drawn 2 deep, and 16 deep around the key-capture box, so theirs are painted at
// four picture pixels to a frame pixel: they read the same squeezed to 2 or stretched to 16.
int pictureDepth(GuiPart part) {
    return part == GuiPart::Window ? 6 : 8;
}
float picturePixelsPerFramePixel(GuiPart part) {
    return part == GuiPart::Window ? 1.0f : 4.0f;
}

Colour accentOf(GuiPart part) {
    switch (part) {
    case GuiPart::Window:
        return rgb(72, 204, 236);
    case GuiPart::Button:
        return rgb(92, 190, 220);
    case GuiPart::Trackbar:
        return rgb(60, 130, 160);
    case GuiPart::ScrollArea:
        return rgb(58, 150, 182);
    }
    return rgb(72, 204, 236);
}

// The frame's colour at `depth` pixels in from its outer edge: an ink line, the accent line, then (for
// the deep window frame) slate darkening into the fill.
Colour frameColour(GuiPart part, float depth) {
    if (depth < 1.0f) return ink();
    if (depth < 2.0f) return accentOf(part);
    return mix(rgb(60, 76, 98), rgb(40, 50, 66), (depth - 2.0f) / 4.0f);
}

const Colour slateButton = rgb(58, 72, 94);

// A title-bar button: a slate key with an ink rim, the glyph painted on top by the caller.
Canvas titleButton() {
    Canvas canvas(19, 19);
    const Sdf key = [](Vec p) { return roundedBox(p, {9.5f, 9.5f}, {8.5f, 8.5f}, 4.0f); };
    Relief look;
    look.bevel = 3.0f;
    look.rim = 0.35f;
    look.gradient = 0.2f;
    inked(canvas, key, relief(key, slateButton, look, {9.5f, 9.5f}, 9.0f), 1.0f);
    return canvas;
}

const Colour glyph = rgb(176, 232, 248);

} // namespace

Image paintGuiFill(GuiPart part) {
    const int side = part == GuiPart::Window ? 64 : 32;
    Canvas canvas(side, side);
    canvas.paint(
        [](Vec) { return -1.0f; },
        [=](Vec p) {
            const float t = p.y / side;
            const float grain = (fractalNoise(p * (1.0f / 5.0f), 2, 151) - 0.5f) * 0.04f;
            switch (part) {
            case GuiPart::Window: {
                // Dark glass: a soft sheen across the top-left.
                const float sheen = 0.07f * (1.0f - smoothstep(0.0f, 0.6f, (p.x + p.y) / (2.0f * side)));
                return shade(mix(rgb(42, 52, 68), rgb(28, 35, 47), t), sheen + grain);
            }
            case GuiPart::Button:
                return shade(mix(rgb(66, 82, 106), rgb(44, 56, 74), t), (t < 0.45f ? 0.06f : 0.0f) + grain);
            case GuiPart::Trackbar:
                return shade(mix(rgb(30, 38, 50), rgb(36, 45, 58), t), grain);
            case GuiPart::ScrollArea:
                return shade(mix(rgb(22, 28, 38), rgb(27, 34, 45), t), grain);
            }
            return rgb(40, 50, 66);
        });
    return canvas.finish(Finish::Sprite);
}

Image paintGuiEdge(GuiPart part) {
    const float scale = picturePixelsPerFramePixel(part);
    Canvas canvas(part == GuiPart::Window ? 32 : 16, pictureDepth(part));
    canvas.paint([](Vec) { return -1.0f; }, [=](Vec p) { return frameColour(part, p.y / scale); });
    return canvas.finish(Finish::Sprite);
}

Image paintGuiVertex(GuiPart part) {
    // The top-left corner: a quarter circle around the inner corner, coloured by depth like the edge so
    // that the two meet seamlessly.
    const int depth = pictureDepth(part);
    const float scale = picturePixelsPerFramePixel(part);
    Canvas canvas(depth, depth);
    const Vec inner{static_cast<float>(depth), static_cast<float>(depth)};
    canvas.paintCoverage([=](Vec p) { return saturate(depth - length(p - inner) + 0.5f); },
                         [=](Vec p) { return frameColour(part, (depth - length(p - inner)) / scale); });
    return canvas.finish(Finish::Sprite);
}

Image paintCloseButton() {
    Canvas canvas = titleButton();
    for (const Stroke& s : {Stroke{{6, 6}, {13, 13}, 1.35f}, Stroke{{13, 6}, {6, 13}, 1.35f}})
        canvas.paint([&](Vec p) { return capsule(p, s.a, s.b, s.halfWidth); }, solid(rgb(255, 124, 112)));
    return canvas.finish(Finish::Sprite);
}

Image paintMinimizeButton() {
    Canvas canvas = titleButton();
    canvas.paint([](Vec p) { return capsule(p, {5.8f, 12.8f}, {13.2f, 12.8f}, 1.3f); }, solid(glyph));
    return canvas.finish(Finish::Sprite);
}

Image paintMaximizeButton() {
    Canvas canvas = titleButton();
    canvas.paint(
        [](Vec p) {
            return outlineBand(roundedBox(p, {9.5f, 9.8f}, {3.8f, 3.5f}, 0.8f), 0.7f);
        },
        solid(glyph));
    canvas.paint([](Vec p) { return capsule(p, {6.0f, 6.6f}, {13.0f, 6.6f}, 0.9f); }, solid(glyph));
    return canvas.finish(Finish::Sprite);
}

Image paintResizeHandle() {
    Canvas canvas(12, 12);
    for (float k : {3.0f, 6.5f, 10.0f}) {
        const Vec a{11.0f, 11.0f - k}, b{11.0f - k, 11.0f};
        canvas.paint([&](Vec p) { return capsule(p, a, b, 1.3f); }, solid(ink()));
        canvas.paint([&](Vec p) { return capsule(p, a, b, 0.6f); }, solid(rgb(110, 214, 240)));
    }
    return canvas.finish(Finish::Sprite);
}

Image paintNoImage() {
    constexpr int side = 64;
    Canvas canvas(side, side);
    const Sdf tile = [](Vec p) { return roundedBox(p, {32, 32}, {29.0f, 29.0f}, 7.0f); };
    Relief look;
    look.bevel = 5.0f;
    look.rim = 0.35f;
    look.gradient = 0.18f;
    inked(canvas, tile, relief(tile, rgb(52, 64, 84), look, {32, 32}, 30.0f), 2.0f);
    const Sdf picture = [](Vec p) { return roundedBox(p, {32, 31}, {18.0f, 14.0f}, 2.0f); };
    inked(canvas, picture, solid(rgb(78, 94, 118)), 1.5f);
    canvas.paint(
        [&](Vec p) {
            return std::max(polygon(p, {{14, 45}, {25, 30}, {32, 38}, {38, 32}, {50, 45}}), picture(p));
        },
        solid(rgb(150, 166, 188)));
    canvas.paint([](Vec p) { return circle(p, {41, 23}, 3.6f); }, solid(rgb(232, 212, 124)));
    canvas.paint([](Vec p) { return capsule(p, {15, 50}, {49, 12}, 4.0f); }, solid(ink()));
    canvas.paint([](Vec p) { return capsule(p, {15, 50}, {49, 12}, 2.6f); }, solid(rgb(236, 88, 84)));
    return canvas.finish(Finish::Sprite);
}

Image paintTrackbarLine() {
    // The groove, stretched over the trackbar's width and full height: a slot across the middle.
    Canvas canvas(32, 16);
    canvas.paint([](Vec p) { return capsule(p, {3, 8}, {29, 8}, 3.0f); }, solid(ink()));
    canvas.paint(
        [](Vec p) {
            return capsule(p, {3, 8}, {29, 8}, 2.0f);
        },
        [](Vec p) { return mix(rgb(12, 16, 24), rgb(34, 44, 58), (p.y - 6.0f) / 4.0f); });
    canvas.paint(
        [](Vec p) {
            return capsule(p, {4, 9.6f}, {28, 9.6f}, 0.4f);
        },
        solid(rgb(76, 190, 222)), 0.8f);
    return canvas.finish(Finish::Sprite);
}

Image paintTrackbarKnob() {
    Canvas canvas(10, 16);
    const Sdf knob = [](Vec p) { return roundedBox(p, {5, 8}, {3.9f, 6.9f}, 2.5f); };
    Relief look;
    look.bevel = 2.5f;
    look.rim = 0.4f;
    look.gradient = 0.2f;
    inked(canvas, knob, relief(knob, rgb(190, 230, 244), look, {5, 8}, 7.0f), 1.0f);
    for (float y : {6.5f, 9.5f})
        canvas.paint([y](Vec p) { return capsule(p, {3.5f, y}, {6.5f, y}, 0.5f); }, solid(rgb(80, 124, 146)));
    return canvas.finish(Finish::Sprite);
}

Image paintScrollLine() {
    // The scroll bar's groove, drawn five pixels wide down the right side of the area.
    Canvas canvas(5, 32);
    canvas.paint([](Vec p) { return capsule(p, {2.5f, 2.5f}, {2.5f, 29.5f}, 2.4f); }, solid(ink()));
    canvas.paint(
        [](Vec p) {
            return capsule(p, {2.5f, 3.0f}, {2.5f, 29.0f}, 1.4f);
        },
        [](Vec p) { return mix(rgb(12, 16, 24), rgb(50, 120, 150), (p.x - 1.0f) / 3.0f); });
    return canvas.finish(Finish::Sprite);
}

Image paintScrollKnob() {
    Canvas canvas(9, 10);
    const Sdf knob = [](Vec p) { return roundedBox(p, {4.5f, 5.0f}, {3.6f, 4.1f}, 2.2f); };
    Relief look;
    look.bevel = 2.0f;
    look.rim = 0.45f;
    look.gradient = 0.2f;
    inked(canvas, knob, relief(knob, rgb(96, 212, 238), look, {4.5f, 5.0f}, 4.5f), 0.9f);
    return canvas.finish(Finish::Sprite);
}

Image paintScrollSelected() {
    // Stretched over the selected row (the row's text is then drawn in black): a light cyan band.
    Canvas canvas(64, 16);
    canvas.paint([](Vec) { return -1.0f; },
                 [](Vec p) {
                     if (p.y < 1.0f) return rgb(214, 246, 255);
                     if (p.y > 15.0f) return rgb(60, 150, 186);
                     return mix(rgb(156, 228, 248), rgb(96, 194, 226), (p.y - 1.0f) / 14.0f);
                 });
    return canvas.finish(Finish::Sprite);
}

} // namespace art
