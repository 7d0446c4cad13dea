// The file panel's commands: Save on the save thread, the load window and loading a level.
#pragma once

#include "editor/editor_state.h"
#include "editor/save_thread.h"
#include "engine/engine.h"

namespace editor {

/// Title of the load window.
inline constexpr const char* loadWindowTitle = "Load Level";

/// The file-panel step: "Load" opens a load window, "Save" starts a save of the world into levelFile;
/// while saving the tool reads "locked", and the frame that finds the save ended gives the tool back.
/// A load or a second save asked for meanwhile is refused with a word on the status line.
void fileCommands(Engine& engine, EditorState& state, SaveThread& save);

/// Opens a load window listing levelDir: its folders first, then its level files.
gui::Window& openLoadWindow(Engine& engine, const EditorState& state);

/// The load-window step for the active window: levelFile follows the selection; "Go !" or a double
/// press loads the level or opens the folder.
void loadWindowStep(Engine& engine, EditorState& state, level::LevelHost& host);

/// Clears the world and loads a level file through host; the property windows close, since none of
/// their objects survive. Says "loading done." or "file not found..." on the status line.
bool loadLevelFile(Engine& engine, EditorState& state, level::LevelHost& host, const std::string& path);

} // namespace editor
