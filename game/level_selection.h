// The "Load Level" window: the folders and level files of the current folder, and starting a level.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/gui/gui.h"
#include "game/menu_world.h"

namespace game {

/// Title of the level-selection window; the frame step acts only while it is the active window.
inline constexpr const char* levelWindowTitle = "Load Level";

/// Opens "Load Level" in the middle of the screen with the list of the current folder, its first row
/// selected, and the "Go !" button.
void openLevelSelection(Engine& engine, MenuState& menu);

/// Fills the list with the folder's sub-folders (as "name\", "..\" included) and then its "*.lvl" entries,
/// each in name order; a folder that cannot be listed still offers "..\" as the way back.
void refillFileList(gui::ScrollArea& area, const std::string& folder);

/// While "Load Level" is active: the selected entry becomes the current level file; "Go !" or a double
/// press starts it (anything containing ".lvl") or opens the folder ("..\" returns to the first folder).
void levelSelectionStep(Engine& engine, MenuState& menu);

} // namespace game
