// The props: two crates of one family, barrel, ice box, fire cave, lantern, tanks, warning sign, strap
// and the riveted plate. All are normal-blended sprites with an ink rim, lit from the top-left.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/art/painters.h"
#include "tools/art/shapes.h"
#include "tools/art/style.h"

namespace art {
namespace {

// The seed picks the grain, so parts given different seeds do not repeat one pattern. Callers may
// change the returned look before using it, as the strap does.
Relief woodLook(uint32_t seed) {
    Relief look;
    look.bevel = 5.0f;
    look.rim = 0.35f;
    look.grain = 0.22f;
    look.grainScale = 4.0f;
    look.grainStretch = {5.0f, 0.6f};
    look.seed = seed;
    return look;
}

Relief metalLook(float bevel) {
    Relief look;
    look.bevel = bevel;
    look.rim = 0.45f;
    look.grain = 0.06f;
    look.grainScale = 3.0f;
    look.grainStretch = {6.0f, 1.0f};
    return look;
}

// The bevel equals the radius, so the slope reaches the centre and the head looks domed instead of
// flat-topped.
void nail(Canvas& canvas, Vec at, float r) {
    const Sdf head = [at, r](Vec p) { return circle(p, at, r); };
    inked(canvas, head, relief(head, rgb(176, 178, 188), metalLook(r), at, r), 1.0f);
}

// The crate both boxes share: a framed panel of three planks; `crossed` adds the second diagonal and
// steel corner brackets.
Image paintCrate(Colour frameWood, Colour plankWood, bool crossed) {
    // Built from back to front: frame, planks, seams, braces, then brackets or nails. Each layer
    // covers the edges of the one before, so the order of the calls decides what lies on top.
    Canvas canvas(96, 96);
    const Vec centre{48, 48};
    const Sdf frame = [centre](Vec p) { return roundedBox(p, centre, {45.0f, 45.0f}, 5.0f); };
    inked(canvas, frame, relief(frame, frameWood, woodLook(7), centre, 45.0f), 2.5f);
    // A light lip just inside the rim keeps the crate's outline clear on the darkest skies.
    canvas.paint([&](Vec p) { return outlineBand(frame(p) + 1.3f, 0.6f); }, solid(shade(frameWood, 0.45f)),
                 0.8f);

    // Half-size 32 round (48, 48) makes the panel run from 16 to 80; the plank and seam positions
    // below are worked out from these numbers and must change with them.
    const Sdf panel = [centre](Vec p) { return roundedBox(p, centre, {32.0f, 32.0f}, 2.0f); };
    const Colour seam = shade(plankWood, -0.55f);
    const Shader planks = [=](Vec p) {
        // Each plank is 64 / 3, about 21.3 pixels high: y = 40 gives 24 / 21.3 = 1.1, so plank 1.
        // The clamp keeps points beyond the panel's top or bottom within the three tones.
        const int plank = std::clamp(static_cast<int>((p.y - 16.0f) / (64.0f / 3.0f)), 0, 2);
        const float tone[3] = {0.04f, -0.06f, 0.0f};
        // The noise changes slowly along x and fast along y, so the grain runs along the planks.
        // The shift of 7 per plank breaks it at the seams, as between separate boards.
        const float grain = fractalNoise({p.x / 18.0f, p.y / 2.5f + plank * 7.0f}, 3, 19) - 0.5f;
        // Planks sit in the frame's shadow at the top-left, in its light at the bottom-right.
        const float shadow = -0.25f * (1.0f - smoothstep(0.0f, 7.0f, -panel(p))) *
                             saturate(dot(normalized(p - centre), {-0.7071f, -0.7071f}) + 0.6f);
        // At the panel's edge the shadow is -0.25 towards the top-left corner, -0.15 towards the
        // top-right and bottom-left ones and 0 towards the bottom-right. It fades out 7 pixels
        // inside the edge.
        return shade(plankWood, tone[plank] + grain * 0.3f + shadow);
    };
    inked(canvas, panel, planks, 1.5f);
    for (float y : {16.0f + 64.0f / 3.0f, 16.0f + 128.0f / 3.0f})
        canvas.paint(
            [&](Vec p) {
                // The capsule's round ends reach 1 pixel past the panel, so the larger of the two
                // distances trims them to it.
                return std::max(capsule(p, {16, y}, {80, y}, 1.0f), panel(p));
            },
            solid(seam));

    // Runs from the bottom-left to the top-right, cut off at the panel so that its ends seem to go
    // under the frame.
    const Sdf brace = [&](Vec p) { return std::max(capsule(p, {18, 78}, {78, 18}, 7.0f), panel(p)); };
    const Sdf counter = [&](Vec p) { return std::max(capsule(p, {18, 18}, {78, 78}, 7.0f), panel(p)); };
    // Painted before the main brace, which therefore lies on top where the two cross.
    if (crossed) inked(canvas, counter, relief(counter, frameWood, woodLook(9), centre, 45.0f), 1.5f);
    inked(canvas, brace, relief(brace, frameWood, woodLook(8), centre, 45.0f), 1.5f);

    if (crossed) {
        // Steel brackets hug the four corners.
        for (int corner = 0; corner < 4; ++corner) {
            // The signs point from each corner into the picture: corners 0 to 3 are top-left,
            // top-right, bottom-left and bottom-right. One outline thus serves all four; for
            // corner 1, ox is 92.5 and sx is -1, so the long arm ends at 68.5.
            const float sx = corner % 2 == 0 ? 1.0f : -1.0f, sy = corner < 2 ? 1.0f : -1.0f;
            const float ox = sx > 0 ? 3.5f : 92.5f, oy = sy > 0 ? 3.5f : 92.5f;
            const std::vector<Vec> bracket = {{ox, oy},
                                              {ox + sx * 24, oy},
                                              {ox + sx * 24, oy + sy * 9},
                                              {ox + sx * 9, oy + sy * 9},
                                              {ox + sx * 9, oy + sy * 24},
                                              {ox, oy + sy * 24}};
            // Taking 0.5 off the distance grows the outline by half a pixel and softens its outer
            // corners.
            const Sdf shape = [bracket](Vec p) { return polygon(p, bracket) - 0.5f; };
            inked(canvas, shape, relief(shape, rgb(150, 158, 172), metalLook(3.0f), centre, 45.0f), 1.2f);
            nail(canvas, {ox + sx * 5.0f, oy + sy * 5.0f}, 2.0f);
        }
    } else {
        // One nail in each corner of the frame and one in the middle of its top and bottom rails.
        for (Vec at : std::vector<Vec>{{9, 9}, {87, 9}, {9, 87}, {87, 87}, {48, 8.5f}, {48, 87.5f}})
            nail(canvas, at, 2.3f);
    }
    return canvas.finish(Finish::Sprite);
}

} // namespace

Image paintBox() {
    return paintCrate(rgb(200, 136, 68), rgb(232, 180, 110), false);
}

Image paintBox2() {
    return paintCrate(rgb(170, 106, 56), rgb(212, 150, 88), true);
}

Image paintBarrel() {
    Canvas canvas(76, 128);
    const float cx = 38.0f, cy = 64.0f, halfLength = 61.0f;
    // A parabola gives the bulge: half-width 35 at the middle (t = 0) and 29 at both ends (t = -1
    // or 1). Body, staves, hoops and hoop nails all use it, so a change here keeps them together.
    auto halfWidth = [=](float y) {
        const float t = (y - cy) / halfLength;
        return 29.0f + 6.0f * (1.0f - t * t);
    };
    // The larger of the sideways and the upright distance, so a point is inside only when it is
    // within both the curved sides and the flat ends.
    const Sdf body = [=](Vec p) {
        return std::max(std::fabs(p.x - cx) - halfWidth(p.y), std::fabs(p.y - cy) - halfLength);
    };
    // Staves round about the barrel: u runs -1..1 across it, light comes from the left.
    const Shader staves = [=](Vec p) {
        const float u = std::clamp((p.x - cx) / halfWidth(p.y), -1.0f, 1.0f);
        // Maps u from -1..1 to 0..6, which makes six staves. Whole numbers are the joints, and the
        // seam darkens the 0.12 of a stave on both sides of them. Since u follows the half-width,
        // the joints curve with the barrel.
        const float stave = (u + 1.0f) * 3.0f;
        const float seam = 1.0f - smoothstep(0.0f, 0.12f, std::fabs(stave - std::round(stave)));
        // Here the noise stretches along y, so the grain runs up the barrel, and the shift per
        // stave breaks it at the joints.
        const float grain = fractalNoise({p.x / 2.5f + std::floor(stave) * 5.0f, p.y / 16.0f}, 3, 31) - 0.5f;
        // Without grain and seams the light is 0.20 at the left edge, 0.06 in the middle and -0.44
        // at the right edge, which makes the flat shape look round.
        const float light = -0.32f * u + 0.18f * (1.0f - u * u) - 0.12f + grain * 0.3f - seam * 0.45f;
        return shade(rgb(174, 102, 50), light);
    };
    inked(canvas, body, staves, 2.0f);
    for (float y : {9.0f, 30.0f, 98.0f, 119.0f}) {
        // The two end hoops are 7 pixels high, the inner ones 9. Comparing floats for equality
        // works because y is a copy of the same literals.
        const float half = (y == 9.0f || y == 119.0f) ? 3.5f : 4.5f;
        // The hoop is the body cut down to a level band, so its ends follow the bulge.
        const Sdf hoop = [=](Vec p) { return std::max(body(p), std::fabs(p.y - y) - half); };
        const Shader steel = [=](Vec p) {
            const float u = std::clamp((p.x - cx) / halfWidth(p.y), -1.0f, 1.0f);
            const float edge = (p.y - y) / half;
            return shade(rgb(96, 100, 114), -0.35f * u + 0.25f * (1.0f - u * u) - 0.2f * edge);
        };
        inked(canvas, hoop, steel, 1.2f);
        // Nails sit 6 pixels in from the sides at the hoop's own height: at y = 9 the half-width
        // is about 30.1, which puts them near x = 13.9 and 62.1.
        for (float side : {-1.0f, 1.0f}) nail(canvas, {cx + side * (halfWidth(y) - 6.0f), y}, 1.4f);
    }
    return canvas.finish(Finish::Sprite);
}

Image paintIcebox() {
    Canvas canvas(96, 96);
    const Vec centre{48, 48};
    const Sdf cube = [centre](Vec p) { return roundedBox(p, centre, {44.0f, 44.0f}, 10.0f); };
    Relief look;
    look.bevel = 15.0f;
    look.rim = 0.55f;
    look.grain = 0.08f;
    look.grainScale = 10.0f;
    look.seed = 41;
    inked(canvas, cube, relief(cube, rgb(150, 212, 242), look, centre, 44.0f), 2.5f);
    // The inner facet: a lighter face with a bright cut edge, and frost in its corner.
    const Sdf facet = [centre](Vec p) { return roundedBox(p, centre, {29.0f, 29.0f}, 6.0f); };
    // The facet spans y = 19 to 77, so the shade goes from 0 at its top to -0.12 at its bottom. At
    // opacity 0.7 the cube's own relief still shows through.
    canvas.paint(
        facet, [&](Vec p) { return shade(rgb(186, 232, 250), -0.12f * (p.y - 19.0f) / 58.0f); }, 0.7f);
    canvas.paint([&](Vec p) { return outlineBand(facet(p), 0.8f); }, solid(rgb(240, 252, 255)), 0.8f);
    // A blue copy of the cut edge, moved 1.5 pixels right and down, gives the edge some depth. It
    // comes after the bright line and at half strength, so it tints that line where they overlap.
    canvas.paint(
        [&](Vec p) {
            return outlineBand(facet(p - Vec{1.5f, 1.5f}), 0.6f);
        },
        solid(rgb(90, 160, 210)), 0.5f);
    // The streaks all rise to the right at 45 degrees, so they read as reflections in one flat
    // face.
    for (const Stroke& s : {Stroke{{26, 62}, {46, 42}, 2.6f}, Stroke{{33, 70}, {60, 43}, 1.4f},
                            Stroke{{58, 76}, {72, 62}, 1.2f}})
        canvas.paint([&](Vec p) { return capsule(p, s.a, s.b, s.halfWidth); }, solid(rgb(255, 255, 255)),
                     0.55f);
    for (const Spot& bubble : {Spot{{67, 33}, 2.4f}, Spot{{72, 42}, 1.5f}, Spot{{62, 40}, 1.2f}})
        canvas.paint([&](Vec p) { return outlineBand(circle(p, bubble.at, bubble.r), 0.55f); },
                     solid(rgb(245, 252, 255)), 0.8f);
    canvas.paint(
        [](Vec p) {
            return polygon(p, starCorners({24, 24}, 4, 6.5f, 1.6f, 0.0f));
        },
        solid(rgb(255, 255, 255)), 0.9f);
    return canvas.finish(Finish::Sprite);
}

Image paintFirecave() {
    Canvas canvas(64, 128);
    // The noise, centred on zero by the -0.5, pushes the box's smooth outline in or out by up to
    // about 3.5 pixels. The box keeps a wider margin than that on each side, so the ragged edge
    // stays in the picture.
    const Sdf rock = [](Vec p) {
        const float base = roundedBox(p, {32, 67}, {26.5f, 57.0f}, 20.0f);
        return base + (fractalNoise({p.x / 14.0f, p.y / 14.0f}, 2, 53) - 0.5f) * 7.0f;
    };
    // The smaller of two distances joins the shapes: a circle on top of a box of the same width
    // makes an arch from y = 71 to 116.
    const Sdf opening = [](Vec p) {
        return std::min(circle(p, {32, 84}, 13.0f), roundedBox(p, {32, 100}, {13.0f, 16.0f}, 2.0f));
    };
    Relief look;
    look.bevel = 7.0f;
    look.rim = 0.4f;
    look.grain = 0.32f;
    look.grainScale = 4.0f;
    look.seed = 57;
    // Not painted directly: the shader below calls it and adds the firelight to its result.
    const Shader stone = relief(rock, rgb(112, 96, 92), look, {32, 66}, 60.0f);
    // The fire inside lights the rock around the mouth.
    const Shader lit = [&](Vec p) {
        // 1 at the mouth's edge and 0 from 16 pixels away. The rock takes at most 0.55 of the
        // orange, and half of that at 8 pixels.
        const float near = 1.0f - smoothstep(0.0f, 16.0f, opening(p));
        return mix(stone(p), rgb(255, 140, 50), near * 0.55f);
    };
    inked(canvas, rock, lit, 2.0f);
    // The cracks are cut off 3 pixels inside the rock's ragged outline, so they cannot run into
    // its ink rim.
    for (const std::vector<Vec>& crack :
         {std::vector<Vec>{{20, 20}, {26, 30}, {23, 40}}, std::vector<Vec>{{44, 34}, {40, 46}, {46, 55}},
          std::vector<Vec>{{14, 60}, {20, 66}}})
        canvas.paint([&](Vec p) { return std::max(polyline(p, crack, 0.9f), rock(p) + 3.0f); },
                     solid(rgb(60, 48, 46)));
    const Shader glow = [](Vec p) {
        // Heat is 1 at (32, 112), near the floor of the mouth, and 0 from 34 pixels away. At 17
        // pixels it is 0.5: 0.35 of the way from orange to yellow, then 0.75 of the way from dark
        // red to that. The arch's top, 41 pixels away, stays dark red.
        const float heat = saturate(1.0f - length(p - Vec{32, 112}) / 34.0f);
        return mix(rgb(110, 18, 8), mix(rgb(250, 120, 30), rgb(255, 236, 150), heat * heat * 1.4f),
                   heat * 1.5f);
    };
    inked(canvas, opening, glow, 1.8f);
    for (Vec ember : {Vec{26, 104}, Vec{36, 98}, Vec{31, 90}, Vec{39, 108}})
        canvas.paint([&](Vec p) { return circle(p, ember, 1.2f); }, solid(rgb(255, 250, 210)), 0.9f);
    return canvas.finish(Finish::Sprite);
}

Image paintLantern() {
    Canvas canvas(48, 100);
    const Colour iron = rgb(88, 84, 96);
    // The handle is painted twice, the wide ink stroke first, so that the thinner light stroke
    // keeps a dark edge. The cap comes later and covers what reaches below its top.
    canvas.paint([](Vec p) { return arc(p, {24, 16}, 9.0f, 80.0f, 3.2f, true); }, solid(ink()));
    canvas.paint([](Vec p) { return arc(p, {24, 16}, 9.0f, 80.0f, 1.6f, true); }, solid(rgb(150, 148, 160)));
    const Sdf cap = [](Vec p) { return polygon(p, {{13, 22}, {35, 22}, {43, 32}, {5, 32}}) - 1.0f; };
    inked(canvas, cap, relief(cap, iron, metalLook(4.0f), {24, 27}, 20.0f), 1.8f);

    const Sdf glass = [](Vec p) { return roundedBox(p, {24, 59}, {16.0f, 24.0f}, 4.0f); };
    const Shader light = [](Vec p) {
        // Brightest at (24, 62), inside the flame, and down to the dark brown 26 pixels away.
        // Half-way out t is 0.5, which gives inner and outer weights of 0.375 and 0.8.
        const float t = saturate(1.0f - length(p - Vec{24, 62}) / 26.0f);
        return mix(rgb(150, 64, 24), mix(rgb(236, 140, 44), rgb(255, 204, 110), t * t * 1.5f), t * 1.6f);
    };
    inked(canvas, glass, light, 2.0f);
    // A round bottom joined to a triangle whose base lies within the circle, so the two read as
    // one drop with its tip at y = 51.
    const Sdf flame = [](Vec p) {
        return std::min(circle(p, {24, 66}, 4.5f), polygon(p, {{24, 51}, {28.3f, 65}, {19.7f, 65}}) - 0.3f);
    };
    // This halo gives its coverage directly instead of a shape with a sharp edge: 0.6 within the
    // flame, fading to 0 at 6 pixels outside it. It has to come before the flame, or it would wash
    // out its colours.
    canvas.paintCoverage([&](Vec p) { return (1.0f - smoothstep(0.0f, 6.0f, flame(p))) * 0.6f; },
                         solid(rgb(255, 226, 150)));
    canvas.paint([&](Vec p) { return flame(p) - 1.2f; }, solid(rgb(255, 170, 50)));
    canvas.paint(flame,
                 [](Vec p) { return mix(rgb(255, 255, 245), rgb(255, 226, 120), (p.y - 52.0f) / 18.0f); });
    // Painted after the light and the flame, so the bars stand in front of them. They end 1 pixel
    // short of the glass at its top and bottom, before the round caps.
    for (float x : {15.0f, 33.0f})
        canvas.paint([x](Vec p) { return capsule(p, {x, 36}, {x, 82}, 1.3f); }, solid(iron));
    gloss(canvas, {14, 44}, {2.0f, 7.0f}, Colour{1, 1, 1}, 0.5f, 1.5f);
    const Sdf base = [](Vec p) { return roundedBox(p, {24, 89}, {19.0f, 5.0f}, 2.0f); };
    inked(canvas, base, relief(base, iron, metalLook(3.0f), {24, 89}, 20.0f), 1.8f);
    return canvas.finish(Finish::Sprite);
}

Image paintAquarium() {
    Canvas canvas(100, 80);
    const Sdf tank = [](Vec p) { return roundedBox(p, {50, 41}, {46.0f, 34.0f}, 3.0f); };
    const Shader water = [](Vec p) {
        // Above y = 20 the tank shows pale air; the water's gradient starts there, and the bright
        // line below is drawn at the same height. The three must move together.
        if (p.y < 20.0f) return rgb(205, 236, 246);
        return mix(rgb(150, 214, 238), rgb(60, 140, 200), (p.y - 20.0f) / 55.0f);
    };
    inked(canvas, tank, water, 1.5f);
    canvas.paint([](Vec p) { return capsule(p, {5, 20}, {95, 20}, 0.8f); }, solid(rgb(240, 252, 255)));
    // Seaweed: wavy fronds that taper towards their tips.
    struct Frond {
        // Foot position, height of the tip (a smaller y is taller) and the shift of the wave,
        // which keeps the fronds from swaying alike.
        float x0, top, phase;
    };
    for (const Frond& f : {Frond{21.0f, 30.0f, 0.0f}, Frond{28.0f, 46.0f, 1.7f}, Frond{79.0f, 40.0f, 3.1f}}) {
        const float x0 = f.x0, top = f.top, phase = f.phase;
        const Sdf frond = [=](Vec p) {
            // 0 at the root (y = 70) and 1 at the tip. It scales the sway, so the root stays at
            // x0, and narrows the half-width from 3.2 to 0.6. For a tip at 30, y = 50 gives t =
            // 0.5, a sway of up to 1.5 pixels and a half-width of 1.9.
            const float t = saturate((70.0f - p.y) / (70.0f - top));
            const float x = x0 + 3.0f * std::sin(p.y * 0.28f + phase) * t;
            const float half = 2.6f * (1.0f - t) + 0.6f;
            return std::max(std::fabs(p.x - x) - half, std::max(top - p.y, p.y - 71.0f));
        };
        canvas.paint(frond,
                     [=](Vec p) { return mix(rgb(40, 130, 70), rgb(110, 206, 96), (70.0f - p.y) / 40.0f); });
    }
    // The fixed seed gives the same gravel on each run. Position, size and colour come from one
    // sequence, so adding, removing or reordering a draw changes all the pebbles after it.
    Rng rng(61);
    const Colour pebbleColours[] = {rgb(206, 186, 146), rgb(160, 152, 146), rgb(220, 128, 92),
                                    rgb(236, 220, 190)};
    for (int i = 0; i < 22; ++i) {
        // The braces make x be drawn before y; function arguments in parentheses would leave that
        // order to the compiler.
        const Vec at{rng.range(7.0f, 93.0f), rng.range(67.0f, 72.0f)};
        const float r = rng.range(2.0f, 3.6f);
        const Colour c = pebbleColours[rng.next() % 4];
        const Sdf pebble = [at, r](Vec p) { return ellipse(p, at, {r * 1.2f, r}); };
        inked(canvas, pebble, relief(pebble, c, metalLook(2.0f), at, r), 0.8f);
    }
    // The glare comes after water, plants and pebbles, so it lies over them like a reflection on
    // the front glass.
    canvas.paint(
        [](Vec p) {
            return capsule(p, {14, 58}, {34, 28}, 3.0f);
        },
        solid(rgb(255, 255, 255)), 0.35f);
    canvas.paint([](Vec p) { return capsule(p, {24, 62}, {40, 38}, 1.4f); }, solid(rgb(255, 255, 255)), 0.3f);
    // Rim and base of dark teal metal.
    const Colour metal = rgb(58, 92, 108);
    // The rails come last. They stick out 3 pixels past the tank on both sides, and the lower one,
    // from y = 71 to 79, hides the bottoms of the pebbles and gives the gravel a straight lower
    // edge.
    for (float y : {6.0f, 75.0f}) {
        const Sdf rail = [y](Vec p) { return roundedBox(p, {50, y}, {49.0f, 4.0f}, 2.0f); };
        inked(canvas, rail, relief(rail, metal, metalLook(3.0f), {50, y}, 49.0f), 1.0f);
    }
    return canvas.finish(Finish::Sprite);
}

Image paintPoisonbox() {
    Canvas canvas(96, 96);
    const Vec centre{48, 48};
    // Only the glass walls and the label are painted: the middle stays clear so the liquid shows.
    const Sdf wall = [centre](Vec p) {
        // The larger distance keeps a shell 7 pixels thick: a point 2 pixels deep gives max(-2,
        // -5) = -2 and is painted, one 10 pixels deep gives max(-10, 3) = 3 and is not.
        const float outer = roundedBox(p, centre, {44.0f, 44.0f}, 10.0f);
        return std::max(outer, -(outer + 7.0f));
    };
    Relief look;
    look.bevel = 4.0f;
    look.rim = 0.5f;
    inked(canvas, wall, relief(wall, rgb(86, 196, 70), look, centre, 44.0f), 1.8f);
    canvas.paint([](Vec p) { return capsule(p, {14, 30}, {30, 14}, 2.4f); }, solid(rgb(200, 255, 170)), 0.8f);
    canvas.paint([](Vec p) { return capsule(p, {14, 40}, {18, 36}, 1.4f); }, solid(rgb(200, 255, 170)), 0.7f);
    canvas.paint([](Vec p) { return capsule(p, {80, 60}, {80, 78}, 1.6f); }, solid(rgb(160, 240, 130)), 0.6f);

    const Sdf label = [](Vec p) { return roundedBox(p, {48, 34}, {24.0f, 14.0f}, 3.0f); };
    Relief paper;
    paper.bevel = 3.0f;
    paper.rim = 0.25f;
    paper.grain = 0.08f;
    inked(canvas, label, relief(label, rgb(236, 224, 172), paper, {48, 34}, 24.0f), 1.6f);
    // Skull and crossbones.
    for (const Stroke& bone : {Stroke{{38, 25}, {58, 43}, 1.6f}, Stroke{{58, 25}, {38, 43}, 1.6f}})
        canvas.paint([&](Vec p) { return capsule(p, bone.a, bone.b, bone.halfWidth); }, solid(ink()));
    for (Vec end : {Vec{37, 24}, Vec{59, 24}, Vec{37, 44}, Vec{59, 44}})
        canvas.paint([&](Vec p) { return circle(p, end, 2.1f); }, solid(ink()));
    // A circle for the cranium joined to a small box for the jaw.
    const Sdf skull = [](Vec p) {
        return std::min(circle(p, {48, 31}, 7.0f), roundedBox(p, {48, 38}, {4.0f, 3.5f}, 1.0f));
    };
    // The skull's shape, grown by 1.2 pixels, is first painted in the label's colour. It wipes out
    // the bones next to the skull and leaves a thin gap, without which the ink shapes would merge.
    canvas.paint([&](Vec p) { return skull(p) - 1.2f; }, solid(rgb(236, 224, 172)));
    canvas.paint(skull, solid(ink()));
    // The eyes and the nose are painted over the solid skull, so they must come after it.
    for (float x : {45.0f, 51.0f})
        canvas.paint([x](Vec p) { return circle(p, {x, 31}, 2.0f); }, solid(rgb(120, 230, 90)));
    canvas.paint([](Vec p) { return capsule(p, {48, 35}, {48, 35.5f}, 0.8f); }, solid(rgb(236, 224, 172)));
    return canvas.finish(Finish::Sprite);
}

Image paintWarning() {
    // The sign is drawn with the picture's top-left, top-right and bottom-right corners on the triangle's
    // apex, right foot and left foot, and its bottom-left corner folded onto the left foot. So the sign is
    // first painted upright, as it appears in the world (70 x 60 units at two pixels a unit), and every
    // picture pixel above the top-left to bottom-right diagonal then looks up its world point.
    Canvas upright(140, 120);
    const std::vector<Vec> corners = {{70, 17}, {126, 111}, {14, 111}};
    // Growing the triangle by 5 rounds its corners: the apex rises from y = 17 to 12 and the base
    // drops from 111 to 116, still inside the 120 rows.
    const Sdf sign = [&](Vec p) { return polygon(p, corners) - 5.0f; };
    Relief look;
    look.bevel = 8.0f;
    look.rim = 0.4f;
    look.grain = 0.05f;
    inked(upright, sign, relief(sign, rgb(250, 200, 40), look, {70, 80}, 60.0f), 3.5f);
    upright.paint([&](Vec p) { return outlineBand(sign(p) + 9.0f, 1.8f); }, solid(ink()));
    // The added term grows with y and so thins the bar downwards, from a radius of 6 at y = 50 to
    // 4.2 at y = 80, like the stroke of an exclamation mark.
    upright.paint(
        [](Vec p) {
            return capsule(p, {70, 50}, {70, 80}, 6.0f) + (p.y - 50.0f) * 0.06f;
        },
        solid(ink()));
    upright.paint([](Vec p) { return circle(p, {70, 95}, 6.0f); }, solid(ink()));

    constexpr int side = 128;
    Canvas canvas(side, side);
    canvas.fill([&](Vec p) {
        const float u = p.x / side, v = p.y / side;
        if (v > u) return Rgba{}; // folded away by the corner mapping
        // Turns picture coordinates into world units round the body's origin. (0, 0) gives (0,
        // -35), the apex; (1, 0) gives (35, 25), the right foot; (1, 1) gives (-35, 25), the left
        // foot. Adding 35 and doubling then gives pixels of the upright picture, so these numbers
        // belong to its 140 x 120 size.
        const Vec world{35.0f * u - 70.0f * v, -35.0f + 60.0f * u};
        return upright.sample({(world.x + 35.0f) * 2.0f, (world.y + 35.0f) * 2.0f});
    });
    return canvas.finish(Finish::Sprite);
}

Image paintStrap() {
    Canvas canvas(128, 24);
    const Sdf band = [](Vec p) { return roundedBox(p, {66, 12}, {60.0f, 8.5f}, 4.0f); };
    // Starts from the wood look for its streaky grain, then softens grain, rim and bevel for
    // leather.
    Relief leather = woodLook(71);
    leather.grain = 0.14f;
    leather.rim = 0.3f;
    leather.bevel = 4.0f;
    inked(canvas, band, relief(band, rgb(146, 86, 46), leather, {64, 12}, 60.0f), 2.0f);
    // Two rows of stitches, each 3 pixels inside the band's edge. A stitch is 2.5 pixels long plus
    // its round ends and starts every 6 pixels, from x = 26, just right of the buckle, to 116.
    for (float y : {6.5f, 17.5f})
        for (float x = 26.0f; x < 122.0f; x += 6.0f)
            canvas.paint(
                [=](Vec p) {
                    return capsule(p, {x, y}, {x + 2.5f, y}, 0.7f);
                },
                solid(rgb(238, 206, 150)));
    // Each hole gets a brown collar 0.8 pixels larger before the dark opening is painted over it.
    for (float x : {88.0f, 100.0f, 112.0f}) {
        canvas.paint([x](Vec p) { return ellipse(p, {x, 12}, {2.0f, 2.6f}) - 0.8f; }, solid(rgb(96, 56, 30)));
        canvas.paint([x](Vec p) { return ellipse(p, {x, 12}, {2.0f, 2.6f}); }, solid(rgb(36, 22, 16)));
    }
    // The buckle: a steel frame with its prong.
    const Sdf frame = [](Vec p) {
        // As with the poison box's wall, the larger of two distances leaves only a ring, here 3
        // pixels thick, and the strap shows through its middle.
        const float outer = roundedBox(p, {15, 12}, {9.0f, 10.5f}, 3.5f);
        return std::max(outer, -(outer + 3.0f));
    };
    inked(canvas, frame, relief(frame, rgb(196, 198, 208), metalLook(2.0f), {15, 12}, 10.0f), 1.2f);
    // Reaches from the left bar to 3 pixels past the right one and is painted last, so it lies
    // across the frame.
    const Sdf prong = [](Vec p) { return capsule(p, {9, 12}, {27, 12}, 1.4f); };
    inked(canvas, prong, solid(rgb(210, 212, 222)), 1.0f);
    return canvas.finish(Finish::Sprite);
}

Image paintQuad() {
    Canvas canvas(96, 96);
    const Vec centre{48, 48};
    const Sdf plate = [centre](Vec p) { return roundedBox(p, centre, {45.0f, 45.0f}, 7.0f); };
    Relief look = metalLook(9.0f);
    // Twice the grain of the shared metal look, whose value would be faint on so large a plate.
    look.grain = 0.12f;
    inked(canvas, plate, relief(plate, rgb(124, 146, 172), look, centre, 45.0f), 2.5f);
    // An engraved inner line: dark groove with a lit lower lip.
    const Sdf inset = [centre](Vec p) { return roundedBox(p, centre, {32.0f, 32.0f}, 4.0f); };
    // The pale line goes first, moved 0.8 pixels right and down. The dark groove then covers most
    // of it and leaves a thin lit edge; in the other order the pale line would cover the groove.
    canvas.paint(
        [&](Vec p) {
            return outlineBand(inset(p - Vec{0.8f, 0.8f}), 0.7f);
        },
        solid(rgb(200, 214, 232)));
    canvas.paint([&](Vec p) { return outlineBand(inset(p), 0.7f); }, solid(rgb(64, 80, 104)));
    for (Vec at : {Vec{13, 13}, Vec{83, 13}, Vec{13, 83}, Vec{83, 83}}) {
        const Sdf rivet = [at](Vec p) { return circle(p, at, 4.2f); };
        inked(canvas, rivet, relief(rivet, rgb(176, 190, 210), metalLook(3.0f), at, 4.2f), 1.0f);
        // The highlight is moved up and to the left of the rivet's centre, to agree with light
        // from the top-left.
        gloss(canvas, at - Vec{1.3f, 1.3f}, {1.4f, 1.1f}, Colour{1, 1, 1}, 0.8f, 0.8f);
    }
    return canvas.finish(Finish::Sprite);
}

} // namespace art
