// Drawing the effects: trails, effect particles and debris, the players' shock bolts, and sparks.
#pragma once

#include "engine/core/random.h"
#include "engine/core/vec2.h"
#include "engine/physics/world.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "platform/platform.h"

namespace render {

/// Advances every trail by the current position of its point and draws it as fading thick lines.
void drawTrails(platform::Platform& platform, Effects& effects, const FrameView& view);

/// Draws the effect particles (fading over their last frames), then the debris.
void drawEffectParticles(platform::Platform& platform, const Effects& effects, const FrameView& view);

/// Draws jagged bolts along the player's constraints and, now and then, from its centre when it is in water.
void drawShockBolts(platform::Platform& platform, core::Random& random, const physics::World& world,
                    const physics::Entity& player, const FrameView& view);

/// A jagged 2D line of n points from a to b (screen points) whose brightness flickers.
void drawBolt(platform::Platform& platform, core::Random& random, core::Vec2 a, core::Vec2 b, int n, int red,
              int green, int blue);

/// Draws the sparks at their camera-shifted places (no zoom), then moves and fades them.
void drawSparks(platform::Platform& platform, Effects& effects, core::Random& random, int X, int Y);

} // namespace render
