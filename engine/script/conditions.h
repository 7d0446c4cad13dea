// Trigger conditions: predicates over variables, contacts, rectangles and buffs, counted per trigger.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/script/arguments.h"
#include "engine/script/model.h"
#include "engine/script/pass_context.h"

namespace script {

/// What a condition name means; Empty for "", Unknown for a name that is none of the conditions.
enum ConditionCode : int {
    EmptyCondition = 0,
    UnknownCondition,
    VarValueCondition,
    CollisionCondition,
    CollisionTypeCondition,
    RectsOverlapCondition,
    EntityHasBuffCondition,
    EntityDoesntHaveBuffCondition,
};

/// The code of a lower-cased condition name.
int conditionCode(std::string_view name);

/// Whether one condition holds; an unknown name adds the red "unknown condition : " message.
bool conditionHolds(PassContext& pass, int code, const std::string& name, const Arguments& args);

/// The number of true conditions among the trigger's ten slots (empty slots are false).
int16_t EvaluateConditions(PassContext& pass, Trigger& trigger);

/// The same for a trigger outside a pass.
int16_t EvaluateConditions(Engine& engine, level::Progression& progression, Trigger& trigger);

/// The filled condition slots before the first empty one (10 when all are filled).
int16_t CountConditions(const Trigger& trigger);

} // namespace script
