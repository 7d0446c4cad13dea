// Fuzzes the command parser and the variable substitution of script arguments.
//
// An input is lines: every line but the last defines a variable as name=value (so values can refer to
// each other through var[...]); the last line is the command, parsed and then substituted argument by
// argument and as a whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/script/model.h"

namespace {

// Substitution stops growing a text at this length (or leaves a longer input as long as it was).
constexpr size_t substitutedLimit = size_t{1} << 16;

void checkSubstitute(const script::Script& script, std::string_view text) {
    const std::string result = script::Substitute(script, text);
    if (result.size() > std::max(text.size(), substitutedLimit)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    script::Script script;
    size_t start = 0;
    size_t end = input.find('\n');
    while (end != std::string_view::npos) {
        const std::string_view line = input.substr(start, end - start);
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            script::NewVar(script, line, "");
        else
            script::NewVar(script, line.substr(0, equals), line.substr(equals + 1));
        start = end + 1;
        end = input.find('\n', start);
    }
    const std::string_view command = input.substr(start);

    script::ParseCommand(script, command);
    const core::CallForm& parsed = script.command;
    if (parsed.count < 0 || parsed.count > core::maxArguments) std::abort();
    if (parsed.name.size() > command.size()) std::abort();
    for (int i = 1; i <= parsed.count; ++i) {
        if (parsed.arg(i).size() > command.size()) std::abort();
        checkSubstitute(script, parsed.arg(i));
    }
    checkSubstitute(script, command);
    return 0;
}
