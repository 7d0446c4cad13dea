// Lights: a glow at each light and the beams cast past the bodies near it.
#pragma once

#include <array>
#include <optional>

#include "engine/core/vec2.h"
#include "engine/level/objects.h"
#include "engine/physics/world.h"
#include "engine/render/camera.h"
#include "platform/platform.h"

namespace render {

/// The bodies a light casts a beam past: barrels, boxes, ice and poison boxes, players and warnings.
bool isLitBody(const physics::Entity& entity);

/// The band that entity hides from the light at L, reaching to the far line through B along f: the far
/// line's crossings and the particles of the two outermost sight lines, in the order (Xmin, Pmin, Pmax,
/// Xmax). None when the first particle lies level with or straight above or below L, or no sight line
/// crosses the far line.
std::optional<std::array<core::Vec2, 4>> beamQuad(core::Vec2 L, const physics::Entity& entity, core::Vec2 B,
                                                  core::Vec2 f);

/// Every light, added to the scene: its glow, and a beam past each lit body closer than its range.
void drawLights(platform::Platform& platform, const physics::World& world, const level::Objects& objects,
                const FrameView& view);

} // namespace render
