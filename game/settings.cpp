// settings.ini reading, validation and rewriting.
#include "game/settings.h"

#include "engine/core/call_form.h"
#include "engine/core/numbers.h"
#include "platform/files.h"

namespace game {

namespace {

// A size outside this range cannot be a screen; it only matters when the display lists no modes.
bool plausibleSize(double w, double h) {
    // Both ends count as inside, so 320 x 200 passes and 319 x 200 does not. A NaN fails the
    // comparisons and is refused too.
    return w >= 320 && w <= 16384 && h >= 200 && h <= 16384;
}

// std::to_string on the double itself would print "1280.000000", so the value is rounded to an
// integer first.
std::string integerText(double value) {
    return std::to_string(core::roundToInt(value));
}

} // namespace

bool readScreenSettings(std::string_view gamePath, ScreenSettings& settings) {
    platform::TextFile file;
    if (!file.open(gamePath, platform::TextFile::Mode::Read)) return false;
    std::string line;
    // Lines with other names are skipped, and a setting the file does not mention keeps the value
    // the caller passed in.
    while (file.readLine(line)) {
        const core::CallForm call = core::parseCallForm(line);
        if (call.name == "ScreenSolution") {
            settings.width = core::readFloat(call.arg(1));
            settings.height = core::readFloat(call.arg(2));
        } else if (call.name == "Windowed") {
            settings.windowed = core::readInt32(call.arg(1));
        }
    }
    return true;
}

void validateScreenSize(ScreenSettings& settings, const std::vector<platform::DisplayMode>& modes) {
    if (modes.empty()) {
        // Nothing to check against: keep a plausible request, else the start size.
        if (!plausibleSize(settings.width, settings.height)) settings = {1280, 1024, settings.windowed};
        return;
    }
    // The sizes are compared exactly, so a fractional width such as 1024.5 matches no mode and
    // falls through to the last one.
    for (const platform::DisplayMode& mode : modes)
        if (mode.width == settings.width && mode.height == settings.height) return;
    // The list must arrive sorted, because back() is taken as it stands. The windowed flag is left
    // alone.
    settings.width = modes.back().width;
    settings.height = modes.back().height;
}

std::string settingsFileText(const ScreenSettings& settings,
                             const std::vector<platform::DisplayMode>& modes) {
    // The default settings give "ScreenSolution(1280,1024)", "Windowed(0)", an empty line and
    // "ScreenModes:", each ended by CR LF.
    std::string text = "ScreenSolution(" + integerText(settings.width) + "," + integerText(settings.height) +
                       ")\r\n" + "Windowed(" + std::to_string(settings.windowed) + ")\r\n" + "\r\n" +
                       "ScreenModes:\r\n";
    for (const platform::DisplayMode& mode : modes)
        text += std::to_string(mode.width) + "x" + std::to_string(mode.height) + "x" +
                std::to_string(mode.depth) + "@" + std::to_string(mode.refresh) + "\r\n";
    return text;
}

bool writeScreenSettings(std::string_view gamePath, const ScreenSettings& settings,
                         const std::vector<platform::DisplayMode>& modes) {
    platform::TextFile file;
    if (!file.open(gamePath, platform::TextFile::Mode::Write)) return false;
    // The write may only fill the stream's buffer, so a full disk can first show up in the flush.
    // Both must succeed.
    return file.write(settingsFileText(settings, modes)) && file.flush();
}

} // namespace game
