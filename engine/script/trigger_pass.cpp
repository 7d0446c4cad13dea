// The trigger pass: condition-only triggers, event matching, and the events of this frame.
//
// Actions may remove triggers (the running one, earlier or later ones) or load another level. The walk
// therefore keeps its place by the running trigger's serial, not by a pointer into the list: after a
// removal it finds the trigger again, or the one that followed it. A level load replaces the whole list,
// so the walk ends there and the pass goes on to event generation.
#include "engine/script/trigger_pass.h"

#include "engine/core/call_form.h"
#include "engine/script/actions.h"
#include "engine/script/conditions.h"
#include "engine/script/events.h"
#include "engine/script/pass_context.h"

namespace script {

namespace {

bool fires(const Trigger& trigger, int16_t trueConditions) {
    if (trigger.conditiontype == "and") return trueConditions == CountConditions(trigger);
    if (trigger.conditiontype == "or") return trueConditions > 0;
    return false;
}

// Runs the trigger's actions when one of its conditions holds (or it has none); the stop report is not
// needed here, the caller looks at the script itself.
void runOnEvent(PassContext& pass, Trigger& trigger) {
    const int16_t b = trigger.conditions[1].empty() ? 1 : EvaluateConditions(pass, trigger);
    if (b > 0) RunActions(pass, trigger);
}

// Where the walk stands: the running trigger, found again by its serial whenever triggers were removed.
struct Place {
    Script& script;
    std::list<Trigger>::iterator at;
    uint64_t serial = 0;
    uint64_t removals = 0;
    bool gone = false;

    // Whether the trigger at this place still exists; once it is gone `at` stands on its successor.
    bool alive() {
        if (gone) return false;
        if (script.removals == removals) return true;
        removals = script.removals;
        at = TriggerAtOrAfter(script, serial);
        gone = at == script.triggers.end() || at->serial != serial;
        return !gone;
    }
};

// The walk finds its place by serials, which must grow along the list; a trigger put in by other means
// than NewTrigger is numbered here.
void numberTriggers(Script& script) {
    uint64_t last = 0;
    bool ordered = true;
    for (const Trigger& t : script.triggers) {
        ordered = ordered && t.serial > last;
        last = t.serial;
    }
    if (!ordered)
        for (Trigger& t : script.triggers) t.serial = script.nextSerial++;
}

// The walk over the triggers; false when a level was loaded under it.
bool walkTriggers(PassContext& pass) {
    Script& script = pass.engine.script;
    numberTriggers(script);
    const uint64_t generation = script.generation;
    if (!pass.plain) indexPendingEvents(script);
    Place place{script, script.triggers.begin()};
    while (place.at != script.triggers.end()) {
        place.serial = place.at->serial;
        place.removals = script.removals;
        place.gone = false;
        Trigger& trigger = *place.at;
        if (trigger.events[1].empty()) {
            // Condition-only triggers; the event slots are empty, so there is nothing to match.
            const int16_t a = trigger.conditions[1].empty() ? 1 : EvaluateConditions(pass, trigger);
            if (fires(trigger, a) && RunActions(pass, trigger) == ActionResult::Stop) return false;
            if (script.generation != generation) return false;
        } else if (pass.plain) {
            for (const std::string& event : script.pendingEvents) {
                for (int i = 1; i <= maxEvents; ++i) {
                    if (!place.alive() || trigger.events[i].empty()) break;
                    if (core::toLower(trigger.events[i]) != core::toLower(event)) continue;
                    runOnEvent(pass, trigger);
                    if (script.generation != generation) return false;
                }
                if (!place.alive()) break;
            }
        } else {
            // The matches do not change while actions run: no action touches the pending events or
            // the slots of a trigger.
            const int matches = matchEvents(script, trigger);
            for (int m = 0; m < matches; ++m) {
                if (!place.alive()) break;
                runOnEvent(pass, trigger);
                if (script.generation != generation) return false;
            }
        }
        if (place.alive()) ++place.at; // else `at` already stands on the trigger that followed
    }
    return true;
}

} // namespace

void TriggerPass(Engine& engine, level::Progression& progression) {
    Script& script = engine.script;
    script.levelTime = static_cast<int32_t>(static_cast<uint32_t>(script.levelTime) + 1u);
    PassContext pass(engine, progression, false);
    walkTriggers(pass);
    GenerateEvents(engine);
}

void TriggerPassPlain(Engine& engine, level::Progression& progression) {
    Script& script = engine.script;
    script.levelTime = static_cast<int32_t>(static_cast<uint32_t>(script.levelTime) + 1u);
    PassContext pass(engine, progression, true);
    walkTriggers(pass);
    GenerateEventsPlain(engine);
}

} // namespace script
