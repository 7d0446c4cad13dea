// settings.ini as the editor reads it: only ScreenSolution and Windowed, no validation, no rewrite.
#include "editor/settings.h"

#include "engine/core/call_form.h"
#include "engine/core/numbers.h"
#include "platform/files.h"

namespace editor {

bool readScreenSettings(std::string_view gamePath, ScreenSettings& settings) {
    platform::TextFile file;
    if (!file.open(gamePath, platform::TextFile::Mode::Read)) return false;
    std::string line;
    double width = settings.width, height = settings.height;
    while (file.readLine(line)) {
        const core::CallForm call = core::parseCallForm(line);
        if (call.name == "ScreenSolution") {
            width = core::readFloat(call.arg(1));
            height = core::readFloat(call.arg(2));
        } else if (call.name == "Windowed") {
            settings.windowed = core::readInt32(call.arg(1));
        }
    }
    // The panel and the windows keep their places in 16-bit screen coordinates.
    if (width >= 320 && width <= 16384 && height >= 200 && height <= 16384) {
        settings.width = core::roundToInt(width);
        settings.height = core::roundToInt(height);
    }
    return true;
}

} // namespace editor
