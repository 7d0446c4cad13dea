// The events of a frame: region enters and leaves, the released key, level start, level time and timers,
// posted at the end of a trigger pass for the next one to match.
#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "engine/engine.h"
#include "engine/physics/records.h"

namespace script {

/// Whether a point lies in the region: minx <= x < maxx and miny <= y < maxy (left and top edges inside).
inline bool insideRegion(const physics::Region& region, core::Vec2 c) {
    return region.minx <= c.x && c.x < region.maxx && region.miny <= c.y && c.y < region.maxy;
}

/// The mean of the previous positions of an entity's listed particles: where its centre was.
core::Vec2 meanOldPosition(const physics::Entity& entity);

/// Appends an event to the pending events.
void PostEvent(Script& script, std::string text);

/// Empties the pending events and posts this frame's: region enters and leaves (recounting each region's
/// entities), keyboardreleased, levelstart, leveltime, and every timer after counting it.
void GenerateEvents(Engine& engine);

/// The same, walking every region over every entity as written; gives the same events and counts.
void GenerateEventsPlain(Engine& engine);

/// Indexes the pending events by their lower-cased text for matchEvents.
void indexPendingEvents(Script& script);

/// How many (pending event, event slot) pairs of the trigger match ignoring case; slots after the first
/// empty one take no part. Every match runs the same step, so their number is all the pass needs.
int matchEvents(Script& script, Trigger& trigger);

} // namespace script
