// The actions a trigger runs, and the runner that substitutes their arguments and stops where it must.
#include "engine/script/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/numbers.h"
#include "engine/gui/windows.h"
#include "engine/render/effects.h"
#include "engine/render/weather.h"
#include "engine/script/events.h"
#include "engine/script/parsed_slots.h"
#include "engine/script/script_output.h"

namespace script {

namespace {

// Carries out a trigger's action slots. RunActions parses a slot or takes its parsed form,
// replaces variable references in its arguments and passes the result to performAction, which
// switches on the code found by actionCode and calls a helper above or another module. The helpers
// share the world, the effects and the script state through the pass context or the engine. Slots
// run in order and substitution waits for a slot's turn, so a later action reads the variables an
// earlier one has set. A Stop result travels straight back to the caller, because by then the
// trigger's own record may be gone.
constexpr int abilityColour[3] = {0, 150, 250};

// Limits instead of wrapping: with a strength of 2000000000, explode computes 5 * s = 10000000000,
// which becomes 2147483647 here, whereas a plain cast could turn it into an unrelated or negative
// number.
int32_t clampToInt32(int64_t n) {
    return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

// Without a region of that id the function returns before SetVar, so the variable keeps its old
// value.
void entitysInRegion(PassContext& pass, const Arguments& args) {
    physics::World& world = pass.engine.world;
    const int32_t regionId = args.integer(2);
    const auto region = std::find_if(world.regions.begin(), world.regions.end(),
                                     [&](const physics::Region& r) { return r.id == regionId; });
    if (region == world.regions.end()) return;
    const std::string& type = args[3];
    int64_t value = 0;
    if (core::toLower(type) == "all") {
        // This count is the one event generation stored on the region, which leaves out entities
        // with m == 0. The branch for a type counts afresh from the current centres and has no
        // such test, so the two can differ within a frame.
        value = region->entityCount;
    } else {
        for (int32_t slot = 1; slot <= world.entityCount; ++slot) {
            const physics::Entity& entity = world.entities[slot];
            // The type must match in exact case, unlike the word "all", which is lowered before it
            // is compared.
            if (entity.type == type && insideRegion(*region, entity.centre)) ++value;
        }
    }
    SetVar(pass.engine.script, args[1], std::to_string(value)); // the first variable of that name, if any
}

void setEntityPositionToRegion(PassContext& pass, const Arguments& args) {
    physics::Entity* entity = pass.firstEntity(args.integer(1));
    if (!entity) return;
    const int32_t regionId = args.integer(2);
    for (const physics::Region& region : pass.engine.world.regions) {
        if (region.id != regionId) continue;
        // Converting to double before the sum keeps half units and avoids integer overflow: edges
        // at 0 and 5 give a middle of 2.5.
        const core::Vec2 middle{(static_cast<double>(region.minx) + region.maxx) / 2,
                                (static_cast<double>(region.miny) + region.maxy) / 2};
        // The offset is measured from the centre, then added to each particle, so the body keeps
        // its shape and rotation. With a middle of 50 and a centre at 20, the particles shift by
        // 30.
        const core::Vec2 d = middle - entity->centre;
        for (physics::Particle* p : entity->particles) {
            p->p += d;
            // The old position moves by the same offset, so p - oldp, which boost reads as the
            // direction of motion, is unchanged. Moving p alone would turn the jump into a huge
            // step.
            p->oldp += d;
        }
    }
}

// Pushes every particle of the movable bodies around the entity away from its centre, sets the hit bodies
// alight, and throws a burst of burning rocks with a shake of the camera.
void explode(PassContext& pass, const Arguments& args) {
    Engine& engine = pass.engine;
    physics::Entity* exploding = pass.firstEntity(args.integer(1));
    if (!exploding) return;
    // Held in 64 bits so that R - s and 5 * s below cannot overflow before clampToInt32 limits
    // them.
    const int64_t s = args.integer(2);
    const core::Vec2 c = exploding->centre;
    // The reach is kept squared so that most particles are rejected without a square root. A
    // strength of 20 reaches 30 units, giving 900 to compare with q.
    const double reach = core::roundEven((1.5 * static_cast<double>(s)) * (1.5 * static_cast<double>(s)));
    physics::World& world = engine.world;
    for (int32_t k = 1; k <= world.particleCount; ++k) {
        physics::Particle& P = world.particles[k];
        physics::Entity* owner = P.parent;
        const core::Vec2 d = c - P.p;
        const double q = core::roundEven(d.x * d.x + d.y * d.y);
        // Written as !(q < reach) so that a distance that is not a number is skipped as well.
        // Particles without a parent, those of the exploding entity and those of bodies with m ==
        // 0 are left alone.
        if (!(q < reach) || !owner || owner == exploding || owner->m == 0) continue;
        const double r = core::roundEven(std::sqrt(q));
        // A particle within half a unit of the centre has no direction to be pushed in.
        if (r != 0) {
            const core::Vec2 u = d / r;
            // The vector d points from the particle to the centre, so subtracting pushes outwards.
            // The push fades with the root of the distance: strength 20 at distance 16 gives 20 /
            // 4 = 5 units. Since oldp stays behind, the push also lengthens p - oldp.
            P.p -= (u * static_cast<double>(s)) / std::sqrt(r);
        }
        // This runs once per particle in reach, not once per body: a body with four particles in
        // reach draws four random numbers and makes four buff calls. A particle too close to be
        // pushed still takes part.
        const int32_t R = engine.random.next(core::roundToInt(4.5 * static_cast<double>(s)));
        scriptBuff(engine, "fire", &owner->centre, clampToInt32(R - s));
    }
    // The burst of rocks carries buffs too: it is left out while the buffs are at their cap.
    if (engine.effects.buffs.size() < maxBuffs)
        render::SpawnExplosion(engine.effects, engine.random, core::roundToInt(c.x), core::roundToInt(c.y),
                               static_cast<int32_t>(s / 20));
    scriptBuff(engine, "fire", &exploding->centre, engine.random.next(clampToInt32(5 * s)));
    // Integer division drops the remainder: strength 50 gives a shake of 12, and the burst above
    // gets a size of 2.
    render::SetShake(engine.effects, static_cast<int32_t>(s / 4));
}

void boost(PassContext& pass, const Arguments& args) {
    const double factor = core::readFloat(args[2]);
    if (!std::isfinite(factor)) return; // an infinite push would leave the body nowhere
    pass.forEachEntity(args.integer(1), [&](physics::Entity& entity) {
        // Lengthens a particle's step by a fixed amount along its own direction, not in proportion
        // to its speed: a step of 3 with factor 2 becomes 5. A negative factor shortens the step,
        // and can reverse it when larger than the step.
        for (physics::Particle* p : entity.particles) p->p += factor * core::normalize(p->p - p->oldp);
    });
}

void addBuff(PassContext& pass, const Arguments& args) {
    physics::Entity* entity = pass.firstEntity(args.integer(1));
    // A name whose buff interval is 0 adds nothing and reports nothing, and so does an id that
    // finds no entity.
    if (!entity || render::buffInterval(args[2]) == 0) return;
    scriptBuff(pass.engine, args[2], &entity->centre, args.integer(3));
}

// The member pointer selects which flag is written, so shock and grab share this code. The flag
// means disabled, hence 1 switches the ability off. Other values are rejected before the loop,
// leaving the slots as they were.
void ability(Engine& engine, const Arguments& args, uint8_t players::PlayerSlot::*flag, const char* name) {
    const int32_t x = args.integer(1);
    const std::string what = name;
    if (x != 0 && x != 1) {
        scriptError(engine, "disable" + what + "(1/0) -> parameter has to be 1 or 0");
        return;
    }
    for (players::PlayerSlot& slot : engine.players) slot.*flag = static_cast<uint8_t>(x);
    scriptMessage(engine, "ability " + what + (x == 1 ? " disabled!" : " enabled!"), reportLife,
                  abilityColour[0], abilityColour[1], abilityColour[2]);
}

void connectPortal(PassContext& pass, const Arguments& args) {
    physics::Portal* from = physics::findPortal(pass.engine.world, args.integer(1));
    // The link is one-way: a connection back needs a second action with the two ids swapped.
    if (from) from->connected = physics::findPortal(pass.engine.world, args.integer(2));
}

ActionResult deleteThisTrigger(Script& script, uint64_t runningSerial) {
    // The search may land on a later trigger when the running one is already gone, so the serial
    // is compared before removal. The serial is used because several triggers can share an id.
    const auto running = TriggerAtOrAfter(script, runningSerial);
    if (running != script.triggers.end() && running->serial == runningSerial) RemoveTrigger(script, running);
    return ActionResult::Stop;
}

ActionResult deleteTrigger(Script& script, int16_t runningId, int32_t id) {
    RemoveTriggersWithId(script, id);
    // Removing other triggers lets the run go on. It ends only when the removed id is the running
    // trigger's own.
    return runningId == id ? ActionResult::Stop : ActionResult::Continue;
}

ActionResult loaded(bool wasLoaded) {
    // A load that failed leaves the current level in place, so the remaining actions still run.
    return wasLoaded ? ActionResult::Stop : ActionResult::Continue;
}

} // namespace

// Names are compared exactly, so the caller must lower-case them first. A new action needs an enum
// code, a row in this table and a case in performAction; without the row it is reported as
// unknown.
int actionCode(std::string_view name) {
    static constexpr struct {
        std::string_view name;
        ActionCode code;
    } table[] = {{"newvar", NewVarAction},
                 {"setvar", SetVarAction},
                 {"incvar", IncVarAction},
                 {"entitysinregion", EntitysInRegionAction},
                 {"createtimer", CreateTimerAction},
                 {"resettimer", ResetTimerAction},
                 {"deletetimer", DeleteTimerAction},
                 {"deletethistrigger", DeleteThisTriggerAction},
                 {"deletetrigger", DeleteTriggerAction},
                 {"setentitypositiontoregion", SetEntityPositionToRegionAction},
                 {"explode", ExplodeAction},
                 {"boost", BoostAction},
                 {"addbuff", AddBuffAction},
                 {"weather", WeatherAction},
                 {"weatherbg", WeatherBgAction},
                 {"disableshock", DisableShockAction},
                 {"disablegrab", DisableGrabAction},
                 {"connectportal", ConnectPortalAction},
                 {"createtip", CreateTipAction},
                 {"createcommandcallback", CreateCommandCallbackAction},
                 {"createinfowindow", CreateInfoWindowAction},
                 {"setwindowtext", SetWindowTextAction},
                 {"loadworld", LoadWorldAction},
                 {"startnextworld", StartNextWorldAction},
                 {"restartlevel", RestartLevelAction},
                 {"savemomentanlevel", SaveMomentanLevelAction}};
    if (name.empty()) return EmptyAction;
    for (const auto& entry : table)
        if (entry.name == name) return entry.code;
    return UnknownAction;
}

ActionResult performAction(PassContext& pass, uint64_t runningSerial, int16_t runningId, int code,
                           const std::string& name, const Arguments& args) {
    Engine& engine = pass.engine;
    Script& script = engine.script;
    switch (code) {
    case EmptyAction:
        break;
    case NewVarAction:
        NewVar(script, args[1], args[2]);
        break;
    case SetVarAction:
        SetVar(script, args[1], args[2]);
        break;
    case IncVarAction:
        IncVar(script, args[1], core::readInteger(args[2]));
        break;
    case EntitysInRegionAction:
        entitysInRegion(pass, args);
        break;
    case CreateTimerAction:
        CreateTimer(script, args.integer(1));
        break;
    case ResetTimerAction:
        ResetTimer(script, args.integer(1));
        break;
    case DeleteTimerAction:
        DeleteTimer(script, args.integer(1));
        break;
    case DeleteThisTriggerAction:
        return deleteThisTrigger(script, runningSerial);
    case DeleteTriggerAction:
        return deleteTrigger(script, runningId, args.integer(1));
    case SetEntityPositionToRegionAction:
        setEntityPositionToRegion(pass, args);
        break;
    case ExplodeAction:
        explode(pass, args);
        break;
    case BoostAction:
        boost(pass, args);
        break;
    case AddBuffAction:
        addBuff(pass, args);
        break;
    case WeatherAction:
        render::setWeather(engine.weather, args[1]);
        break;
    case WeatherBgAction:
        render::setTargetColour(engine.weather, args.integer(1), args.integer(2), args.integer(3));
        break;
    case DisableShockAction:
        ability(engine, args, &players::PlayerSlot::shockDisabled, "shock");
        break;
    case DisableGrabAction:
        ability(engine, args, &players::PlayerSlot::grabDisabled, "grab");
        break;
    case ConnectPortalAction:
        connectPortal(pass, args);
        break;
    case CreateTipAction:
        scriptTip(engine, args[1], args.integer(2), args.integer(3), args.integer(4), args.integer(5));
        break;
    case CreateCommandCallbackAction:
        scriptMessage(engine, args[1], args.integer(2), args.integer(3), args.integer(4), args.integer(5));
        break;
    case CreateInfoWindowAction:
        scriptInfoWindow(engine, args[1]);
        break;
    case SetWindowTextAction:
        gui::setWindowText(engine.gui, args[1]);
        break;
    case LoadWorldAction:
        return loaded(pass.progression.loadworld(args[1]));
    case StartNextWorldAction:
        return loaded(pass.progression.startnextworld());
    case RestartLevelAction:
        return loaded(pass.progression.restartlevel());
    case SaveMomentanLevelAction:
        pass.progression.savemomentanlevel();
        break;
    default:
        scriptError(engine, "unknown action : " + name);
        break;
    }
    return ActionResult::Continue;
}

ActionResult RunActions(PassContext& pass, Trigger& trigger) {
    Script& script = pass.engine.script;
    // Serial, id and generation are copied before the first action, since an action may remove the
    // trigger and its fields could not be read afterwards.
    const uint64_t serial = trigger.serial;
    const int16_t id = trigger.id;
    const uint64_t generation = script.generation;
    core::CallForm& command = pass.plain ? script.command : script.scratch.command;
    for (int i = 1; i <= maxActions; ++i) {
        int code = EmptyAction;
        if (pass.plain) {
            ParseCommand(script, trigger.actions[i]);
            // Substitution follows parsing, so a comma inside a variable's value stays within its
            // argument and cannot shift the later ones.
            for (int j = 1; j <= core::maxArguments; ++j)
                command.args[j] = Substitute(script, command.args[j]);
            command.name = core::toLower(command.name);
            code = actionCode(command.name);
        } else {
            const ParsedSlot& slot =
                parsedSlot(parsedTrigger(trigger).actions[i], trigger.actions[i], actionCode);
            code = slot.code;
            if (code == EmptyAction) continue; // nothing to substitute for: the slot does nothing
            // Only arguments that hold a reference can read differently from run to run. The command is
            // copied out of the trigger, since the action may remove it.
            command.name = slot.name;
            const int n = static_cast<int>(slot.args.size());
            // The same command object serves slot after slot, so arguments past the slot's own
            // must be cleared or they would keep text from an earlier action. Bit j - 1 of
            // references marks argument j: argument 3 is tested with mask 4.
            for (int j = 1; j <= core::maxArguments; ++j) {
                if (j > n)
                    command.args[j].clear();
                else if (slot.references & (1u << (j - 1)))
                    command.args[j] = Substitute(script, slot.args[j - 1]);
                else
                    command.args[j] = slot.args[j - 1];
            }
        }
        if (performAction(pass, serial, id, code, command.name, argumentsOf(command)) == ActionResult::Stop)
            return ActionResult::Stop;
        // A level loaded behind a progression that did not say so: the trigger is gone all the same.
        if (script.generation != generation) return ActionResult::Stop;
    }
    return ActionResult::Continue;
}

ActionResult RunActions(Engine& engine, level::Progression& progression, Trigger& trigger) {
    // A trigger run on its own gets a temporary context that lives for this call.
    PassContext pass(engine, progression, false);
    return RunActions(pass, trigger);
}

} // namespace script
