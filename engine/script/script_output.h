// What a script makes outside its own lists (messages, tips, info windows, buffs), each held to a cap so
// that a script making one every frame cannot grow memory without bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace script {

/// Past these sizes the script's additions are ignored, except that a full message log lets its oldest
/// line go for the new one: only the newest 25 lines are ever drawn, so what the log shows stays the same.
constexpr size_t maxMessages = 500;
constexpr size_t maxTips = 100;
constexpr size_t maxWindows = 32;
constexpr size_t maxBuffs = 2000;

/// How long the program's own reports stay in the log.
constexpr int reportLife = 1000;

/// Adds a message to the log; a log of maxMessages loses its oldest line first.
void scriptMessage(Engine& engine, const std::string& text, int life, int red, int green, int blue);

/// A red report of the script system (an unknown condition or action, a bad argument).
void scriptError(Engine& engine, const std::string& text);

/// Adds a tip unless maxTips exist.
void scriptTip(Engine& engine, const std::string& text, int life, int red, int green, int blue);

/// Opens an info window below the previous one unless maxWindows windows are open.
void scriptInfoWindow(Engine& engine, const std::string& title);

/// AddBuff on a followed point unless maxBuffs buffs exist.
void scriptBuff(Engine& engine, std::string_view kind, const core::Vec2* follow, int32_t lifetime);

} // namespace script
