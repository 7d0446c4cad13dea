// The arguments of a parsed command as the conditions and actions read them: 1-based, empty past the end.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/call_form.h"

namespace script {

/// A view of argument slots 1..count; any other slot reads as empty.
struct Arguments {
    const std::string* first = nullptr; // argument 1
    int count = 0;

    /// Argument j (1-based).
    const std::string& operator[](int j) const {
        static const std::string empty;
        return j >= 1 && j <= count ? first[j - 1] : empty;
    }
    /// Argument j read by the integer rule, kept to 32 bits.
    int32_t integer(int j) const { return core::readInt32((*this)[j]); }
};

/// The arguments of a parsed call-form line.
inline Arguments argumentsOf(const core::CallForm& command) {
    return {&command.args[1], core::maxArguments};
}

} // namespace script
