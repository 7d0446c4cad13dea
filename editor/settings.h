// The editor's reading of settings.ini: the screen size and the windowed flag, never rewritten.
#pragma once

#include <string_view>

namespace editor {

/// The screen the editor opens.
struct ScreenSettings {
    int width = 1280;
    int height = 1024;
    int windowed = 0; // 1 opens a window, anything else a full screen
};

/// Reads ScreenSolution and Windowed lines over `settings` (a later line wins); false if unreadable.
/// A size no screen can have (below 320 x 200 or above 16384) keeps the start size of 1280 x 1024.
bool readScreenSettings(std::string_view gamePath, ScreenSettings& settings);

} // namespace editor
