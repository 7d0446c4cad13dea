// Signed-distance shapes, value noise and a fixed-seed generator: the art generator's brushes.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/art/canvas.h"

namespace art {

/// Distance to a circle of radius `r` around `c`.
float circle(Vec p, Vec c, float r);
/// Distance to an axis-aligned box centred on `c` with half sizes `half`, corners rounded by `radius`.
float roundedBox(Vec p, Vec c, Vec half, float radius);
/// Distance to a capsule: the segment a-b widened by `halfWidth` on every side.
float capsule(Vec p, Vec a, Vec b, float halfWidth);
/// Distance to an ellipse centred on `c` with radii `radii` (an approximation, exact on the axes).
float ellipse(Vec p, Vec c, Vec radii);
/// Distance to a simple polygon given by its corners in order.
float polygon(Vec p, const std::vector<Vec>& corners);
/// Distance to an arc of radius `r` around `c`, `halfAngle` degrees to each side of straight down
/// (a smile) or straight up when `upward` (a brow), drawn `halfWidth` thick with round ends.
float arc(Vec p, Vec c, float r, float halfAngle, float halfWidth, bool upward);
/// Distance to a polyline through `points`, drawn `halfWidth` thick with round joints.
float polyline(Vec p, const std::vector<Vec>& points, float halfWidth);
/// Distance to the band of half width `halfWidth` around the outline of a shape of distance `d`.
float outlineBand(float d, float halfWidth);

/// A star polygon around `c`: `points` tips at radius `outer`, notches at `inner`, the first tip at
/// `turnDegrees` clockwise from straight up.
std::vector<Vec> starCorners(Vec c, int points, float outer, float inner, float turnDegrees);

/// A stroke from `a` to `b`, `halfWidth` thick: tables of strokes for painters.
struct Stroke {
    Vec a;
    Vec b;
    float halfWidth;
};

/// A round spot at `at` of radius `r`: tables of spots for painters.
struct Spot {
    Vec at;
    float r;
};

/// Smooth value noise in 0..1 with one lattice cell per unit; `seed` picks an independent field.
float valueNoise(Vec p, uint32_t seed);
/// Fractal noise in 0..1: `octaves` layers of value noise, each twice as fine and half as strong.
float fractalNoise(Vec p, int octaves, uint32_t seed);

/// A fixed-seed generator (splitmix64), so every build draws the same pictures.
class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    /// The next 32 random bits.
    uint32_t next();
    /// A float in [lo, hi).
    float range(float lo, float hi);

  private:
    uint64_t state_;
};

} // namespace art
