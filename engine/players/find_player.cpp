// Find player: the body, its spinner, its two braces and its grab link.
#include "engine/players/find_player.h"

namespace players {

bool findPlayer(physics::World& world, PlayerSlot& slot, std::string_view type) {
    physics::Entity* body = nullptr;
    for (int i = 1; i <= world.entityCount; ++i) {
        physics::Entity& entity = world.entities[i];
        if (entity.type != type) continue;
        if (!physics::addSpinner(world, &entity, 0)) continue;
        body = &entity;
        slot.entity = i;
        slot.spinner = static_cast<int32_t>(world.spinners.size()) - 1;
    }
    if (!body) return false;

    int braces = 0;
    for (int i = 1; i <= world.constraintCount && braces < 2; ++i) {
        const physics::Constraint& c = world.constraints[i];
        if (c.id == 0) break;
        if (!c.parent || c.parent->id != 1 || !c.p1 || !c.p1->parent || c.p1->parent->id != body->id)
            continue;
        (braces++ == 0 ? slot.brace1 : slot.brace2) = i;
    }
    if (braces < 2) return false;

    if (body->particles.size() < 2) return false;
    slot.bodyConstraints.clear();
    slot.scannedConstraints = 0;
    // The grab link rests at the particles' distance and stays inactive (stiffness 0) until a grab.
    slot.grabLink =
        physics::addConstraint(world, &world.entities[0], body->particles[0], body->particles[1], 0);
    return true;
}

} // namespace players
