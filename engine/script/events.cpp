// Posting a frame's events and finding the event slots of a trigger that match them.
#include "engine/script/events.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "engine/core/call_form.h"
#include "engine/script/parsed_slots.h"

namespace script {

namespace {

// The event text name(first) or name(first,second), built by appending (which also keeps GCC 12's
// restrict warning quiet in optimised builds).
std::string eventText(std::string_view name, std::string_view first, std::string_view second = {},
                      bool two = false) {
    std::string text;
    text.reserve(name.size() + first.size() + second.size() + 3);
    text.append(name).append("(").append(first);
    if (two) text.append(",").append(second);
    text.append(")");
    return text;
}

void postRegionChange(Script& script, std::string_view what, std::string_view any,
                      const physics::Entity& entity, int32_t regionId) {
    const std::string region = std::to_string(regionId);
    PostEvent(script, eventText(what, std::to_string(entity.id), region, true));
    PostEvent(script, eventText(what, any, region, true));
    PostEvent(script, eventText(what, entity.type, region, true));
}

void postChange(Script& script, bool now, bool before, const physics::Entity& entity, int32_t regionId) {
    if (now && !before) postRegionChange(script, "entityentersregion", "Any", entity, regionId);
    if (before && !now) postRegionChange(script, "entityleavesregion", "any", entity, regionId);
}

// The events after the regions': the released key, the level start, the level time and the timers.
void postFrameEvents(Engine& engine) {
    Script& script = engine.script;
    PostEvent(script, eventText("keyboardreleased", core::toLower(engine.platform.releasedCharacter())));
    if (script.levelTime == 1) PostEvent(script, "levelstart()");
    PostEvent(script, eventText("leveltime", std::to_string(script.levelTime)));
    for (Timer& timer : script.timers) {
        timer.ticks = static_cast<int32_t>(static_cast<uint32_t>(timer.ticks) + 1u);
        PostEvent(script, eventText("timer", std::to_string(timer.id), std::to_string(timer.ticks), true));
    }
}

// A grid over the box that holds every region; each cell lists the regions that reach into it. Points
// and region corners go to cells by one mapping that never decreases along an axis, so a point inside a
// region lands in a cell between those of the region's corners, and that cell lists the region.
class RegionGrid {
  public:
    RegionGrid(const std::vector<physics::Region*>& regions, PassScratch& s) {
        double x1 = regions[0]->minx, y1 = regions[0]->miny, x2 = regions[0]->maxx, y2 = regions[0]->maxy;
        for (const physics::Region* r : regions) {
            x1 = std::min<double>(x1, r->minx);
            y1 = std::min<double>(y1, r->miny);
            x2 = std::max<double>(x2, r->maxx);
            y2 = std::max<double>(y2, r->maxy);
        }
        x0_ = x1;
        y0_ = y1;
        x1_ = x2;
        y1_ = y2;
        // Regions of no width or height hold no point at all.
        empty_ = !(x2 > x1 && y2 > y1);
        const int side =
            std::clamp(static_cast<int>(std::sqrt(static_cast<double>(regions.size())) * 2), 1, 64);
        columns_ = rows_ = side;
        perCellX_ = side / (x2 - x1);
        perCellY_ = side / (y2 - y1);
        s.cellStart.assign(static_cast<size_t>(columns_ * rows_) + 1, 0);
        s.cellRegions.clear();
        if (empty_) return;
        // Count, then fill, the regions of every cell.
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<int32_t> fill(s.cellStart.begin(), s.cellStart.end() - 1);
            for (size_t r = 0; r < regions.size(); ++r) {
                const physics::Region& region = *regions[r];
                const int cx1 = column(region.minx), cx2 = column(region.maxx);
                const int cy1 = row(region.miny), cy2 = row(region.maxy);
                for (int cy = cy1; cy <= cy2; ++cy)
                    for (int cx = cx1; cx <= cx2; ++cx) {
                        const int cell = cy * columns_ + cx;
                        if (pass == 0)
                            ++s.cellStart[cell + 1];
                        else
                            s.cellRegions[fill[cell]++] = static_cast<int32_t>(r);
                    }
            }
            if (pass == 0) {
                for (size_t c = 1; c < s.cellStart.size(); ++c) s.cellStart[c] += s.cellStart[c - 1];
                s.cellRegions.resize(static_cast<size_t>(s.cellStart.back()));
            }
        }
    }

    /// The cell of a point, or -1 outside the box (where no region reaches).
    int32_t cellOf(core::Vec2 p) const {
        if (empty_ || !(x0_ <= p.x && p.x < x1_ && y0_ <= p.y && p.y < y1_)) return -1;
        return row(p.y) * columns_ + column(p.x);
    }

    /// The regions a cell lists (none for -1).
    std::span<const int32_t> regionsOf(const PassScratch& s, int32_t cell) const {
        if (cell < 0) return {};
        return {s.cellRegions.data() + s.cellStart[cell], s.cellRegions.data() + s.cellStart[cell + 1]};
    }

  private:
    int column(double x) const { return clampCell((x - x0_) * perCellX_, columns_); }
    int row(double y) const { return clampCell((y - y0_) * perCellY_, rows_); }
    static int clampCell(double at, int cells) {
        const double cell = std::floor(at);
        return cell < 0 ? 0 : cell >= cells - 1 ? cells - 1 : static_cast<int>(cell);
    }

    double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0, perCellX_ = 1, perCellY_ = 1; // cells per unit
    int columns_ = 1, rows_ = 1;
    bool empty_ = true;
};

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
    std::vector<physics::Region*> regions;
    regions.reserve(world.regions.size());
    for (physics::Region& region : world.regions) {
        region.entityCount = 0;
        regions.push_back(&region);
    }
    if (!regions.empty()) {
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
        RegionGrid grid(regions, s);
        // (region, entity, now) for every entity whose inside changed, posted by region, then entity.
        std::vector<std::array<int32_t, 3>> changes;
        std::vector<int32_t> counts(regions.size(), 0);
        const int32_t n = static_cast<int32_t>(s.movable.size());
        for (int32_t k = 0; k < n; ++k) {
            const core::Vec2 c = s.centres[k], o = s.oldCentres[k];
            const int32_t cellNow = grid.cellOf(c), cellBefore = grid.cellOf(o);
            for (int32_t r : grid.regionsOf(s, cellNow)) {
                const bool now = insideRegion(*regions[r], c), before = insideRegion(*regions[r], o);
                counts[r] += now;
                if (now != before) changes.push_back({r, k, now});
            }
            if (cellBefore == cellNow) continue;
            // A region the centre's cell does not list does not hold the centre now.
            for (int32_t r : grid.regionsOf(s, cellBefore)) {
                const auto listed = grid.regionsOf(s, cellNow);
                if (std::find(listed.begin(), listed.end(), r) != listed.end()) continue;
                if (insideRegion(*regions[r], o)) changes.push_back({r, k, 0});
            }
        }
        for (size_t r = 0; r < regions.size(); ++r) regions[r]->entityCount = static_cast<int16_t>(counts[r]);
        std::sort(changes.begin(), changes.end());
        for (const auto& [r, k, now] : changes)
            postChange(script, now != 0, now == 0, world.entities[s.movable[k]], regions[r]->id);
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
        if (!slot.made || !sameText(slot.source, text)) {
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
