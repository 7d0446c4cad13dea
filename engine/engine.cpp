// Engine-wide operations that span several subsystems.
#include "engine/engine.h"

void clearWorld(Engine& engine) {
    script::clearScript(engine.script);
    level::clearObjects(engine.objects);
    physics::clearWorld(engine.world);
    engine.gui.tips.clear();
}
