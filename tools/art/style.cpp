// The house style: relief shading from the distance field's slope, ink outlines, gloss spots, glows.
#include "tools/art/style.h"

#include <cmath>

#include "tools/art/shapes.h"

namespace art {

// Builds shaders and paints layers from distance fields. relief turns a field's slope into a
// brightness offset for a base colour, and its result can serve as the fill that inked lays over a
// wider ink shape. The light directions point towards the light, with y growing downwards.
Colour ink() {
    return rgb(22, 17, 30);
}

Vec topLeftLight() {
    return {-0.7071f, -0.7071f};
}

Vec topLight() {
    return {0.0f, -1.0f};
}

// The shader captures its inputs by copy, so it does not refer back to the arguments.
Shader relief(const Sdf& shape, Colour base, const Relief& r, Vec centre, float span) {
    return [shape, base, r, centre, span](Vec p) {
        const float d = shape(p);
        // The outward normal is the slope of the distance field.
        constexpr float h = 0.75f;
        // Differences across the point in x and y; their common scale drops out in normalizing.
        const Vec n = normalized(
            {shape({p.x + h, p.y}) - shape({p.x - h, p.y}), shape({p.x, p.y + h}) - shape({p.x, p.y - h})});
        // 0 at the outline, 1 once `bevel` deep: with bevel 6, d = -3 gives 0.5.
        const float depth = saturate(-d / r.bevel);
        const float rim = 1.0f - smoothstep(0.0f, 1.0f, depth);
        float amount = dot(n, r.light) * rim * r.rim;
        amount += dot((p - centre) * (1.0f / span), r.light) * r.gradient;
        if (r.grain > 0.0f) {
            const Vec q{p.x / (r.grainScale * r.grainStretch.x), p.y / (r.grainScale * r.grainStretch.y)};
            amount += (fractalNoise(q, 3, r.seed) - 0.5f) * r.grain;
        }
        return shade(base, amount);
    };
}

void inked(Canvas& canvas, const Sdf& shape, const Shader& fill, float outline) {
    // The ink goes first because it also covers the inside, which the fill then paints over.
    canvas.paint([&](Vec p) { return shape(p) - outline; }, solid(ink()));
    canvas.paint(shape, fill);
}

float softDisc(Vec p, Vec c, float r, float feather) {
    return 1.0f - smoothstep(r - feather, r, length(p - c));
}

void gloss(Canvas& canvas, Vec centre, Vec radii, Colour colour, float opacity, float feather) {
    canvas.paintCoverage(
        [&](Vec p) {
            const float d = ellipse(p, centre, radii);
            // The fade lies wholly inside the ellipse, reaching zero at its outline.
            return (1.0f - smoothstep(-feather, 0.0f, d)) * opacity;
        },
        solid(colour));
}

Colour radialFalloff(Vec p, Vec c, float radius, Colour colour, float power) {
    // Halfway out t is 0.5, so a power of 2 leaves a quarter of the colour.
    const float t = saturate(1.0f - length(p - c) / radius);
    return colour * std::pow(t, power);
}

} // namespace art
