// The level script's records: triggers with their command slots, variables, timers and counters.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/call_form.h"
#include "engine/core/vec2.h"

namespace script {

/// Command slots per trigger.
constexpr int maxEvents = 10;
constexpr int maxConditions = 10;
constexpr int maxActions = 30;

/// Most variables and timers a script can hold; past these newvar and createtimer do nothing, so a script
/// that makes one every frame stays within a fixed amount of memory (each timer also posts an event per
/// frame).
constexpr size_t maxVariables = 1000;
constexpr size_t maxTimers = 100;

/// One command slot cut up once: its name lower-cased, the code the trigger pass dispatches on, its
/// arguments as cut, and which of them hold a variable reference (only those can differ between runs).
struct ParsedSlot {
    bool made = false;
    std::string source;            // the slot text this was made from; another text remakes it
    uint64_t hash = 0;             // of the text lower-cased (event matching)
    std::string name;              // lower-cased
    int code = 0;                  // what the name means to the pass
    std::vector<std::string> args; // argument j is args[j - 1]
    uint32_t references = 0;       // bit j - 1 set: argument j contains "var[" in some case
};

/// The parsed slots of one trigger, slot arrays 1-based like the trigger's.
struct ParsedTrigger {
    std::array<ParsedSlot, maxEvents + 1> events;
    std::array<ParsedSlot, maxConditions + 1> conditions;
    std::array<ParsedSlot, maxActions + 1> actions;
};

/// The parsed form a trigger carries for the pass, made on first use. A copied trigger parses afresh.
struct ParseCache {
    std::unique_ptr<ParsedTrigger> slots;
    ParseCache() = default;
    ParseCache(const ParseCache&) {}
    ParseCache(ParseCache&&) noexcept = default;
    ParseCache& operator=(const ParseCache&) {
        slots.reset();
        return *this;
    }
    ParseCache& operator=(ParseCache&&) noexcept = default;
};

/// One trigger: fires on one of its events (or, with none, whenever its conditions hold) and runs its
/// actions. Slot arrays are 1-based as the script numbers them; slot 0 is unused. An empty string is an empty
/// slot.
struct Trigger {
    std::array<std::string, maxEvents + 1> events;
    std::array<std::string, maxConditions + 1> conditions;
    std::string conditiontype = "or";
    std::array<std::string, maxActions + 1> actions;
    int16_t id = 0;
    uint64_t serial = 0; // unique for the run and growing in list order: the pass finds its place by it
    ParseCache parsed;
};

/// A named text variable; names are compared exactly and the first of a name wins.
struct Variable {
    std::string value;
    std::string name;
};

/// A frame counter created by a script; several timers may share an id.
struct Timer {
    int32_t ticks = 0;
    int32_t id = 0;
};

/// Working memory the trigger pass reuses from frame to frame; it holds nothing between passes.
struct PassScratch {
    std::vector<const std::string*> events; // the pending events in list order
    std::vector<uint64_t> eventHashes;      // of each pending event lower-cased
    std::vector<int32_t> buckets;           // hash table of the events: first event of a bucket, -1 none
    std::vector<int32_t> nextInBucket;      // the next event of the same bucket, -1 none
    std::vector<core::Vec2> centres;        // per movable entity: where its centre is now
    std::vector<core::Vec2> oldCentres;     // and the mean of its particles' previous positions
    std::vector<int32_t> movable;           // entity slots whose mass is not 0
    std::vector<int32_t> cellStart;         // grid over the regions: where each cell's list starts
    std::vector<int32_t> cellRegions;       // the regions of each cell, cell after cell
    std::vector<int32_t> entitySlots;       // entity id - lowestId -> first slot with it, -1 none
    int32_t lowestId = 0;
    bool entityIndexMade = false;
    bool entityIdsRepeat = false;   // some id is held by two entities
    std::vector<int32_t> sparseIds; // (when the ids are too spread for a table) sorted id, slot
    core::CallForm command;         // the running action with its arguments substituted
};

/// The script state of the current level.
struct Script {
    std::list<Trigger> triggers; // in creation order; the last one is the reader's current trigger
    std::list<Variable> variables;
    std::list<Timer> timers;
    std::list<std::string> pendingEvents; // this frame's events, matched by the next trigger pass
    int32_t levelTime = 0;                // frames of the current level
    int32_t nextTriggerId = 0;            // restarts at 0 with every level
    core::CallForm command;               // the last command parsed
    uint64_t nextSerial = 1;              // never restarts, so serials grow in list order for the run
    uint64_t generation = 0;              // grows with every clearScript: the trigger list was replaced
    uint64_t removals = 0;                // grows with every trigger removed one at a time
    PassScratch scratch;
};

/// Appends a trigger with empty slots, condition type "or" and the next trigger id.
Trigger& NewTrigger(Script& script);

/// Stores a command in the first empty slot of the current trigger; dropped when full or without a trigger.
void AddEvent(Script& script, std::string_view text);
void AddCondition(Script& script, std::string_view text);
void AddAction(Script& script, std::string_view text);

/// Parses a command into the script's current command.
void ParseCommand(Script& script, std::string_view text);

/// Replaces every var[name] (any case of "var[") by the variable's value, searching the whole text again
/// after each replacement, so a value can complete a reference begun before it.
std::string Substitute(const Script& script, std::string_view text);

/// Variable operations; a missing variable makes SetVar and IncVar do nothing and VarEquals false;
/// NewVar does nothing once maxVariables exist.
void NewVar(Script& script, std::string_view name, std::string_view value);
void SetVar(Script& script, std::string_view name, std::string_view value);
void IncVar(Script& script, std::string_view name, int64_t n);
bool VarEquals(const Script& script, std::string_view name, std::string_view value);

/// Timer operations: create one (nothing once maxTimers exist); reset or delete every timer of an id.
void CreateTimer(Script& script, int32_t id);
void ResetTimer(Script& script, int32_t id);
void DeleteTimer(Script& script, int32_t id);

/// Removes the trigger at that place in the list; returns the place after it.
std::list<Trigger>::iterator RemoveTrigger(Script& script, std::list<Trigger>::iterator trigger);

/// Removes every trigger whose id is `id`; returns how many went.
int RemoveTriggersWithId(Script& script, int32_t id);

/// The first trigger whose serial is at least `serial` (the trigger itself or, once it is gone, the one
/// that followed it), or the end of the list.
std::list<Trigger>::iterator TriggerAtOrAfter(Script& script, uint64_t serial);

/// Empties the triggers, variables and timers and restarts the trigger numbering (a new level).
void clearScript(Script& script);

} // namespace script
