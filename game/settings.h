// settings.ini: the screen size and windowed flag, validated against the display modes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace game {

/// The screen settings as read from settings.ini.
struct ScreenSettings {
    double width = 1280;  // W
    double height = 1024; // H
    int windowed = 0;     // 1 opens a window, anything else a full screen
};

/// Reads ScreenSolution and Windowed lines over `settings` (a later line wins); false if unreadable.
bool readScreenSettings(std::string_view gamePath, ScreenSettings& settings);

/// Keeps W x H if some display mode has that size, else takes the size of the last (largest) mode.
void validateScreenSize(ScreenSettings& settings, const std::vector<platform::DisplayMode>& modes);

/// The exact bytes settings.ini is rewritten with.
std::string settingsFileText(const ScreenSettings& settings, const std::vector<platform::DisplayMode>& modes);

/// Rewrites settings.ini from scratch; false when it could not be written.
bool writeScreenSettings(std::string_view gamePath, const ScreenSettings& settings,
                         const std::vector<platform::DisplayMode>& modes);

} // namespace game
