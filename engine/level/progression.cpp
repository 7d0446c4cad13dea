// level.ini reading and writing, and the numbering rule of startnextworld.
#include "engine/level/progression.h"

#include <cstdint>

#include "engine/core/call_form.h"
#include "platform/files.h"

namespace level {

bool readLevelIni(std::string_view gamePath, std::string& currentLevel) {
    platform::TextFile file;
    if (!file.open(gamePath, platform::TextFile::Mode::Read)) return false;
    std::string line;
    while (file.readLine(line)) {
        const core::CallForm call = core::parseCallForm(line);
        if (call.name == "Level") currentLevel = call.arg(1);
    }
    return true;
}

bool writeLevelIni(std::string_view gamePath, const std::string& currentLevel) {
    return platform::writeFileAtomically(gamePath, "Level(" + currentLevel + ")");
}

std::string nextWorldPath(const std::string& currentLevel) {
    // Positions are 1-based and 0 when not found, held in 16 bits as the numbering rule has them.
    const size_t underscore = currentLevel.find('_');
    const size_t extension = currentLevel.find(".lvl");
    const int16_t u = underscore == std::string::npos ? 0 : static_cast<int16_t>(underscore + 1);
    const int16_t d = extension == std::string::npos ? 0 : static_cast<int16_t>(extension + 1);
    // The number runs from after the "_" up to and including the "." of ".lvl", which the integer rule
    // stops at.
    std::string digits;
    const int length = d - u;
    if (length > 0 && static_cast<size_t>(u) < currentLevel.size())
        digits = currentLevel.substr(static_cast<size_t>(u), static_cast<size_t>(length));
    const int16_t n = static_cast<int16_t>(core::readInteger(digits));
    const int16_t next = static_cast<int16_t>(n + 1);
    return currentLevel.substr(0, static_cast<size_t>(u < 0 ? 0 : u)) + std::to_string(next) + ".lvl";
}

} // namespace level
