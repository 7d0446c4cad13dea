// Effect particles and lights: soft, bright pictures that fade to black (transparent) at their edges,
// made to be added to the scene or faded by alpha. Effects drawn with normal blending keep no dark fringe
// (small ones have no outline at all, only a lighter rim); the marker is an outlined sprite.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/art/painters.h"
#include "tools/art/shapes.h"
#include "tools/art/style.h"

namespace art {
namespace {

// A three-colour fire ramp: deep red at 0, orange in the middle, pale yellow at 1.
Colour fireRamp(float t) {
    t = saturate(t);
    if (t < 0.5f) return mix(rgb(150, 24, 6), rgb(255, 128, 24), t * 2.0f);
    return mix(rgb(255, 128, 24), rgb(255, 246, 190), (t - 0.5f) * 2.0f);
}

// Coverage that fades from 1 deep inside a shape to 0 `feather` pixels outside its edge.
float softInside(float d, float feather) {
    return 1.0f - smoothstep(-feather, feather, d);
}

// A bolt from `from` to `to` bent at `bends` random points, each pushed up to `wander` sideways.
std::vector<Vec> jaggedPath(Rng& rng, Vec from, Vec to, int bends, float wander) {
    std::vector<Vec> points{from};
    const Vec along = to - from;
    const Vec side = normalized({-along.y, along.x});
    for (int i = 1; i < bends; ++i) {
        const float t = static_cast<float>(i) / bends;
        points.push_back(from + along * t + side * rng.range(-wander, wander));
    }
    points.push_back(to);
    return points;
}

// Light around a set of strokes: a white-hot core and a coloured halo falling off with distance.
Colour strokeLight(float d, Colour halo, float haloReach) {
    const float core = 1.0f - smoothstep(0.0f, 1.0f, d);
    const float glow = std::exp(-std::max(d, 0.0f) / haloReach);
    return halo * glow + Colour{1.0f, 1.0f, 1.0f} * core;
}

} // namespace

Image paintFlame() {
    Canvas canvas(32, 32);
    const Sdf flame = [](Vec p) {
        const float wobble = (fractalNoise({p.x / 4.0f, p.y / 5.0f}, 2, 7) - 0.5f) * 3.0f;
        const float body = circle(p, {16, 21}, 8.0f);
        const float tip = polygon(p, {{16, 2.5f}, {23.5f, 19}, {8.5f, 19}});
        return std::min(body, tip + 1.0f) + wobble;
    };
    canvas.addLight([&](Vec p) {
        const float d = flame(p);
        const float heat = saturate(-d / 7.0f) * (0.55f + 0.45f * saturate((p.y - 4.0f) / 18.0f));
        return fireRamp(heat * 1.2f) * softInside(d, 2.5f);
    });
    return canvas.finish(Finish::Lit);
}

Image paintExplosion() {
    constexpr int side = 128;
    const Vec centre{64, 64};
    Canvas canvas(side, side);
    canvas.addLight([&](Vec p) {
        const Vec d = p - centre;
        const float r = length(d);
        const float angle = std::atan2(d.y, d.x);
        // A ragged rim: the radius swells and shrinks with noise around the ball.
        const float ragged =
            fractalNoise({std::cos(angle) * 2.5f + 5.0f, std::sin(angle) * 2.5f + 5.0f}, 3, 17);
        const float radius = 40.0f + ragged * 20.0f;
        const float t = 1.0f - r / radius;
        const float billow = fractalNoise(p * (1.0f / 9.0f), 3, 23);
        const float heat = saturate(t * 1.3f + (billow - 0.5f) * 0.5f);
        const float fade = smoothstep(0.0f, 0.25f, t + (billow - 0.5f) * 0.2f);
        return fireRamp(heat) * fade * (0.8f + 0.4f * billow);
    });
    return canvas.finish(Finish::Lit);
}

Image paintDrop() {
    // Points up: the drop's tail, which the game turns to point back along the path.
    Canvas canvas(8, 8);
    const Sdf drop = [](Vec p) {
        return std::min(circle(p, {4, 5.2f}, 2.3f), polygon(p, {{4, 0.6f}, {6.0f, 4.8f}, {2.0f, 4.8f}}));
    };
    canvas.addLight([&](Vec p) {
        const float inside = softInside(drop(p), 0.8f);
        return mix(rgb(70, 140, 255), rgb(220, 240, 255), saturate((p.y - 2.0f) / 5.0f) * inside) * inside;
    });
    return canvas.finish(Finish::Lit);
}

Image paintRock() {
    // Debris and the fire-rain stone: no outline, a lighter lit rim on the top-left and a warm face, so a
    // small stone reads on a dark sky instead of as a dark speck.
    Canvas canvas(14, 14);
    const Sdf rock = [](Vec p) {
        return polygon(
            p, {{4, 1.5f}, {9.5f, 1.2f}, {12.8f, 5.5f}, {11.8f, 11.2f}, {6, 12.8f}, {1.2f, 9}, {1.5f, 4.5f}});
    };
    Relief look;
    look.bevel = 3.5f;
    look.rim = 0.3f;
    look.gradient = 0.12f;
    look.grain = 0.16f;
    look.grainScale = 2.0f;
    look.seed = 29;
    canvas.paint(rock, relief(rock, rgb(196, 170, 142), look, {7, 7}, 6.0f));
    canvas.paint([&](Vec p) { return std::max(outlineBand(rock(p) + 0.7f, 0.55f), p.x + p.y - 13.0f); },
                 solid(rgb(236, 220, 196)), 0.8f);
    return canvas.finish(Finish::Sprite);
}

Image paintShock() {
    // An electric spark: thin forked rays from a hot centre, blue halo, dark at the picture's edge.
    constexpr int side = 32;
    const Vec centre{16, 16};
    Canvas canvas(side, side);
    Rng rng(43);
    std::vector<std::vector<Vec>> rays;
    for (int i = 0; i < 7; ++i) {
        const float turn = 360.0f / 7.0f * i + rng.range(-14.0f, 14.0f);
        const Vec tip = centre + rotated({0.0f, -rng.range(8.0f, 13.5f)}, turn);
        rays.push_back(jaggedPath(rng, centre, tip, 4, 1.8f));
        if (i % 2 == 0) {
            const Vec from = rays.back()[2];
            rays.push_back(
                jaggedPath(rng, from, from + rotated({0.0f, -rng.range(3.5f, 5.5f)}, turn + 40.0f), 2, 0.8f));
        }
    }
    canvas.addLight([&](Vec p) {
        float d = 1e9f;
        for (const auto& ray : rays) d = std::min(d, polyline(p, ray, 0.3f));
        const float window = 1.0f - smoothstep(10.0f, 15.5f, length(p - centre));
        const Colour light = strokeLight(d, rgb(70, 140, 255), 0.7f) +
                             radialFalloff(p, centre, 4.5f, rgb(190, 220, 255), 1.6f);
        return light * window;
    });
    return canvas.finish(Finish::Lit);
}

Image paintBlink() {
    constexpr int side = 16;
    const Vec centre{8, 8};
    Canvas canvas(side, side);
    const std::vector<Vec> star = starCorners(centre, 4, 7.5f, 1.6f, 0.0f);
    canvas.addLight([&](Vec p) {
        const float d = polygon(p, star);
        const float core = softInside(d, 0.7f);
        return mix(rgb(255, 236, 150), rgb(255, 255, 255), core) * core +
               radialFalloff(p, centre, 5.0f, rgb(255, 220, 120), 2.5f) * 0.4f;
    });
    return canvas.finish(Finish::Lit);
}

Image paintBackgroundPuff() {
    constexpr int side = 64;
    const Vec centre{32, 32};
    Canvas canvas(side, side);
    canvas.addLight([&](Vec p) {
        const float cloud = fractalNoise(p * (1.0f / 10.0f), 3, 67);
        const float t = saturate(1.0f - length(p - centre) / 31.0f);
        return rgb(110, 120, 150) * (std::pow(t, 1.5f) * (0.6f + 0.6f * cloud));
    });
    return canvas.finish(Finish::Glow);
}

Image paintDust() {
    // A soft puff: a ragged round cloud with a billowing inside, fading to black at its rim.
    constexpr int side = 24;
    const Vec centre{12, 12};
    Canvas canvas(side, side);
    canvas.addLight([&](Vec p) {
        const Vec d = p - centre;
        const float angle = std::atan2(d.y, d.x);
        const float ragged =
            fractalNoise({std::cos(angle) * 1.5f + 3.0f, std::sin(angle) * 1.5f + 3.0f}, 2, 71);
        const float t = saturate(1.0f - length(d) / (7.0f + ragged * 4.5f));
        const float billow = fractalNoise(p * 0.3f, 3, 73);
        const float window = 1.0f - smoothstep(9.0f, 11.8f, length(d));
        return rgb(226, 212, 186) * (std::pow(t, 1.1f) * (0.55f + 0.75f * billow) * window);
    });
    return canvas.finish(Finish::Lit);
}

Image paintMetal() {
    // A bright steel shard with a white lit edge and no outline.
    Canvas canvas(8, 8);
    const Sdf shard = [](Vec p) { return polygon(p, {{1.2f, 1.8f}, {7.2f, 0.6f}, {5.2f, 7.4f}}); };
    canvas.paint(
        shard, [](Vec p) { return mix(rgb(240, 244, 252), rgb(150, 160, 182), (p.x + p.y - 3.0f) / 9.0f); });
    canvas.paint(
        [](Vec p) {
            return capsule(p, {1.6f, 1.9f}, {6.8f, 0.9f}, 0.45f);
        },
        solid(rgb(255, 255, 255)), 0.9f);
    return canvas.finish(Finish::Sprite);
}

Image paintRaindrop() {
    // A thin streak whose top trails behind: faint at the top, brightest at the leading bottom end.
    Canvas canvas(3, 16);
    canvas.addLight([](Vec p) {
        const float across = 1.0f - std::fabs(p.x - 1.5f) / 1.5f;
        const float along = std::pow(saturate((p.y - 0.5f) / 14.0f), 1.4f);
        const float head = 1.0f - smoothstep(14.5f, 16.0f, p.y);
        return rgb(176, 206, 255) * (across * (0.15f + 0.85f * along) * head);
    });
    return canvas.finish(Finish::Lit);
}

Image paintBubble() {
    // A ring with a glint and a clear middle.
    constexpr int side = 12;
    const Vec centre{6, 6};
    Canvas canvas(side, side);
    canvas.addLight([&](Vec p) {
        const float ring = 1.0f - smoothstep(0.0f, 1.0f, std::fabs(length(p - centre) - 4.4f));
        const float spark = softInside(circle(p, {4.2f, 4.2f}, 1.1f), 0.5f);
        return rgb(170, 226, 255) * ring + Colour{1, 1, 1} * spark;
    });
    return canvas.finish(Finish::Lit);
}

Image paintSoftGlow(Colour colour, int size) {
    Canvas canvas(size, size);
    const Vec centre{size / 2.0f, size / 2.0f};
    canvas.addLight([&](Vec p) { return radialFalloff(p, centre, size / 2.0f - 0.5f, colour, 1.25f); });
    return canvas.finish(Finish::Glow);
}

Image paintTrail(Colour colour) {
    // The rain's trail: drawn as a two-pixel line made of short quads, each carrying the whole picture
    // across the line's width and along one piece of it. So it changes only across: a light streak,
    // brightest in the middle, that the trail fades by alpha towards its tail.
    constexpr int side = 32;
    Canvas canvas(side, side);
    canvas.paintCoverage(
        [](Vec p) { return 1.0f - smoothstep(13.0f, 15.0f, std::fabs(p.x - 16.0f)); },
        [&](Vec p) { return shade(colour, 0.45f * (1.0f - std::fabs(p.x - 16.0f) / 16.0f)); });
    return canvas.finish(Finish::Sprite);
}

Image paintCoreGlow(Colour halo, float haloPower, float coreRadius, Colour core, float corePower) {
    constexpr int side = 64;
    const Vec centre{32, 32};
    Canvas canvas(side, side);
    canvas.addLight([&](Vec p) {
        return radialFalloff(p, centre, 31.5f, halo, haloPower) +
               radialFalloff(p, centre, coreRadius, core, corePower);
    });
    return canvas.finish(Finish::Glow);
}

Image paintLightning() {
    constexpr int width = 96, height = 300;
    Canvas canvas(width, height);
    Rng rng(97);
    const std::vector<Vec> trunk = jaggedPath(rng, {48, 6}, {52, 294}, 16, 14.0f);
    std::vector<std::vector<Vec>> branches;
    for (int i : {4, 7, 11}) {
        const Vec from = trunk[static_cast<size_t>(i)];
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        branches.push_back(jaggedPath(
            rng, from, from + Vec{side * rng.range(22.0f, 32.0f), rng.range(40.0f, 60.0f)}, 5, 5.0f));
    }
    canvas.addLight([&](Vec p) {
        const float main = polyline(p, trunk, 1.2f);
        float branch = 1e9f;
        for (const auto& b : branches) branch = std::min(branch, polyline(p, b, 0.5f));
        const float edge = std::min({p.x, width - p.x, p.y, height - p.y});
        const float window = smoothstep(0.0f, 12.0f, edge);
        const Colour light =
            strokeLight(main, rgb(110, 140, 255), 6.0f) + strokeLight(branch, rgb(90, 120, 255), 3.0f) * 0.7f;
        return light * window;
    });
    return canvas.finish(Finish::Lit);
}

Image paintSnowflake() {
    // White arms with a faint pale centre and no dark halo.
    constexpr int side = 12;
    const Vec centre{6, 6};
    Canvas canvas(side, side);
    canvas.addLight([&](Vec p) {
        float d = 1e9f;
        for (int arm = 0; arm < 6; ++arm) {
            const Vec tip = centre + rotated({0.0f, -5.2f}, 60.0f * arm);
            const Vec mid = centre + rotated({0.0f, -3.0f}, 60.0f * arm);
            d = std::min(d, capsule(p, centre, tip, 0.55f));
            for (float twig : {-40.0f, 40.0f})
                d = std::min(d, capsule(p, mid, mid + rotated({0.0f, -1.7f}, 60.0f * arm + twig), 0.4f));
        }
        return rgb(240, 248, 255) * softInside(d, 0.35f) +
               radialFalloff(p, centre, 2.5f, rgb(220, 235, 255), 1.0f);
    });
    return canvas.finish(Finish::Lit);
}

Image paintGreenMarker() {
    // Drawn at its own size and turned so that its top points at the marked body.
    Canvas canvas(32, 32);
    const Sdf arrow = [](Vec p) {
        return polygon(p, {{16, 2.5f}, {28, 16}, {21, 16}, {21, 29}, {11, 29}, {11, 16}, {4, 16}}) - 0.8f;
    };
    Relief look;
    look.bevel = 4.0f;
    look.rim = 0.45f;
    look.gradient = 0.15f;
    inked(canvas, arrow, relief(arrow, rgb(86, 222, 100), look, {16, 16}, 14.0f), 1.8f);
    canvas.paint([](Vec p) { return capsule(p, {16, 8}, {9, 15}, 0.9f); }, solid(rgb(210, 255, 210)), 0.8f);
    return canvas.finish(Finish::Sprite);
}

Image paintPortalBand(Colour colour, uint32_t) {
    // A portal is drawn as a strip of short quads along its line, each carrying this whole picture: its
    // right edge on the portal's surface, its left edge a hundred units away. So the picture changes only
    // across (from left to right) and never along: a white-hot seam, a strong glow of the portal's colour
    // and a softer swell behind it, added to the scene, so that the strip reads as one glowing gate.
    constexpr int width = 128, height = 16;
    Canvas canvas(width, height);
    canvas.addLight([&](Vec p) {
        const float away = 1.0f - p.x / width; // 0 on the surface, 1 at the far edge
        const float seam = 1.0f - smoothstep(0.0f, 0.07f, away);
        const float glow = std::exp(-away / 0.16f);
        const float swell = std::exp(-(away - 0.38f) * (away - 0.38f) / 0.02f) * 0.35f;
        const float fade = 1.0f - smoothstep(0.6f, 1.0f, away);
        return (colour * (glow * 1.3f + swell) + Colour{1.0f, 1.0f, 1.0f} * (seam * 0.9f)) * fade;
    });
    return canvas.finish(Finish::Glow);
}

Image paintLightBeam(Colour colour) {
    // A beam laid from the lit body (right edge) out to the far line (left edge) and added to the scene,
    // twice: the top and bottom edges are the beam's sides and fade out softly over most of its width, the
    // far end fades to nothing and the light is brightest just past the body.
    constexpr int width = 128, height = 64;
    Canvas canvas(width, height);
    canvas.addLight([&](Vec p) {
        const float t = p.x / width;
        const float across = std::min(p.y, height - p.y) / (height / 2.0f); // 0 at a side, 1 in the middle
        const float sides = smoothstep(0.0f, 1.0f, across);
        return colour * (std::pow(t, 1.4f) * sides * sides * 0.42f);
    });
    return canvas.finish(Finish::Glow);
}

} // namespace art
