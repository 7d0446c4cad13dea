// The conditions a trigger tests: variables, body contacts, rectangles and buffs on entities.
#include "engine/script/conditions.h"

#include "engine/core/vec2.h"
#include "engine/script/parsed_slots.h"
#include "engine/script/script_output.h"

namespace script {

namespace {

// Whether some body contact of this frame joins a vertex of an entity passing `vertex` to an edge of one
// passing `edge`, or the other way round. Wall contacts never count.
template <typename Vertex, typename Edge>
bool someContact(const physics::World& world, Vertex vertex, Edge edge) {
    for (int32_t i = 1; i <= world.contactCount; ++i) {
        const physics::Contact& c = world.contacts[i];
        // Contacts lacking a particle or an edge are skipped before their parents are read. The
        // particle's parent is the vertex side and the parent of e1 the edge side, so the order of
        // the two predicates matters.
        if (c.kind != physics::ContactKind::BodyContact || !c.particle || !c.e1) continue;
        const physics::Entity* a = c.particle->parent;
        const physics::Entity* b = c.e1->parent;
        if (a && b && vertex(*a) && edge(*b)) return true;
    }
    return false;
}

bool collision(const physics::World& world, int32_t idA, int32_t idB) {
    // The second round swaps the ids, because a contact records which body gave the vertex. For
    // ids 3 and 7, the first round finds a corner of 3 on an edge of 7, the second a corner of 7
    // on an edge of 3.
    for (int pass = 0; pass < 2; ++pass) {
        const int32_t first = pass == 0 ? idA : idB, second = pass == 0 ? idB : idA;
        if (someContact(
                world, [&](const physics::Entity& e) { return e.id == first; },
                [&](const physics::Entity& e) { return e.id == second; }))
            return true;
    }
    return false;
}

// Types are compared in exact case, and the second scan is reached only if the first finds
// nothing.
bool collisionType(const physics::World& world, const std::string& t1, const std::string& t2) {
    return someContact(
               world, [&](const physics::Entity& e) { return e.type == t1; },
               [&](const physics::Entity& e) { return e.type == t2; }) ||
           someContact(
               world, [&](const physics::Entity& e) { return e.type == t2; },
               [&](const physics::Entity& e) { return e.type == t1; });
}

bool rectsOverlap(const Arguments& a) {
    // Takes arguments j and j + 1 as x and y, so the eight arguments form four points: 1 and 2
    // make the first, 7 and 8 the last. A missing argument is read as empty text.
    auto point = [&](int j) {
        return core::Vec2{static_cast<double>(a.integer(j)), static_cast<double>(a.integer(j + 1))};
    };
    return core::boxesOverlap(point(1), point(3), point(5), point(7));
}

// Some buff of that name follows a point whose coordinates equal the centre of an entity of that id.
bool entityHasBuff(PassContext& pass, int32_t id, const std::string& name) {
    bool found = false;
    pass.forEachEntity(id, [&](const physics::Entity& entity) {
        // Returning from the lambda ends only the visit to one entity, so this flag makes the
        // remaining visits cheap once a match is known.
        if (found) return;
        for (const render::Buff& buff : pass.engine.effects.buffs)
            if (buff.follow && buff.name == name && *buff.follow == entity.centre) {
                found = true;
                return;
            }
    });
    return found;
}

} // namespace

// Expects a lowered name, as the comparisons are exact. A new condition needs a line here and a
// case in conditionHolds.
int conditionCode(std::string_view name) {
    if (name.empty()) return EmptyCondition;
    if (name == "varvalue") return VarValueCondition;
    if (name == "collision") return CollisionCondition;
    if (name == "collisiontype") return CollisionTypeCondition;
    if (name == "rectsoverlap") return RectsOverlapCondition;
    if (name == "entityhasbuff") return EntityHasBuffCondition;
    if (name == "entitydoesnthavebuff") return EntityDoesntHaveBuffCondition;
    return UnknownCondition;
}

bool conditionHolds(PassContext& pass, int code, const std::string& name, const Arguments& args) {
    const physics::World& world = pass.engine.world;
    switch (code) {
    case EmptyCondition:
        return false;
    case VarValueCondition:
        return VarEquals(pass.engine.script, args[1], args[2]);
    case CollisionCondition:
        return collision(world, args.integer(1), args.integer(2));
    case CollisionTypeCondition:
        return collisionType(world, args[1], args[2]);
    case RectsOverlapCondition:
        return rectsOverlap(args);
    case EntityHasBuffCondition:
        return entityHasBuff(pass, args.integer(1), args[2]);
    case EntityDoesntHaveBuffCondition:
        // Also true when no entity has the id, since the search then finds no buff.
        return !entityHasBuff(pass, args.integer(1), args[2]);
    default:
        scriptError(pass.engine, "unknown condition : " + name);
        return false;
    }
}

// Counts matches without stopping at a false or empty slot, so conditions after a gap still take
// part. Unlike RunActions, it substitutes nothing into the arguments.
int16_t EvaluateConditions(PassContext& pass, Trigger& trigger) {
    int16_t count = 0;
    if (pass.plain) {
        Script& script = pass.engine.script;
        for (int i = 1; i <= maxConditions; ++i) {
            ParseCommand(script, trigger.conditions[i]);
            const std::string name = core::toLower(script.command.name);
            if (conditionHolds(pass, conditionCode(name), name, argumentsOf(script.command))) ++count;
        }
        return count;
    }
    ParsedTrigger& parsed = parsedTrigger(trigger);
    for (int i = 1; i <= maxConditions; ++i) {
        const ParsedSlot& slot = parsedSlot(parsed.conditions[i], trigger.conditions[i], conditionCode);
        if (slot.code == EmptyCondition) continue;
        // Views the slot's own strings without copying, which RunActions cannot do because an
        // action may remove the trigger. The view must not outlive the slot or a change to it.
        const Arguments args{slot.args.data(), static_cast<int>(slot.args.size())};
        if (conditionHolds(pass, slot.code, slot.name, args)) ++count;
    }
    return count;
}

int16_t EvaluateConditions(Engine& engine, level::Progression& progression, Trigger& trigger) {
    // Builds a context for this single evaluation, so the caller needs no running pass.
    PassContext pass(engine, progression, false);
    return EvaluateConditions(pass, trigger);
}

int16_t CountConditions(const Trigger& trigger) {
    int16_t count = 0;
    // The bound is tested before the slot is read, so the index never passes maxConditions. With
    // slots 1, 2 and 4 filled the result is 2, although EvaluateConditions also tests slot 4.
    for (int i = 1; i <= maxConditions && !trigger.conditions[i].empty(); ++i) ++count;
    return count;
}

} // namespace script
