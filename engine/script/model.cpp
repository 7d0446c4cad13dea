// Triggers, variables, timers and the variable substitution of script arguments.
#include "engine/script/model.h"

namespace script {

namespace {

// A script can make values that refer to themselves; substitution stops after this many
// replacements and leaves the text as it then stands.
constexpr int maxReplacements = 1000;
// Nor may it grow a text without end through values that contain their own reference.
constexpr size_t maxSubstitutedLength = 1 << 16;

template <size_t N> void addToFirstEmpty(std::array<std::string, N>& slots, std::string_view text) {
    for (size_t i = 1; i < N; ++i) {
        if (slots[i].empty()) {
            slots[i] = std::string(text);
            return;
        }
    }
}

// The first "var[" at or after `from`, in any case of its letters.
size_t findReference(const std::string& text, size_t from) {
    for (size_t i = from; i + 4 <= text.size(); ++i) {
        if ((text[i] | 0x20) == 'v' && (text[i + 1] | 0x20) == 'a' && (text[i + 2] | 0x20) == 'r' &&
            text[i + 3] == '[')
            return i;
    }
    return std::string::npos;
}

// Names are short: compared in place rather than through a library call per variable.
bool sameName(const std::string& a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < b.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

const Variable* findVar(const Script& script, std::string_view name) {
    for (const Variable& v : script.variables)
        if (sameName(v.name, name)) return &v;
    return nullptr;
}

} // namespace

Trigger& NewTrigger(Script& script) {
    Trigger& trigger = script.triggers.emplace_back();
    trigger.id = static_cast<int16_t>(script.nextTriggerId++);
    trigger.serial = script.nextSerial++;
    return trigger;
}

void AddEvent(Script& script, std::string_view text) {
    if (!script.triggers.empty()) addToFirstEmpty(script.triggers.back().events, text);
}

void AddCondition(Script& script, std::string_view text) {
    if (!script.triggers.empty()) addToFirstEmpty(script.triggers.back().conditions, text);
}

void AddAction(Script& script, std::string_view text) {
    if (!script.triggers.empty()) addToFirstEmpty(script.triggers.back().actions, text);
}

void ParseCommand(Script& script, std::string_view text) {
    script.command = core::parseCallForm(text);
}

std::string Substitute(const Script& script, std::string_view text) {
    std::string result(text);
    // Every search starts at the beginning: a value can complete a reference that began before it
    // (with p = "r[a]", the text vavar[p] becomes var[a]).
    for (int replacements = 0; replacements < maxReplacements; ++replacements) {
        const size_t start = findReference(result, 0);
        if (start == std::string::npos) break;
        const size_t close = result.find(']', start + 4);
        if (close == std::string::npos) break; // no closing bracket: nothing more can be replaced
        const std::string_view name(result.data() + start + 4, close - start - 4);
        const Variable* variable = findVar(script, name);
        const std::string value = variable ? variable->value : "VAR(" + std::string(name) + ") NOT FOUND";
        if (result.size() - (close + 1 - start) + value.size() > maxSubstitutedLength) break;
        result.replace(start, close + 1 - start, value);
    }
    return result;
}

void NewVar(Script& script, std::string_view name, std::string_view value) {
    if (script.variables.size() >= maxVariables) return;
    script.variables.push_back({std::string(value), std::string(name)});
}

void SetVar(Script& script, std::string_view name, std::string_view value) {
    for (Variable& v : script.variables) {
        if (sameName(v.name, name)) {
            v.value = std::string(value);
            return;
        }
    }
}

void IncVar(Script& script, std::string_view name, int64_t n) {
    for (Variable& v : script.variables) {
        if (sameName(v.name, name)) {
            // 64-bit sum that wraps instead of overflowing.
            const uint64_t sum = static_cast<uint64_t>(core::readInteger(v.value)) + static_cast<uint64_t>(n);
            v.value = std::to_string(static_cast<int64_t>(sum));
            return;
        }
    }
}

bool VarEquals(const Script& script, std::string_view name, std::string_view value) {
    const Variable* v = findVar(script, name);
    return v && v->value == value;
}

void CreateTimer(Script& script, int32_t id) {
    if (script.timers.size() >= maxTimers) return;
    script.timers.push_back({0, id});
}

void ResetTimer(Script& script, int32_t id) {
    for (Timer& t : script.timers)
        if (t.id == id) t.ticks = 0;
}

void DeleteTimer(Script& script, int32_t id) {
    script.timers.remove_if([id](const Timer& t) { return t.id == id; });
}

std::list<Trigger>::iterator RemoveTrigger(Script& script, std::list<Trigger>::iterator trigger) {
    ++script.removals;
    return script.triggers.erase(trigger);
}

int RemoveTriggersWithId(Script& script, int32_t id) {
    int removed = 0;
    for (auto it = script.triggers.begin(); it != script.triggers.end();) {
        if (it->id == id) {
            it = RemoveTrigger(script, it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

std::list<Trigger>::iterator TriggerAtOrAfter(Script& script, uint64_t serial) {
    auto it = script.triggers.begin();
    while (it != script.triggers.end() && it->serial < serial) ++it;
    return it;
}

void clearScript(Script& script) {
    ++script.generation;
    script.triggers.clear();
    script.variables.clear();
    script.timers.clear();
    script.nextTriggerId = 0;
}

} // namespace script
