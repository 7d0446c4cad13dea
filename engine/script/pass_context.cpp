// Entities found by id during a trigger pass: a table from id to the first slot holding it.
#include "engine/script/pass_context.h"

#include <algorithm>

namespace script {

namespace {

// Ids spread wider than this many slots per entity go into a sorted list instead of a table.
constexpr int64_t tableSpread = 8;

} // namespace

void PassContext::makeIndex() {
    PassScratch& s = engine.script.scratch;
    if (s.entityIndexMade) return;
    s.entityIndexMade = true;
    s.entityIdsRepeat = false;
    s.entitySlots.clear();
    s.sparseIds.clear();
    const physics::World& world = engine.world;
    const int32_t count = world.entityCount;
    int32_t lowest = INT32_MAX, highest = INT32_MIN;
    for (int32_t slot = 0; slot <= count; ++slot) {
        lowest = std::min(lowest, world.entities[slot].id);
        highest = std::max(highest, world.entities[slot].id);
    }
    s.lowestId = lowest;
    const int64_t spread = static_cast<int64_t>(highest) - lowest + 1;
    if (spread <= tableSpread * (count + 1) + 64) {
        s.entitySlots.assign(static_cast<size_t>(spread), -1);
        for (int32_t slot = 0; slot <= count; ++slot) {
            int32_t& at = s.entitySlots[static_cast<size_t>(int64_t{world.entities[slot].id} - lowest)];
            if (at < 0)
                at = slot;
            else
                s.entityIdsRepeat = true;
        }
        return;
    }
    // Pairs (id, slot) flattened, sorted by id and then slot, so the first of an id is its first slot.
    std::vector<std::pair<int32_t, int32_t>> pairs;
    pairs.reserve(static_cast<size_t>(count) + 1);
    for (int32_t slot = 0; slot <= count; ++slot) pairs.emplace_back(world.entities[slot].id, slot);
    std::sort(pairs.begin(), pairs.end());
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (i > 0 && pairs[i].first == pairs[i - 1].first) {
            s.entityIdsRepeat = true;
            continue;
        }
        s.sparseIds.push_back(pairs[i].first);
        s.sparseIds.push_back(pairs[i].second);
    }
}

physics::Entity* PassContext::firstEntity(int32_t id) {
    physics::World& world = engine.world;
    if (plain) return physics::findEntity(world, id);
    makeIndex();
    const PassScratch& s = engine.script.scratch;
    if (!s.entitySlots.empty() || s.sparseIds.empty()) {
        const int64_t at = int64_t{id} - s.lowestId;
        if (at < 0 || at >= static_cast<int64_t>(s.entitySlots.size())) return nullptr;
        const int32_t slot = s.entitySlots[static_cast<size_t>(at)];
        return slot < 0 ? nullptr : &world.entities[slot];
    }
    // Binary search over the (id, slot) pairs.
    size_t lo = 0, hi = s.sparseIds.size() / 2;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (s.sparseIds[2 * mid] < id)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo < s.sparseIds.size() / 2 && s.sparseIds[2 * lo] == id)
        return &world.entities[s.sparseIds[2 * lo + 1]];
    return nullptr;
}

} // namespace script
