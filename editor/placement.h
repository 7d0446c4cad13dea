// The current tool's step: placing objects with single clicks, two-point drags and turned walls.
#pragma once

#include "editor/editor_state.h"
#include "engine/engine.h"

namespace editor {

/// Runs the tool named by state.tool for this frame's pointer (world mouse, click state, panel).
/// A placement that does not fit the world's tables creates nothing and says so on the status line.
void toolStep(Engine& engine, EditorState& state);

/// Whether the tool is one whose preview is a 50 x 50 square at the mouse.
bool hasSquarePreview(const std::string& tool);

} // namespace editor
