// The per-frame trigger pass: which triggers fire, running their actions, then this frame's events.
#pragma once

#include "engine/engine.h"
#include "engine/level/progression.h"

namespace script {

/// One trigger pass: level time += 1; every trigger in list order fires on its conditions (triggers
/// without events) or once per matching pending event; then GenerateEvents. A trigger removed by an
/// action is never touched again, and a level loaded by an action ends the walk.
void TriggerPass(Engine& engine, level::Progression& progression);

/// The same pass walking every rule as written: each slot parsed and lower-cased afresh, each event
/// compared with each slot, each region with each entity. Gives the same results; kept as the reference.
void TriggerPassPlain(Engine& engine, level::Progression& progression);

} // namespace script
