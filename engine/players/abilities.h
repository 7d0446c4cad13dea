// What a player's body can do: jump off what it touches, grab a body, let go, and shock.
#pragma once

#include <cstdint>

#include "engine/core/random.h"
#include "engine/physics/world.h"
#include "engine/players/player_slot.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"

namespace players {

/// The range within which a grab finds its target.
inline constexpr double grabRange = 500;
/// The speed a jump gives the whole body.
inline constexpr double jumpStrength = 7;

/// The player's body, or nullptr when the slot points at no live entity.
physics::Entity* playerBody(physics::World& world, const PlayerSlot& slot);

/// Whether particle q belongs to the body (compared by entity id).
inline bool belongsTo(const physics::Particle* q, const physics::Entity& body) {
    return q && q->parent && q->parent->id == body.id;
}

/// Pushes the body away from what it touched in the last step with the given speed; nothing when it
/// touches nothing.
void Jump(physics::World& world, physics::Entity& body, double strength);

/// Links the slot's grab link from the body's nearest corner to the nearest movable foreign particle
/// within range (never a player's); false when there is none.
bool Grab(physics::World& world, physics::Entity& body, PlayerSlot& slot, double range);

/// Puts the grab link back between the body's first two particles, slack and inactive.
void ReleaseGrab(physics::Entity& body, PlayerSlot& slot);

/// One frame of shock: sparks where the body touches, touching bodies pushed 10 away, and through water
/// a push on every movable particle within reach.
void Shock(physics::World& world, render::Effects& effects, core::Random& random,
           const render::Camera& camera, physics::Entity& body);

} // namespace players
