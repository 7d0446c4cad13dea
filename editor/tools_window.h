// The Tools window, its nine category windows of tool images, and choosing a tool from them.
#pragma once

#include "editor/editor_state.h"
#include "engine/engine.h"

namespace editor {

/// Caption of the Tools window.
inline constexpr const char* toolsTitle = "Tools :";

/// Creates the Tools window at the screen's top right, without close and maximise buttons.
void createToolsWindow(Engine& engine, int W);

/// Whether the title is one of the category windows'.
bool isCategoryWindow(const std::string& title);

/// Opens the category window of that caption beside the Tools window, closing any other first.
gui::Window* openCategoryWindow(Engine& engine, const std::string& title);

/// Closes every open category window.
void closeCategoryWindows(Engine& engine);

/// The step for the active window: the Tools window opens categories and the "edit" tool, a category
/// window hands out the tool of the image clicked in it and closes.
void toolsWindowStep(Engine& engine, EditorState& state);

} // namespace editor
