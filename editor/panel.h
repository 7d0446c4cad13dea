// The file panel in the lower left corner with its "Load", "Save" and "New" buttons, and the labels.
#pragma once

#include "editor/editor_state.h"
#include "platform/platform.h"

namespace editor {

/// Creates the status line, the folder label, the plate and the three buttons for a screen H high.
void createPanel(EditorState& state, int H);

/// Hover and click states of the panel buttons for the mouse and left button of the latest sample;
/// a pressed button with a caption shows as the tool (not while a save holds the tool locked).
void updatePanelButtons(EditorState& state, const platform::Platform& platform);

/// Fades the status line by one step; it empties once it has faded to black.
void fadeStatus(EditorState& state);

/// Moves the panel and every label but the status line with the mouse while left Control and the right
/// button are held over it (not on the screen's outermost pixels).
void dragPanel(EditorState& state, const platform::Platform& platform, int W, int H);

/// The panel button with this caption, or none.
PanelButton* panelButton(EditorState& state, const std::string& text);

} // namespace editor
