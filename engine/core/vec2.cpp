// The vector and angle helpers of the world model; the single-precision spots are marked with f32.
#include "engine/core/vec2.h"

#include <cmath>
#include <limits>

#include "engine/core/numbers.h"

namespace core {

double length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float singleLength(Vec2 v) {
    const float x = f32(v.x);
    const float y = f32(v.y);
    return std::sqrt(x * x + y * y); // float arithmetic throughout
}

Vec2 normalize(Vec2 v) {
    const double l = length(v);
    if (l == 0.0) return v;
    return {v.x / l, v.y / l};
}

int sign(double x) {
    if (x > 0) return 1;
    if (x < 0) return -1;
    return 0;
}

bool boxesOverlap(Vec2 aMin, Vec2 aMax, Vec2 bMin, Vec2 bMax) {
    return intervalDistance(aMin.x, aMax.x, bMin.x, bMax.x) < 0 &&
           intervalDistance(aMin.y, aMax.y, bMin.y, bMax.y) < 0;
}

float signedDistance(double x1, double y1, double x2, double y2, Vec2 q) {
    const Vec2 n = normalize({-(y2 - y1), x2 - x1});
    return f32(dot(q - Vec2{x1, y1}, n));
}

float signedDistance(double x1, double y1, double x2, double y2, Vec2 q, Vec2 reference) {
    const float d = signedDistance(x1, y1, x2, y2, q);
    if (signedDistance(x1, y1, x2, y2, reference) < 0) return -d;
    return d;
}

bool pointInRectangle(int minx, int miny, int maxx, int maxy, int x, int y, int margin) {
    // Widen in 64 bits so that a large margin cannot overflow.
    const long long m = margin;
    return minx - m < x && x < maxx + m && miny - m < y && y < maxy + m;
}

Rotation rotation(double degrees) {
    const double r = degrees * 2.0 * pi / 360.0;
    return {std::cos(r), std::cos(-r), std::sin(r), std::sin(-r)};
}

Vec2 rotatePoint(Vec2 q, Vec2 c, double degrees) {
    if (!std::isfinite(degrees)) return q;
    // Bring the angle into [0, 360). fmod is exact, so this equals adding or subtracting 360 step by step.
    double d = std::fmod(degrees, 360.0);
    if (d < 0) d += 360.0;
    if (d >= 360.0) d -= 360.0; // a tiny negative angle can round up to 360 when 360 is added
    const Rotation rot = rotation(d);
    const double dx = q.x - c.x;
    const double dy = q.y - c.y;
    return {c.x + dx * rot.cosR - dy * rot.sinR, c.y + dy * rot.cosR + dx * rot.sinR};
}

double bearing(Vec2 c, Vec2 q) {
    // A point on the centre has no direction; it is given bearing 0 rather than the NaN of 0/0.
    if (q == c) return 0.0;
    const double adx = std::fabs(c.x - q.x);
    const double ady = std::fabs(c.y - q.y);
    // With ady = 0 the quotient is +infinity, whose arc tangent is a quarter turn.
    const double t = ady == 0.0 ? std::atan(std::numeric_limits<double>::infinity()) : std::atan(adx / ady);
    if (q.x > c.x && q.y > c.y) return pi - t;     // below right
    if (q.x <= c.x && q.y >= c.y) return pi + t;   // below left (and straight below or left)
    if (q.x < c.x && q.y < c.y) return 2 * pi - t; // above left
    return t;                                      // above right (and straight above or right)
}

std::optional<Vec2> lineIntersection(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const Vec2 u = b - a;
    const Vec2 w = d - c;
    if (length(u) == 0.0 || length(w) == 0.0) return std::nullopt;
    const Vec2 nu = normalize(u);
    const Vec2 nw = normalize(w);
    if (nu == nw || nu == -nw) return std::nullopt;
    // Directions that are parallel but whose unit vectors differ in the last bit still have no crossing.
    const double denominator = u.x * w.y - u.y * w.x;
    if (denominator == 0.0) return std::nullopt;
    const double t = ((c.x - a.x) * w.y - (c.y - a.y) * w.x) / denominator;
    const Vec2 point = a + u * t;
    // Nearly parallel lines can cross beyond the range of doubles: that is no usable point either.
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return std::nullopt;
    return point;
}

} // namespace core
