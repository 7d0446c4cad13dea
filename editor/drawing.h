// Drawing one editor frame: the world's images, the wire frame, the panel, labels, HUD and previews.
#pragma once

#include "editor/editor_state.h"
#include "engine/engine.h"

namespace editor {

/// Draws the frame for the camera rounded to whole pixels and flips the screen. Advances the cursor
/// trail by the mouse of the latest sample.
void drawEditorFrame(Engine& engine, EditorState& state, int fps);

/// The tool previews in magenta (the bind tool's second pick in red), for the frame view given.
void drawPreviews(Engine& engine, const EditorState& state, const render::FrameView& view);

} // namespace editor
