// The level script's records: triggers with their command slots, variables, timers and counters.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>

#include "engine/core/call_form.h"

namespace script {

/// Command slots per trigger.
constexpr int maxEvents = 10;
constexpr int maxConditions = 10;
constexpr int maxActions = 30;

/// One trigger: fires on one of its events (or, with none, whenever its conditions hold) and runs its
/// actions. Slot arrays are 1-based as the script numbers them; slot 0 is unused. An empty string is an empty
/// slot.
struct Trigger {
    std::array<std::string, maxEvents + 1> events;
    std::array<std::string, maxConditions + 1> conditions;
    std::string conditiontype = "or";
    std::array<std::string, maxActions + 1> actions;
    int16_t id = 0;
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

/// The script state of the current level.
struct Script {
    std::list<Trigger> triggers; // in creation order; the last one is the reader's current trigger
    std::list<Variable> variables;
    std::list<Timer> timers;
    std::list<std::string> pendingEvents; // this frame's events, matched by the next trigger pass
    int32_t levelTime = 0;                // frames of the current level
    int32_t nextTriggerId = 0;            // restarts at 0 with every level
    core::CallForm command;               // the last command parsed
};

/// Appends a trigger with empty slots, condition type "or" and the next trigger id.
Trigger& NewTrigger(Script& script);

/// Stores a command in the first empty slot of the current trigger; dropped when full or without a trigger.
void AddEvent(Script& script, std::string_view text);
void AddCondition(Script& script, std::string_view text);
void AddAction(Script& script, std::string_view text);

/// Parses a command into the script's current command.
void ParseCommand(Script& script, std::string_view text);

/// Replaces every var[name] (any case of "var[") by the variable's value, left to right.
std::string Substitute(const Script& script, std::string_view text);

/// Variable operations; a missing variable makes SetVar and IncVar do nothing and VarEquals false.
void NewVar(Script& script, std::string_view name, std::string_view value);
void SetVar(Script& script, std::string_view name, std::string_view value);
void IncVar(Script& script, std::string_view name, int64_t n);
bool VarEquals(const Script& script, std::string_view name, std::string_view value);

/// Timer operations: create one; reset or delete every timer of an id.
void CreateTimer(Script& script, int32_t id);
void ResetTimer(Script& script, int32_t id);
void DeleteTimer(Script& script, int32_t id);

/// Empties the triggers, variables and timers and restarts the trigger numbering (a new level).
void clearScript(Script& script);

} // namespace script
