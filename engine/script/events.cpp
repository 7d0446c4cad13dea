// Posting a frame's events and finding the event slots of a trigger that match them.
#include "engine/script/events.h"

#include "engine/core/call_form.h"
#include "engine/script/parsed_slots.h"

namespace script {

namespace {

void postRegionChange(Script& script, const char* what, const char* any, const physics::Entity& entity,
                      int32_t regionId) {
    const std::string region = "," + std::to_string(regionId) + ")";
    PostEvent(script, what + std::to_string(entity.id) + region);
    PostEvent(script, std::string(what) + any + region);
    PostEvent(script, what + entity.type + region);
}

void postChange(Script& script, bool now, bool before, const physics::Entity& entity, int32_t regionId) {
    if (now && !before) postRegionChange(script, "entityentersregion(", "Any", entity, regionId);
    if (before && !now) postRegionChange(script, "entityleavesregion(", "any", entity, regionId);
}

// The events after the regions': the released key, the level start, the level time and the timers.
void postFrameEvents(Engine& engine) {
    Script& script = engine.script;
    PostEvent(script, "keyboardreleased(" + core::toLower(engine.platform.releasedCharacter()) + ")");
    if (script.levelTime == 1) PostEvent(script, "levelstart()");
    PostEvent(script, "leveltime(" + std::to_string(script.levelTime) + ")");
    for (Timer& timer : script.timers) {
        timer.ticks = static_cast<int32_t>(static_cast<uint32_t>(timer.ticks) + 1u);
        PostEvent(script, "timer(" + std::to_string(timer.id) + "," + std::to_string(timer.ticks) + ")");
    }
}

int16_t plusOne(int16_t n) {
    return static_cast<int16_t>(n + 1);
}

} // namespace

core::Vec2 meanOldPosition(const physics::Entity& entity) {
    core::Vec2 sum{0.0, 0.0};
    for (const physics::Particle* p : entity.particles) sum += p->oldp;
    return sum / static_cast<double>(entity.particles.size());
}

void PostEvent(Script& script, std::string text) {
    script.pendingEvents.push_back(std::move(text));
}

void GenerateEventsPlain(Engine& engine) {
    Script& script = engine.script;
    physics::World& world = engine.world;
    script.pendingEvents.clear();
    for (physics::Region& region : world.regions) {
        region.entityCount = 0;
        for (int32_t slot = 1; slot <= world.entityCount; ++slot) {
            const physics::Entity& entity = world.entities[slot];
            if (entity.m == 0) continue;
            const bool now = insideRegion(region, entity.centre);
            const bool before = insideRegion(region, meanOldPosition(entity));
            if (now) region.entityCount = plusOne(region.entityCount);
            postChange(script, now, before, entity, region.id);
        }
    }
    postFrameEvents(engine);
}

void GenerateEvents(Engine& engine) {
    Script& script = engine.script;
    physics::World& world = engine.world;
    PassScratch& s = script.scratch;
    script.pendingEvents.clear();
    if (!world.regions.empty()) {
        // Where every movable entity is and was, worked out once for all regions.
        s.movable.clear();
        s.centres.clear();
        s.oldCentres.clear();
        for (int32_t slot = 1; slot <= world.entityCount; ++slot) {
            const physics::Entity& entity = world.entities[slot];
            if (entity.m == 0) continue;
            s.movable.push_back(slot);
            s.centres.push_back(entity.centre);
            s.oldCentres.push_back(meanOldPosition(entity));
        }
        const size_t n = s.movable.size();
        for (physics::Region& region : world.regions) {
            const double minx = region.minx, maxx = region.maxx, miny = region.miny, maxy = region.maxy;
            int count = 0;
            bool changed = false;
            for (size_t k = 0; k < n; ++k) {
                const core::Vec2 c = s.centres[k], o = s.oldCentres[k];
                const bool now = (minx <= c.x) & (c.x < maxx) & (miny <= c.y) & (c.y < maxy);
                const bool before = (minx <= o.x) & (o.x < maxx) & (miny <= o.y) & (o.y < maxy);
                count += now;
                changed |= now != before;
            }
            region.entityCount = static_cast<int16_t>(count);
            if (!changed) continue;
            for (size_t k = 0; k < n; ++k) {
                const bool now = insideRegion(region, s.centres[k]);
                const bool before = insideRegion(region, s.oldCentres[k]);
                if (now != before) postChange(script, now, before, world.entities[s.movable[k]], region.id);
            }
        }
    }
    postFrameEvents(engine);
}

void indexPendingEvents(Script& script) {
    PassScratch& s = script.scratch;
    s.events.clear();
    s.eventHashes.clear();
    for (const std::string& event : script.pendingEvents) {
        s.events.push_back(&event);
        s.eventHashes.push_back(loweredHash(event));
    }
    size_t buckets = 16;
    while (buckets < 2 * s.events.size()) buckets *= 2;
    s.buckets.assign(buckets, -1);
    s.nextInBucket.assign(s.events.size(), -1);
    // Filled from the back, so every bucket lists its events in list order.
    for (size_t e = s.events.size(); e-- > 0;) {
        int32_t& first = s.buckets[s.eventHashes[e] & (buckets - 1)];
        s.nextInBucket[e] = first;
        first = static_cast<int32_t>(e);
    }
}

int matchEvents(Script& script, Trigger& trigger) {
    int matches = 0;
    PassScratch& s = script.scratch;
    if (s.events.empty()) return 0;
    ParsedTrigger& parsed = parsedTrigger(trigger);
    const size_t mask = s.buckets.size() - 1;
    for (int i = 1; i <= maxEvents; ++i) {
        const std::string& text = trigger.events[i];
        if (text.empty()) break;
        ParsedSlot& slot = parsed.events[i];
        // Events need only the text's hash, not the parse.
        if (!slot.made || slot.source != text) {
            slot = ParsedSlot{};
            slot.made = true;
            slot.source = text;
            slot.hash = loweredHash(text);
        }
        for (int32_t e = s.buckets[slot.hash & mask]; e >= 0; e = s.nextInBucket[e])
            if (s.eventHashes[e] == slot.hash && equalsIgnoringCase(*s.events[e], text)) ++matches;
    }
    return matches;
}

} // namespace script
