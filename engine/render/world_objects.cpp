// Regions, liquids, bodies, surface strips, wall and water fills, and markers, drawn as sprites.
//
// Sections: regions; liquids; bodies; surface strips; wall and water fills; markers.
#include "engine/render/world_objects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/numbers.h"
#include "engine/render/sprites.h"

namespace render {

namespace {

using core::f32;
using core::rounded;
using core::roundEven;
using core::roundToInt;
using core::Vec2;

constexpr int regionImage = 21;
constexpr int playerImage = 0;
constexpr int player2Image = 5;
constexpr int pinImage = 2;
constexpr int defaultImage = 3;
constexpr int aquariumImage = 13;
constexpr int poisonBoxImage = 16;
constexpr int warningImage = 23;
constexpr int colouredWallImage = 48;
constexpr int colouredQuadImage = 49;
constexpr int halfSpaceLineImage = 9;
constexpr int waterImage = 14;
constexpr int poisonImage = 15;
constexpr int bloodImage = 17;
constexpr int fishImage = 18;
constexpr int portalGlowImage = effectImageBase + 19;
constexpr int portalEdgeImage = effectImageBase + 18;

// ---- regions --------------------------------------------------------------------------------------------

void drawRegion(platform::Platform& platform, const physics::Region& region, core::Random& random,
                const FrameView& view) {
    const Vec2 A = toScreen(view, {double(region.minx), double(region.miny)});
    const Vec2 B = toScreen(view, {double(region.maxx), double(region.maxy)});
    // One lookup per region, so a "random" region's fill and frame share this frame's colour.
    const int image = region.type.empty() ? regionImage : colourImage(random, region.type);
    texturedQuad(platform, image, {A.x, A.y}, {B.x, A.y}, {B.x, B.y}, {A.x, B.y}, 100);
    if (region.type.empty()) return;
    const Vec2 topLeft = rounded(A), bottomRight = rounded(B);
    const Vec2 topRight{bottomRight.x, topLeft.y}, bottomLeft{topLeft.x, bottomRight.y};
    thickLine(platform, topLeft, topRight, 5, image, 100);
    thickLine(platform, topRight, bottomRight, 5, image, 100);
    thickLine(platform, bottomRight, bottomLeft, 5, image, 100);
    thickLine(platform, bottomLeft, topLeft, 5, image, 100);
}

// ---- liquids --------------------------------------------------------------------------------------------

// A drop of radius r drawn as a square of side 4r at the frame's scale, centred on its particle.
void drawDrop(platform::Platform& platform, int image, Vec2 p, double r, const FrameView& view, int alpha) {
    const double s = drawnScale(view);
    const double side = roundEven(r * 4 * s);
    const Vec2 topLeft = rounded(toScreen(view, p) - Vec2{r * 2 * s, r * 2 * s});
    platform.zoomImage(image, f32(side), f32(side));
    platform.drawImage(image, f32(topLeft.x), f32(topLeft.y), alpha);
}

// The image of a liquid that glows (added to the scene); 0 for any other kind.
int glowingLiquidImage(const std::string& type) {
    if (type == "water") return waterImage;
    if (type == "poison") return poisonImage;
    if (type == "blood") return bloodImage;
    return 0;
}

// Calls visit(box, particle) for every used particle of every liquid box, in table order.
template <typename Visit> void forEachLiquidParticle(const physics::World& world, Visit visit) {
    for (int k = 1; k <= world.liquidBoxCount; ++k) {
        const physics::LiquidBox& box = world.liquidBoxes[k];
        const int count = std::min(box.count, physics::maxLiquidParticles);
        for (int i = 1; i <= count; ++i) visit(box, box.particles[i]);
    }
}

// ---- bodies ---------------------------------------------------------------------------------------------

// The screen points of a body's first four particles, which carry an image's four corners.
struct BodyQuad {
    Vec2 c1, c2, c3, c4;
};

BodyQuad bodyQuad(const physics::Entity& entity, const FrameView& view) {
    const auto& p = entity.particles;
    return {toScreen(view, p[0]->p), toScreen(view, p[1]->p), toScreen(view, p[2]->p),
            toScreen(view, p[3]->p)};
}

void drawQuad(platform::Platform& platform, int image, const BodyQuad& q, int alpha) {
    texturedQuad(platform, image, q.c1, q.c2, q.c3, q.c4, alpha);
}

// A player's image, then the same image mirrored, so the body looks the same whichever way it turns.
void drawPlayer(platform::Platform& platform, int image, const BodyQuad& q) {
    drawQuad(platform, image, q, 255);
    texturedQuad(platform, image, q.c2, q.c1, q.c4, q.c3, 255);
}

void drawPin(platform::Platform& platform, const physics::Entity& entity, const FrameView& view) {
    const double s = drawnScale(view);
    const int w = platform.imageWidth(pinImage), h = platform.imageHeight(pinImage);
    const Vec2 topLeft = rounded(toScreen(view, entity.particles[0]->p) - Vec2{w / 2.0 * s, h / 2.0 * s});
    platform.zoomImage(pinImage, f32(roundEven(s * w)), f32(roundEven(s * h)));
    platform.drawImage(pinImage, f32(topLeft.x), f32(topLeft.y), 250);
}

// A body that names no image: a fan of quads about its centre, two particles further per quad, then a
// closing quad back to the first particles.
void drawFan(platform::Platform& platform, const physics::Entity& entity, const FrameView& view) {
    const int n = static_cast<int>(entity.particles.size());
    if (n < 2) return; // the closing quad needs two particles
    const auto T = [&](int i) { return toScreen(view, entity.particles[i - 1]->p); };
    const Vec2 c = toScreen(view, entity.centre);
    for (int i = 1; i <= (n - 2) / 2; ++i)
        texturedQuad(platform, defaultImage, c, T(2 * i), T(2 * i + 1), T(2 * i + 2), 90);
    texturedQuad(platform, defaultImage, c, T(n - 1), T(1), T(2), 90);
}

// ---- surface strips -------------------------------------------------------------------------------------

// A portal's strip: two glowing layers added to the scene, one on each side of the moving line.
void drawPortalSegment(platform::Platform& platform, const level::SurfaceNode& n, const level::SurfaceNode& q,
                       const FrameView& view) {
    const Vec2 d = n.dir;
    platform.setBlend(platform::Blend::Additive);
    texturedQuad(platform, portalGlowImage, toScreen(view, n.rest + 100 * d), toScreen(view, n.p),
                 toScreen(view, q.p), toScreen(view, q.rest + 100 * d), 100);
    platform.transformImage(portalEdgeImage, spritePoint(toScreen(view, q.rest - 100 * d)),
                            spritePoint(toScreen(view, q.p)), spritePoint(toScreen(view, n.p)),
                            spritePoint(toScreen(view, n.rest - 100 * d)));
    // Shifted by one pixel along the strip's direction, so the two layers do not meet edge on edge.
    platform.drawImage(portalEdgeImage, f32(roundEven(d.x)), f32(roundEven(d.y)), 100);
    platform.setBlend(platform::Blend::Normal);
}

// ---- wall and water fills -------------------------------------------------------------------------------

bool finite(const std::array<Vec2, 4>& corners) {
    return std::all_of(corners.begin(), corners.end(),
                       [](Vec2 c) { return std::isfinite(c.x) && std::isfinite(c.y); });
}

void drawCorners(platform::Platform& platform, int image, const std::array<Vec2, 4>& c, int alpha) {
    texturedQuad(platform, image, c[0], c[1], c[2], c[3], alpha);
}

} // namespace

void drawRegions(platform::Platform& platform, const physics::World& world, core::Random& random,
                 const FrameView& view) {
    for (const physics::Region& region : world.regions) drawRegion(platform, region, random, view);
}

void drawLiquids(platform::Platform& platform, const physics::World& world, const FrameView& view) {
    platform.setBlend(platform::Blend::Additive);
    forEachLiquidParticle(world, [&](const physics::LiquidBox& box, const physics::LiquidParticle& drop) {
        if (const int image = glowingLiquidImage(drop.type))
            drawDrop(platform, image, drop.p, box.radius, view, 100);
    });
    // The fish swim over the glowing water, so they come in a second pass with normal blending.
    platform.setBlend(platform::Blend::Normal);
    forEachLiquidParticle(world, [&](const physics::LiquidBox& box, const physics::LiquidParticle& drop) {
        if (drop.type == "fisch") drawDrop(platform, fishImage, drop.p, box.radius, view, 255);
    });
}

void drawEntity(platform::Platform& platform, const Images& images, core::Random& random,
                const physics::Entity& entity, const FrameView& view) {
    const std::string& type = entity.type;
    const size_t count = entity.particles.size();
    // A body read from a level file may list fewer particles than its image has corners: such a body is
    // not drawn rather than read past the end of its list.
    if (type == "pin") {
        if (count >= 1) drawPin(platform, entity, view);
        return;
    }
    if (type == "warning") {
        // A triangle: the image's fourth corner repeats the third.
        if (count < 3) return;
        const auto T = [&](int i) { return toScreen(view, entity.particles[i]->p); };
        texturedQuad(platform, warningImage, T(0), T(1), T(2), T(2), 255);
        return;
    }
    const bool byImage = type == "player" || type == "player2" || type == "poisonbox" ||
                         type.find("wall_") != std::string::npos || type.find("quad_") != std::string::npos;
    const std::optional<ImageChoice> named = byImage ? std::nullopt : namedImage(images, type);
    if (!byImage && !named) {
        drawFan(platform, entity, view);
        return;
    }
    if (count < 4) return;
    const BodyQuad q = bodyQuad(entity, view);
    if (type == "player") {
        drawPlayer(platform, playerImage, q);
    } else if (type == "player2") {
        drawPlayer(platform, player2Image, q);
    } else if (type == "poisonbox") {
        drawQuad(platform, aquariumImage, q, 50);
        drawQuad(platform, poisonBoxImage, q, 150);
    } else if (type.find("wall_") != std::string::npos) {
        // The colour word follows the five letters of "wall_" (or "quad_"); the frame is drawn over it.
        drawQuad(platform, colourImage(random, std::string_view(type).substr(5)), q, 255);
        drawQuad(platform, colouredWallImage, q, 255);
    } else if (type.find("quad_") != std::string::npos) {
        drawQuad(platform, colourImage(random, std::string_view(type).substr(5)), q, 255);
        drawQuad(platform, colouredQuadImage, q, 255);
    } else {
        drawQuad(platform, named->image, q, named->alpha);
    }
}

void drawEntities(platform::Platform& platform, const Images& images, core::Random& random,
                  const physics::World& world, const FrameView& view) {
    for (int i = 1; i <= world.entityCount; ++i)
        drawEntity(platform, images, random, world.entities[i], view);
}

void drawSurfaceStrips(platform::Platform& platform, const level::Objects& objects, core::Random& random,
                       const FrameView& view, bool showWater) {
    for (const level::SurfaceNode& n : objects.surfaceNodes) {
        if (!n.prev) continue;
        const level::SurfaceNode& q = *n.prev;
        const Vec2 d = n.dir;
        if (n.waterFlag == 1 && showWater) {
            // The water band: from the moving surface down to 200 units beyond the rest line, where the
            // water space's own fill begins.
            texturedQuad(platform, colourImage(random, n.name), toScreen(view, n.rest + 200 * d),
                         toScreen(view, q.rest + 200 * d), toScreen(view, q.p), toScreen(view, n.p), 100);
        } else if (n.name == "portal") {
            drawPortalSegment(platform, n, q, view);
        } else {
            thickLine(platform, rounded(toScreen(view, n.p)), rounded(toScreen(view, q.p)), 3,
                      colourImage(random, n.name), 255);
        }
    }
}

std::optional<FillQuads> fillQuads(Vec2 P, Vec2 v, Vec2 n, const FrameView& view) {
    // A line without a direction has no sides to fill.
    if (v.x == 0 && v.y == 0) return std::nullopt;
    const double X = view.X, Y = view.Y;
    const double W = view.camera.width, H = view.camera.height;
    const Vec2 Q = toScreen(view, P) + Vec2{X, Y};
    FillQuads quads;
    auto& [fill, band] = quads;
    if (std::fabs(v.y) >= std::fabs(v.x)) {
        // A steep line: a and b are its x where it crosses the top and the bottom screen edges.
        const double a = Q.x + v.x * (Y - Q.y) / v.y - X;
        const double b = Q.x + v.x * (Y + H - Q.y) / v.y - X;
        const Vec2 offTop{a - 3 * n.x, -3 * n.y}, offBottom{b - 3 * n.x, H - 3 * n.y};
        if (n.x >= 0) {
            // Solid to the left of the line.
            fill = n.y > 0 ? std::array<Vec2, 4>{{{a, 0}, {b, H}, {0, H}, {0, 0}}}
                           : std::array<Vec2, 4>{{{b, H}, {0, H}, {0, 0}, {a, 0}}};
            band = {{offTop, {a, 0}, {b, H}, offBottom}};
        } else {
            fill = n.y > 0 ? std::array<Vec2, 4>{{{a, 0}, {W, 0}, {W, H}, {b, H}}}
                           : std::array<Vec2, 4>{{{b, H}, {a, 0}, {W, 0}, {W, H}}};
            band = {{{b, H}, {a, 0}, offTop, offBottom}};
        }
    } else {
        // A flat line: a and b are its y where it crosses the left and the right screen edges.
        const double a = Q.y + v.y * (X - Q.x) / v.x - Y;
        const double b = Q.y + v.y * (X + W - Q.x) / v.x - Y;
        const Vec2 offLeft{-3 * n.x, a - 3 * n.y}, offRight{W - 3 * n.x, b - 3 * n.y};
        if (n.y >= 0) {
            // Solid above the line.
            fill = n.x > 0 ? std::array<Vec2, 4>{{{W, 0}, {W, b}, {0, a}, {0, 0}}}
                           : std::array<Vec2, 4>{{{0, 0}, {W, 0}, {W, b}, {0, a}}};
            band = {{offLeft, offRight, {W, b}, {0, a}}};
        } else {
            fill = n.x > 0 ? std::array<Vec2, 4>{{{0, a}, {W, b}, {W, H}, {0, H}}}
                           : std::array<Vec2, 4>{{{W, b}, {W, H}, {0, H}, {0, a}}};
            band = {{{0, a}, {W, b}, offRight, offLeft}};
        }
    }
    // Lines read from a level file may be so nearly flat or steep that the crossings overflow.
    if (!finite(fill) || !finite(band)) return std::nullopt;
    return quads;
}

void drawHalfSpace(platform::Platform& platform, const physics::HalfSpace& wall, core::Random& random,
                   const FrameView& view) {
    const int image = colourImage(random, wall.type);
    const std::optional<FillQuads> quads = fillQuads(wall.p, wall.v, wall.n, view);
    if (!quads) return;
    drawCorners(platform, image, quads->fill, 100);
    drawCorners(platform, halfSpaceLineImage, quads->band, 255);
}

void drawHalfSpaces(platform::Platform& platform, const physics::World& world, core::Random& random,
                    const FrameView& view) {
    for (const physics::HalfSpace& wall : world.halfSpaces) drawHalfSpace(platform, wall, random, view);
}

void drawWaterSpace(platform::Platform& platform, const physics::WaterSpace& water, core::Random& random,
                    const FrameView& view) {
    const int image = colourImage(random, water.type);
    const std::optional<FillQuads> quads = fillQuads(water.p - 200 * water.n, water.v, water.n, view);
    if (quads) drawCorners(platform, image, quads->fill, 100);
}

void drawWaterSpaces(platform::Platform& platform, const physics::World& world, core::Random& random,
                     const FrameView& view) {
    for (const physics::WaterSpace& water : world.waterSpaces) drawWaterSpace(platform, water, random, view);
}

void drawMarkers(platform::Platform& platform, const level::Objects& objects, const FrameView& view,
                 float& rotationAngle) {
    const int W = view.camera.width, H = view.camera.height;
    const double s = drawnScale(view);
    for (const level::Marker& marker : objects.markers) {
        if (!marker.entity) continue;
        const int m = marker.image;
        const int w = platform.imageWidth(m), h = platform.imageHeight(m);
        const Vec2 S = toScreen(view, marker.entity->centre);
        // Kept on screen: pinned to the nearest edge when the entity is out of view.
        int x = roundToInt(S.x);
        if (x > roundToInt(W - w / 2.0))
            x = roundToInt(W - w / 2.0);
        else if (x < w / 2)
            x = w / 2;
        int y = roundToInt(S.y);
        if (y > roundToInt(H - h / 2.0))
            y = roundToInt(H - h / 2.0);
        else if (y < h / 2)
            y = h / 2;
        if (S.x > 0 && S.x < W && S.y > 0 && S.y < H) {
            // In view: circle the entity, starting above it.
            const Vec2 above{roundEven(S.x), roundEven(S.y - h / 2.0 - s * 50)};
            const Vec2 turned = core::rotatePoint(above, S, rotationAngle);
            x = roundToInt(turned.x);
            y = roundToInt(turned.y);
            if (rotationAngle > 360) rotationAngle = 0;
        }
        // Always pointing at the entity.
        const double degrees = core::bearing({double(x), double(y)}, S) * core::degreesPerRadian;
        platform.zoomImage(m, f32(w), f32(h));
        platform.rotateImage(m, f32(degrees));
        platform.drawImage(m, f32(x - w / 2), f32(y - h / 2), 255);
    }
    rotationAngle = f32(rotationAngle + 1.0);
}

} // namespace render
