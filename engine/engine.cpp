// Engine-wide operations that span several subsystems.
#include "engine/engine.h"

void clearWorld(Engine& engine) {
    script::clearScript(engine.script);
    level::clearObjects(engine.objects);
    physics::clearWorld(engine.world);
    // Buffs and trails follow points of the level; debris, effect particles and sparks run out by themselves.
    engine.effects.buffs.clear();
    engine.effects.trails.clear();
}
