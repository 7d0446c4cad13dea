// level.ini reading and writing.
#include "engine/level/progression.h"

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
    platform::TextFile file;
    if (!file.open(gamePath, platform::TextFile::Mode::Write)) return false;
    return file.write("Level(" + currentLevel + ")") && file.flush();
}

} // namespace level
