// The vector and angle helpers: bearings, turning, line crossings, distances and box tests.
#include "engine/core/vec2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/numbers.h"

namespace {

using core::Vec2;

constexpr double tolerance = 1e-9;

TEST(Vec2, BearingAtCompassPointsAndDiagonals) {
    const Vec2 c{10, 10};
    const struct {
        Vec2 q;
        double expected;
    } cases[] = {
        {{10, 0}, 0.0},               // straight above
        {{20, 10}, core::pi / 2},     // right
        {{10, 20}, core::pi},         // straight below
        {{0, 10}, 3 * core::pi / 2},  // left
        {{20, 0}, core::pi / 4},      // above right
        {{20, 20}, 3 * core::pi / 4}, // below right
        {{0, 20}, 5 * core::pi / 4},  // below left
        {{0, 0}, 7 * core::pi / 4},   // above left
    };
    for (const auto& tc : cases) {
        EXPECT_NEAR(core::bearing(c, tc.q), tc.expected, tolerance) << tc.q.x << "," << tc.q.y;
    }
}

TEST(Vec2, BearingOfTheCentreItselfIsZero) {
    const double b = core::bearing({3.5, -2}, {3.5, -2});
    EXPECT_FALSE(std::isnan(b));
    EXPECT_EQ(b, 0.0);
}

TEST(Vec2, BearingGrowsClockwiseAllTheWayRound) {
    // A point swept clockwise on screen (y down) from straight up: the bearing follows the sweep angle
    // and stays in [0, 2π).
    const Vec2 c{-40, 25};
    for (int k = 0; k < 360; ++k) {
        const double a = k * std::numbers::pi / 180;
        const Vec2 q{c.x + 30 * std::sin(a), c.y - 30 * std::cos(a)};
        const double b = core::bearing(c, q);
        EXPECT_GE(b, 0.0) << k;
        EXPECT_LT(b, 2 * core::pi) << k;
        EXPECT_NEAR(b, a, 1e-6) << k;
    }
}

TEST(Vec2, RotatePointTurnsClockwiseOnScreen) {
    const Vec2 c{100, 50};
    const Vec2 q{110, 50}; // 10 to the right of the centre
    const Vec2 half = core::rotatePoint(q, c, 0.5);
    const double r = 0.5 * 2 * core::pi / 360;
    EXPECT_NEAR(half.x, 100 + 10 * std::cos(r), tolerance);
    EXPECT_NEAR(half.y, 50 + 10 * std::sin(r), tolerance);

    const Vec2 quarter = core::rotatePoint(q, c, 90); // right turns to below
    EXPECT_NEAR(quarter.x, 100, 1e-6);
    EXPECT_NEAR(quarter.y, 60, 1e-6);
    const Vec2 back = core::rotatePoint(q, c, -90); // and the other way to above
    EXPECT_NEAR(back.x, 100, 1e-6);
    EXPECT_NEAR(back.y, 40, 1e-6);
}

TEST(Vec2, RotatePointBringsTheAngleIntoOneTurnFirst) {
    const Vec2 c{3, 4}, q{-7, 12};
    const Vec2 ref = core::rotatePoint(q, c, 90);
    // Bit for bit: angles a whole number of turns apart are the same turn.
    EXPECT_EQ(core::rotatePoint(q, c, 450), ref);
    EXPECT_EQ(core::rotatePoint(q, c, -270), ref);
    EXPECT_EQ(core::rotatePoint(q, c, 90 + 360 * 5), ref);
    EXPECT_EQ(core::rotatePoint(q, c, NAN), q);
    EXPECT_EQ(core::rotatePoint(q, c, INFINITY), q);
}

TEST(Vec2, RotationOfAnAngle) {
    const core::Rotation r = core::rotation(90);
    EXPECT_NEAR(r.cosR, 0, 1e-9);
    EXPECT_NEAR(r.cosNegR, 0, 1e-9);
    EXPECT_NEAR(r.sinR, 1, 1e-9);
    EXPECT_NEAR(r.sinNegR, -1, 1e-9);
}

TEST(Vec2, LineIntersection) {
    const auto x = core::lineIntersection({0, 0}, {10, 10}, {0, 10}, {10, 0});
    ASSERT_TRUE(x.has_value());
    EXPECT_NEAR(x->x, 5, tolerance);
    EXPECT_NEAR(x->y, 5, tolerance);

    // The lines are infinite: segments that do not reach each other still cross.
    const auto far = core::lineIntersection({0, 0}, {1, 0}, {5, -1}, {5, -2});
    ASSERT_TRUE(far.has_value());
    EXPECT_NEAR(far->x, 5, tolerance);
    EXPECT_NEAR(far->y, 0, tolerance);
}

TEST(Vec2, LineIntersectionOfParallelOrDegenerateLinesIsNone) {
    const struct {
        const char* what;
        Vec2 a, b, c, d;
    } cases[] = {
        {"same direction", {0, 0}, {10, 0}, {0, 5}, {3, 5}},
        {"opposite direction", {0, 0}, {10, 0}, {3, 5}, {0, 5}},
        {"collinear", {0, 0}, {1, 1}, {2, 2}, {5, 5}},
        {"parallel, unit directions a bit apart", {0, 0}, {3, 3}, {0, 1}, {1, 2}},
        {"first is a point", {2, 2}, {2, 2}, {0, 5}, {3, 5}},
        {"second is a point", {0, 0}, {10, 0}, {4, 4}, {4, 4}},
    };
    for (const auto& tc : cases) EXPECT_FALSE(core::lineIntersection(tc.a, tc.b, tc.c, tc.d)) << tc.what;
}

TEST(Vec2, SignedDistanceSideAndReferencePoint) {
    // Line from left to right: its positive side is below on screen.
    EXPECT_FLOAT_EQ(core::signedDistance(0, 0, 10, 0, {5, 3}), 3.0f);
    EXPECT_FLOAT_EQ(core::signedDistance(0, 0, 10, 0, {5, -3}), -3.0f);
    EXPECT_FLOAT_EQ(core::signedDistance(10, 0, 0, 0, {5, 3}), -3.0f);
    // A reference point on the negative side flips the sign; on the positive side it does not.
    EXPECT_FLOAT_EQ(core::signedDistance(0, 0, 10, 0, {5, 3}, {0, -1}), -3.0f);
    EXPECT_FLOAT_EQ(core::signedDistance(0, 0, 10, 0, {5, 3}, {0, 1}), 3.0f);
    EXPECT_FLOAT_EQ(core::signedDistance(0, 0, 10, 0, {5, -3}, {0, -1}), 3.0f);
}

TEST(Vec2, NormalizeLengthAndSign) {
    const Vec2 n = core::normalize({3, -4});
    EXPECT_DOUBLE_EQ(n.x, 0.6);
    EXPECT_DOUBLE_EQ(n.y, -0.8);
    EXPECT_EQ(core::normalize({0, 0}), (Vec2{0, 0}));
    EXPECT_DOUBLE_EQ(core::length({-6, 8}), 10);
    EXPECT_EQ(core::singleLength({3, 4}), 5.0f);
    EXPECT_EQ(core::sign(0.25), 1);
    EXPECT_EQ(core::sign(-1e-300), -1);
    EXPECT_EQ(core::sign(0.0), 0);
    EXPECT_EQ(core::sign(-0.0), 0);
}

TEST(Vec2, IntervalDistanceAndBoxesOverlap) {
    EXPECT_EQ(core::intervalDistance(0, 10, 5, 20), -5); // overlap, B starts later
    EXPECT_EQ(core::intervalDistance(5, 20, 0, 10), -5); // overlap, A starts later
    EXPECT_EQ(core::intervalDistance(0, 10, 12, 20), 2); // gap
    EXPECT_EQ(core::intervalDistance(12, 20, 0, 10), 2); // gap the other way round
    EXPECT_EQ(core::intervalDistance(0, 10, 10, 20), 0); // touching

    const struct {
        const char* what;
        Vec2 bMin, bMax;
        bool overlap;
    } cases[] = {
        {"overlapping", {5, 5}, {15, 15}, true},       {"inside", {2, 2}, {3, 3}, true},
        {"touching on x", {10, 0}, {20, 10}, false},   {"touching on y", {0, 10}, {10, 20}, false},
        {"apart on y only", {0, 11}, {10, 20}, false},
    };
    for (const auto& tc : cases) {
        EXPECT_EQ(core::boxesOverlap({0, 0}, {10, 10}, tc.bMin, tc.bMax), tc.overlap) << tc.what;
    }
}

TEST(Vec2, PointInRectangleIsStrictAfterTheMargin) {
    const struct {
        int x, y, margin;
        bool inside;
    } cases[] = {
        {5, 5, 0, true},   {0, 5, 0, false}, {10, 5, 0, false}, {0, 5, 1, true},
        {11, 5, 1, false}, {5, -1, 2, true}, {5, 12, 2, false},
    };
    for (const auto& tc : cases) {
        EXPECT_EQ(core::pointInRectangle(0, 0, 10, 10, tc.x, tc.y, tc.margin), tc.inside)
            << tc.x << "," << tc.y << " margin " << tc.margin;
    }
    EXPECT_TRUE(core::pointInRectangle(INT32_MIN + 1, 0, INT32_MAX - 1, 10, 0, 5, 1000));
}

} // namespace
