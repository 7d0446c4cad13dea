// Draws trails, effect particles, debris, shock bolts and sparks; trails and sparks advance as they draw.
#include "engine/render/effects_drawing.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/numbers.h"
#include "engine/render/sprites.h"

namespace render {

namespace {

using core::rounded;
using core::Vec2;

constexpr platform::Colour boltColour{100, 100, 255};

Vec2 toVec2(FloatPoint p) {
    return {p.x, p.y};
}

uint8_t channel(double value) {
    return platform::colourChannel(core::roundToInt(value));
}

// An image of w x h zoomed to its world size times `scale` and, when an angle is given, turned to it; then
// drawn centred on the world point p (the offset uses the unscaled size, as effect particles and debris
// are placed).
void drawCentred(platform::Platform& platform, const FrameView& view, int image, Vec2 p, double scale,
                 const int32_t* angle, int alpha) {
    const double s = drawnScale(view);
    const int w = platform.imageWidth(image);
    const int h = platform.imageHeight(image);
    platform.zoomImage(image, core::f32(core::roundEven(s * w * scale)),
                       core::f32(core::roundEven(s * h * scale)));
    if (angle) platform.rotateImage(image, static_cast<float>(*angle));
    const Vec2 t = toScreen(view, p);
    platform.drawImage(image, core::f32(core::roundEven(t.x - w / 2.0 * s)),
                       core::f32(core::roundEven(t.y - h / 2.0 * s)), alpha);
}

void drawSparkBox(platform::Platform& platform, FloatPoint at, float size, int X, int Y,
                  platform::Colour colour) {
    const double half = size / 2.0;
    platform.drawBox(core::roundToInt(at.x - half - X), core::roundToInt(at.y - half - Y),
                     core::roundToInt(size), core::roundToInt(size), colour);
}

// Draws one spark by its kind and moves it; false once its colour has faded to black.
bool drawSpark(platform::Platform& platform, core::Random& random, Spark& spark, int X, int Y) {
    const platform::Colour colour{channel(spark.red), channel(spark.green), channel(spark.blue)};
    switch (spark.kind) {
    case 2:
        drawSparkBox(platform, spark.q, spark.size, X, Y, colour);
        {
            const Vec2 q = core::rotatePoint(toVec2(spark.q), toVec2(spark.p), spark.turn);
            spark.q = {core::f32(q.x), core::f32(q.y)};
        }
        break;
    case 4: {
        // A flicker: every frame the colour is divided by a fresh random number, black for 0.
        const int k = random.next(10);
        const platform::Colour dimmed =
            k == 0 ? platform::Colour{0, 0, 0}
                   : platform::Colour{static_cast<uint8_t>(colour.r / k), static_cast<uint8_t>(colour.g / k),
                                      static_cast<uint8_t>(colour.b / k)};
        drawSparkBox(platform, spark.p, spark.size, X, Y, dimmed);
        break;
    }
    case 5:
        drawSparkBox(platform, spark.p, spark.size, X, Y, colour);
        spark.v = {core::f32(spark.v.x * 95.0 / 100.0), core::f32(spark.v.y * 95.0 / 100.0)};
        break;
    default:
        drawSparkBox(platform, spark.p, spark.size, X, Y, colour);
        break;
    }
    spark.v = {core::f32(spark.v.x + spark.a.x), core::f32(spark.v.y + spark.a.y)};
    spark.p = {core::f32(spark.p.x + spark.v.x), core::f32(spark.p.y + spark.v.y)};
    if (spark.red <= 0.0f && spark.green <= 0.0f && spark.blue <= 0.0f) return false;
    spark.red = std::max(0.0f, spark.red - static_cast<float>(random.next(spark.fade)));
    spark.green = std::max(0.0f, spark.green - static_cast<float>(random.next(spark.fade)));
    spark.blue = std::max(0.0f, spark.blue - static_cast<float>(random.next(spark.fade)));
    return true;
}

} // namespace

void drawTrails(platform::Platform& platform, Effects& effects, const FrameView& view) {
    const double s = drawnScale(view);
    for (Trail& trail : effects.trails) {
        const int n = trail.length;
        if (n <= 0 || !trail.follow) continue;
        // The newest point goes in front and the oldest drops off the end.
        for (int i = n - 1; i > 0; --i) trail.points[i] = trail.points[i - 1];
        trail.points[0] = {core::f32(trail.follow->x), core::f32(trail.follow->y)};
        // Segments k = 1 .. n - 3 join the points q_k and q_k+1 (points[k - 1] and points[k]).
        for (int k = 1; k <= n - 3; ++k) {
            const Vec2 a = rounded(toScreen(view, toVec2(trail.points[k - 1])));
            const Vec2 b = rounded(toScreen(view, toVec2(trail.points[k])));
            const int alpha = (n - k - 1) * 255 / n;
            thickLine(platform, a, b, trail.width * s, trail.image, alpha);
        }
    }
}

void drawEffectParticles(platform::Platform& platform, const Effects& effects, const FrameView& view) {
    for (const EffectParticle& e : effects.particles) {
        const double scale = e.scale == 0.0f ? 1.0 : e.scale; // a particle not yet updated reads as 1
        drawCentred(platform, view, e.image, e.p, scale, &e.angle, std::min(12 * e.life, 255));
    }
    for (int32_t slot = 1; slot <= effects.debrisTop; ++slot) {
        const Debris& item = effects.debris[slot];
        if (item.id == 0) continue;
        drawCentred(platform, view, item.image, item.p, 1.0, nullptr, 255); // debris keep their turn
    }
}

void drawShockBolts(platform::Platform& platform, core::Random& random, const physics::World& world,
                    const physics::Entity& player, const FrameView& view) {
    for (const physics::Constraint* c : player.constraints) {
        if (!c || !c->p1 || !c->p2) continue;
        drawBolt(platform, random, rounded(toScreen(view, c->p1->p)), rounded(toScreen(view, c->p2->p)), 4,
                 boltColour.r, boltColour.g, boltColour.b);
    }
    bool inWater = false;
    for (const physics::WaterContact& contact : world.waterContacts) {
        const physics::Particle* q = contact.particle;
        if (q && q->parent && q->parent->id == player.id) {
            inWater = true;
            break;
        }
    }
    if (!inWater || random.next(7) != 1) return;
    const double reach = random.next(200);
    const Vec2 r = core::rotatePoint({0.0, -reach}, {0.0, 0.0}, random.next(360));
    drawBolt(platform, random, rounded(toScreen(view, player.centre)),
             rounded(toScreen(view, player.centre + r)), 4, boltColour.r, boltColour.g, boltColour.b);
}

void drawBolt(platform::Platform& platform, core::Random& random, Vec2 a, Vec2 b, int n, int red, int green,
              int blue) {
    const int light = random.next(125);
    if (n < 2) return; // a bolt needs two points
    const platform::Colour colour{channel(red / 2 + light), channel(green / 2 + light),
                                  channel(blue / 2 + light)};
    int lastX = 0, lastY = 0;
    for (int k = 0; k < n; ++k) {
        const Vec2 along = a + (b - a) * (static_cast<double>(k) / (n - 1));
        const int jx = random.next(10) - 5;
        const int jy = random.next(10) - 5;
        const int x = core::roundToInt(along.x + jx);
        const int y = core::roundToInt(along.y + jy);
        if (k > 0) platform.drawLine(lastX, lastY, x, y, colour);
        lastX = x;
        lastY = y;
    }
}

void drawSparks(platform::Platform& platform, Effects& effects, core::Random& random, int X, int Y) {
    std::vector<Spark>& sparks = effects.sparks;
    size_t kept = 0;
    for (size_t i = 0; i < sparks.size(); ++i) {
        if (!drawSpark(platform, random, sparks[i], X, Y)) continue;
        if (kept != i) sparks[kept] = sparks[i];
        ++kept;
    }
    sparks.resize(kept);
}

} // namespace render
