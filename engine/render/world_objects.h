// How the world's records look on screen: regions, liquids, bodies, surface strips and markers.
#pragma once

#include <array>
#include <optional>

#include "engine/core/random.h"
#include "engine/level/objects.h"
#include "engine/physics/world.h"
#include "engine/render/camera.h"
#include "engine/render/images.h"
#include "platform/platform.h"

namespace render {

/// Every region: a translucent fill, framed by four 5-pixel lines of its colour when it has a type.
void drawRegions(platform::Platform& platform, const physics::World& world, core::Random& random,
                 const FrameView& view);

/// Every liquid particle: water, poison and blood added to the scene, then the fish drawn over them.
void drawLiquids(platform::Platform& platform, const physics::World& world, const FrameView& view);

/// One body, by the image its type names (a fan of the default image when it names none).
void drawEntity(platform::Platform& platform, const Images& images, core::Random& random,
                const physics::Entity& entity, const FrameView& view);

/// Every body of slots 1 up to the entity count; the world entity in slot 0 is never drawn.
void drawEntities(platform::Platform& platform, const Images& images, core::Random& random,
                  const physics::World& world, const FrameView& view);

/// Every surface strip segment: a water band (when showWater), a portal's glow, or a 3-pixel line.
void drawSurfaceStrips(platform::Platform& platform, const level::Objects& objects, core::Random& random,
                       const FrameView& view, bool showWater);

/// The two quads of a wall or water fill, in screen pixels.
struct FillQuads {
    std::array<core::Vec2, 4> fill; // the solid side of the line, clipped to the screen's edges
    std::array<core::Vec2, 4> band; // a strip 3 pixels deep along the line on the solid side
};

/// The fill of the side opposite to n of the line through world point P along v; none when v is (0, 0)
/// or the corners are not finite numbers.
std::optional<FillQuads> fillQuads(core::Vec2 P, core::Vec2 v, core::Vec2 n, const FrameView& view);

/// One half-space: its colour filled to the screen's edges, and the edge band along its line.
void drawHalfSpace(platform::Platform& platform, const physics::HalfSpace& wall, core::Random& random,
                   const FrameView& view);

/// One water space, filled as drawWaterSpaces fills each.
void drawWaterSpace(platform::Platform& platform, const physics::WaterSpace& water, core::Random& random,
                    const FrameView& view);

/// Every half-space: its colour filled to the screen's edges, and the edge band along its line.
void drawHalfSpaces(platform::Platform& platform, const physics::World& world, core::Random& random,
                    const FrameView& view);

/// Every water space: its colour filled from 200 units below its surface line (where the surface
/// strip's band ends) to the screen's edges.
void drawWaterSpaces(platform::Platform& platform, const physics::World& world, core::Random& random,
                     const FrameView& view);

/// Every marker, circling its entity on screen or pinned to the nearest screen edge; advances the
/// shared rotation angle by one degree.
void drawMarkers(platform::Platform& platform, const level::Objects& objects, const FrameView& view,
                 float& rotationAngle);

} // namespace render
