// Trigger actions: variables, timers, triggers, bodies, buffs, weather, abilities, texts, windows and levels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/script/arguments.h"
#include "engine/script/model.h"
#include "engine/script/pass_context.h"

namespace script {

/// What running actions reports to the pass: go on, or stop because the running trigger was removed or
/// another level was loaded (the pass must not walk on over records that are gone).
enum class ActionResult { Continue, Stop };

/// What an action name means; EmptyAction for "", UnknownAction for a name that is none of the actions.
enum ActionCode : int {
    EmptyAction = 0,
    UnknownAction,
    NewVarAction,
    SetVarAction,
    IncVarAction,
    EntitysInRegionAction,
    CreateTimerAction,
    ResetTimerAction,
    DeleteTimerAction,
    DeleteThisTriggerAction,
    DeleteTriggerAction,
    SetEntityPositionToRegionAction,
    ExplodeAction,
    BoostAction,
    AddBuffAction,
    WeatherAction,
    WeatherBgAction,
    DisableShockAction,
    DisableGrabAction,
    ConnectPortalAction,
    CreateTipAction,
    CreateCommandCallbackAction,
    CreateInfoWindowAction,
    SetWindowTextAction,
    LoadWorldAction,
    StartNextWorldAction,
    RestartLevelAction,
    SaveMomentanLevelAction,
};

/// The code of a lower-cased action name.
int actionCode(std::string_view name);

/// Performs one action with its arguments already substituted, for the running trigger (serial and id).
ActionResult performAction(PassContext& pass, uint64_t runningSerial, int16_t runningId, int code,
                           const std::string& name, const Arguments& args);

/// Runs the trigger's 30 action slots in order, each with its arguments substituted first; stops at the
/// first action that reports stop. The trigger must not be touched after a stop.
ActionResult RunActions(PassContext& pass, Trigger& trigger);

/// The same for a trigger outside a pass.
ActionResult RunActions(Engine& engine, level::Progression& progression, Trigger& trigger);

} // namespace script
