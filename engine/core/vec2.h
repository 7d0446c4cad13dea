// Two-component vectors of 64-bit floats and the small geometry helpers every physics pass shares.
#pragma once

#include <optional>

#include "engine/core/numbers.h"

namespace core {

/// A point or direction in world space; y grows downwards, as on screen.
struct Vec2 {
    double x = 0.0;
    double y = 0.0;
};

/// Component-wise arithmetic; == compares both components exactly.
inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator-(Vec2 a) {
    return {-a.x, -a.y};
}
inline Vec2 operator*(Vec2 a, double s) {
    return {a.x * s, a.y * s};
}
inline Vec2 operator*(double s, Vec2 a) {
    return {s * a.x, s * a.y};
}
inline Vec2 operator/(Vec2 a, double s) {
    return {a.x / s, a.y / s};
}
inline Vec2& operator+=(Vec2& a, Vec2 b) {
    return a = a + b;
}
inline Vec2& operator-=(Vec2& a, Vec2 b) {
    return a = a - b;
}
inline bool operator==(Vec2 a, Vec2 b) {
    return a.x == b.x && a.y == b.y;
}

/// Sets both components of v.
inline void set(Vec2& v, double x, double y) {
    v = {x, y};
}

/// The dot product u.x·v.x + u.y·v.y.
inline double dot(Vec2 u, Vec2 v) {
    return u.x * v.x + u.y * v.y;
}

/// The Euclidean length of v, in double precision.
double length(Vec2 v);

/// The length of v with components and result held in single precision (rest lengths, wall normals).
float singleLength(Vec2 v);

/// Both coordinates rounded to the nearest integer (ties to even).
inline Vec2 rounded(Vec2 v) {
    return {roundEven(v.x), roundEven(v.y)};
}

/// v divided by its length; a zero vector comes back unchanged.
Vec2 normalize(Vec2 v);

/// 1 for positive x, -1 for negative x, 0 for zero.
int sign(double x);

/// Gap between the intervals [minA, maxA] and [minB, maxB]; negative when they overlap. Inline: the
/// physics step's box and separating-axis tests call it for every pair.
inline double intervalDistance(double minA, double maxA, double minB, double maxB) {
    if (minB > minA) return minB - maxA;
    return minA - maxB;
}

/// True when the boxes overlap strictly on both axes; boxes that only touch do not overlap.
bool boxesOverlap(Vec2 aMin, Vec2 aMax, Vec2 bMin, Vec2 bMax);

/// Distance of q from the line (x1, y1)->(x2, y2), positive on the side of normal (-(y2-y1), x2-x1).
float signedDistance(double x1, double y1, double x2, double y2, Vec2 q);

/// As above, with the sign flipped when the reference point lies on the negative side of the line.
float signedDistance(double x1, double y1, double x2, double y2, Vec2 q, Vec2 reference);

/// True when (x, y) lies strictly inside the rectangle widened by margin on every side.
bool pointInRectangle(int minx, int miny, int maxx, int maxy, int x, int y, int margin);

/// The cosines and sines of an angle and of its negation, as turning operations use them.
struct Rotation {
    double cosR = 1.0;    // cos r
    double cosNegR = 1.0; // cos(-r)
    double sinR = 0.0;    // sin r
    double sinNegR = 0.0; // sin(-r)
};

/// The rotation of an angle given in degrees (r = d·2π/360).
Rotation rotation(double degrees);

/// q turned about c by the given degrees, clockwise on screen; a non-finite angle leaves q as it is.
Vec2 rotatePoint(Vec2 q, Vec2 c, double degrees);

/// Angle of q around c in radians [0, 2π), clockwise on screen from straight up; 0 when q equals c.
double bearing(Vec2 c, Vec2 q);

/// Where the infinite lines a-b and c-d cross; none when they are parallel or either is a single point.
std::optional<Vec2> lineIntersection(Vec2 a, Vec2 b, Vec2 c, Vec2 d);

} // namespace core
