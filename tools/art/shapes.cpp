// Signed distances for the basic shapes, hashed value noise and the splitmix64 generator.
#include "tools/art/shapes.h"

#include <algorithm>
#include <cmath>

namespace art {

// Each shape function returns a signed distance, negative inside, zero on the outline and positive
// outside; thickness comes from subtracting a half width at the end. polyline is built from
// capsule, and fractalNoise layers valueNoise, which blends hashed values at the corners of a
// cell. Everything depends on the arguments alone except Rng, which carries its state from call to
// call.
float circle(Vec p, Vec c, float r) {
    return length(p - c) - r;
}

float roundedBox(Vec p, Vec c, Vec half, float radius) {
    // Measured from a box shrunk by `radius`, which the last step grows back. With half 10 and
    // radius 2, a point 10 right of the centre has q.x = 2, and 2 - 2 = 0 puts it on the outline.
    const Vec q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
    const Vec outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float capsule(Vec p, Vec a, Vec b, float halfWidth) {
    const Vec pa = p - a, ba = b - a;
    const float denominator = dot(ba, ba);
    // Position of the nearest point along a-b; a zero-length segment takes 0 and becomes a circle
    // around `a`.
    const float h = denominator > 0.0f ? saturate(dot(pa, ba) / denominator) : 0.0f;
    return length(pa - ba * h) - halfWidth;
}

float ellipse(Vec p, Vec c, Vec radii) {
    const Vec q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
    const float k = length(q);
    // The formula below would give 0 here, as if the centre lay on the outline.
    if (k == 0.0f) return -std::min(radii.x, radii.y);
    // Scaled by the gradient's length: a good distance near the outline, which is all the edges need.
    const Vec g{q.x / radii.x, q.y / radii.y};
    return (k - 1.0f) * k / std::max(length(g), 1e-6f);
}

float polygon(Vec p, const std::vector<Vec>& corners) {
    const size_t n = corners.size();
    // Too few corners enclose nothing, so every point counts as far outside.
    if (n < 3) return 1e9f;
    float d = dot(p - corners[0], p - corners[0]);
    float sign = 1.0f;
    // `j` trails `i` and starts at the last corner, so the closing edge is included.
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec e = corners[j] - corners[i];
        const Vec w = p - corners[i];
        const Vec b = w - e * saturate(dot(w, e) / std::max(dot(e, e), 1e-12f));
        // Distances stay squared in the loop; one root at the end is enough.
        d = std::min(d, dot(b, b));
        // Crossing count for inside/outside (even-odd).
        const bool c1 = p.y >= corners[i].y, c2 = p.y<corners[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

float arc(Vec p, Vec c, float r, float halfAngle, float halfWidth, bool upward) {
    // Folded onto the right half: the arc is symmetric about its vertical axis.
    Vec q{std::fabs(p.x - c.x), upward ? c.y - p.y : p.y - c.y};
    const float a = halfAngle * 3.14159265f / 180.0f;
    const Vec end{std::sin(a), std::cos(a)};
    // Past the arc's end angle the nearest point is its tip, which gives the round cap; otherwise
    // it lies on the ring.
    const float d = end.y * q.x > end.x * q.y ? length(q - end * r) : std::fabs(length(q) - r);
    return d - halfWidth;
}

float polyline(Vec p, const std::vector<Vec>& points, float halfWidth) {
    float d = 1e9f;
    for (size_t i = 1; i < points.size(); ++i)
        d = std::min(d, capsule(p, points[i - 1], points[i], halfWidth));
    return d;
}

float outlineBand(float d, float halfWidth) {
    return std::fabs(d) - halfWidth;
}

std::vector<Vec> starCorners(Vec c, int points, float outer, float inner, float turnDegrees) {
    std::vector<Vec> corners;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // Five points give ten corners, 36 degrees apart.
        corners.push_back(c + rotated({0.0f, -r}, turnDegrees + 180.0f * i / points));
    }
    return corners;
}

namespace {

float latticeValue(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // A float holds 24 bits exactly, so the result spans 0 to 1 inclusive.
    return (h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

} // namespace

float valueNoise(Vec p, uint32_t seed) {
    // floor keeps negative coordinates continuous: -0.25 lies in cell -1 at fraction 0.75.
    const float fx = std::floor(p.x), fy = std::floor(p.y);
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    float tx = p.x - fx, ty = p.y - fy;
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const float a = latticeValue(x, y, seed), b = latticeValue(x + 1, y, seed);
    const float c = latticeValue(x, y + 1, seed), d = latticeValue(x + 1, y + 1, seed);
    return (a + (b - a) * tx) * (1.0f - ty) + (c + (d - c) * tx) * ty;
}

float fractalNoise(Vec p, int octaves, uint32_t seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(p, seed + static_cast<uint32_t>(i) * 101u) * weight;
        total += weight;
        p = p * 2.0f;
        weight *= 0.5f;
    }
    // Dividing by the summed weights (0.875 for three octaves) restores the 0..1 range; `octaves`
    // must be at least 1.
    return sum / total;
}

uint32_t Rng::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

float Rng::range(float lo, float hi) {
    return lo + (hi - lo) * (next() / 4294967296.0f);
}

} // namespace art
