// Effect particles and lights: soft, bright pictures that fade to black (transparent) at their edges,
// made to be added to the scene or faded by alpha; the rock, shard and marker are outlined sprites.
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
    return canvas.finish(Finish::Glow);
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
    return canvas.finish(Finish::Glow);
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
    return canvas.finish(Finish::Glow);
}

Image paintRock() {
    Canvas canvas(14, 14);
    const Sdf rock = [](Vec p) {
        return polygon(
            p, {{4, 2}, {9.5f, 1.5f}, {12.5f, 5.5f}, {11.5f, 11}, {6, 12.5f}, {1.5f, 9}, {1.8f, 4.5f}});
    };
    Relief look;
    look.bevel = 3.0f;
    look.rim = 0.45f;
    look.grain = 0.3f;
    look.grainScale = 2.0f;
    look.seed = 29;
    inked(canvas, rock, relief(rock, rgb(134, 116, 104), look, {7, 7}, 6.0f), 1.0f);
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
        const Colour light = strokeLight(d, rgb(70, 140, 255), 1.6f) +
                             radialFalloff(p, centre, 7.0f, rgb(190, 220, 255), 1.6f);
        return light * window;
    });
    return canvas.finish(Finish::Glow);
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
               radialFalloff(p, centre, 7.5f, rgb(255, 220, 120), 2.5f) * 0.6f;
    });
    return canvas.finish(Finish::Glow);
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
    return canvas.finish(Finish::Glow);
}

Image paintMetal() {
    Canvas canvas(8, 8);
    const Sdf shard = [](Vec p) { return polygon(p, {{1.5f, 2}, {7, 0.8f}, {5, 7.2f}}); };
    inked(
        canvas, shard,
        [](Vec p) { return mix(rgb(236, 240, 250), rgb(120, 128, 146), (p.x + p.y - 3.0f) / 9.0f); }, 0.6f);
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
    return canvas.finish(Finish::Glow);
}

Image paintBubble() {
    constexpr int side = 12;
    const Vec centre{6, 6};
    Canvas canvas(side, side);
    canvas.addLight([&](Vec p) {
        const float ring = 1.0f - smoothstep(0.0f, 1.1f, std::fabs(length(p - centre) - 4.3f));
        const float spark = softInside(circle(p, {4.3f, 4.3f}, 1.0f), 0.6f);
        return rgb(140, 210, 255) * ring * 0.9f +
               rgb(20, 40, 60) * softInside(circle(p, centre, 4.0f), 0.5f) + Colour{1, 1, 1} * spark;
    });
    return canvas.finish(Finish::Glow);
}

Image paintSoftGlow(Colour colour, int size) {
    Canvas canvas(size, size);
    const Vec centre{size / 2.0f, size / 2.0f};
    canvas.addLight([&](Vec p) { return radialFalloff(p, centre, size / 2.0f - 0.5f, colour, 1.25f); });
    return canvas.finish(Finish::Glow);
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
    return canvas.finish(Finish::Glow);
}

Image paintSnowflake() {
    constexpr int side = 12;
    const Vec centre{6, 6};
    Canvas canvas(side, side);
    canvas.addLight([&](Vec p) {
        float d = 1e9f;
        for (int arm = 0; arm < 6; ++arm) {
            const Vec tip = centre + rotated({0.0f, -5.0f}, 60.0f * arm);
            const Vec mid = centre + rotated({0.0f, -3.0f}, 60.0f * arm);
            d = std::min(d, capsule(p, centre, tip, 0.45f));
            for (float twig : {-40.0f, 40.0f})
                d = std::min(d, capsule(p, mid, mid + rotated({0.0f, -1.6f}, 60.0f * arm + twig), 0.35f));
        }
        return rgb(235, 245, 255) * softInside(d, 0.6f) +
               radialFalloff(p, centre, 5.8f, rgb(120, 150, 200), 2.0f) * 0.4f;
    });
    return canvas.finish(Finish::Glow);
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

Image paintPortalBand(Colour colour, uint32_t seed) {
    // The portal strip puts this picture's right edge on the portal surface and its left edge a hundred
    // units away from it: bright at the right, a shimmer in between, black at the left.
    constexpr int width = 64, height = 32;
    Canvas canvas(width, height);
    canvas.addLight([&](Vec p) {
        const float t = p.x / width;
        const float shimmer = fractalNoise({p.x / 6.0f, p.y / 3.0f}, 3, seed);
        const float edge = 1.0f - smoothstep(0.0f, 2.5f, width - p.x);
        const float body = std::pow(t, 2.2f) * (0.65f + 0.5f * shimmer);
        return colour * body + shade(colour, 0.6f) * edge;
    });
    return canvas.finish(Finish::Glow);
}

Image paintLightBeam(Colour colour) {
    // A beam laid from the lit body (right edge) out to the far line (left edge); the top and bottom
    // edges are the beam's sides and soften a little.
    constexpr int width = 128, height = 64;
    Canvas canvas(width, height);
    canvas.addLight([&](Vec p) {
        const float t = p.x / width;
        const float sides = std::min(p.y, height - p.y);
        const float soft = 0.55f + 0.45f * smoothstep(0.0f, 14.0f, sides);
        return colour * (std::pow(t, 1.6f) * soft * 0.9f);
    });
    return canvas.finish(Finish::Glow);
}

} // namespace art
