// What one trigger pass works with: the engine, the level progression, and entities found by id.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "engine/level/progression.h"

namespace script {

/// A trigger pass in progress. `plain` walks every rule as written (parsing each slot, scanning for each
/// id); otherwise parsed slots are reused and entity ids are looked up in a table made once per pass.
/// Both give the same results.
class PassContext {
  public:
    PassContext(Engine& engine, level::Progression& progression, bool plain)
        : engine(engine), progression(progression), plain(plain) {
        forgetEntities(); // the world may have changed since the last pass
    }

    /// The first entity of slots 0..entityCount with that id, or none.
    physics::Entity* firstEntity(int32_t id);

    /// Calls f for every entity of slots 0..entityCount with that id, in slot order.
    template <typename F> void forEachEntity(int32_t id, F&& f) {
        if (!plain) {
            makeIndex();
            if (!engine.script.scratch.entityIdsRepeat) {
                if (physics::Entity* e = firstEntity(id)) f(*e);
                return;
            }
        }
        physics::World& world = engine.world;
        for (int32_t slot = 0; slot <= world.entityCount; ++slot)
            if (world.entities[slot].id == id) f(world.entities[slot]);
    }

    /// Forgets the id table (the world was replaced under the pass).
    void forgetEntities() { engine.script.scratch.entityIndexMade = false; }

    Engine& engine;
    level::Progression& progression;
    const bool plain;

  private:
    void makeIndex();
};

} // namespace script
