// Save, Load and the load window of the file panel.
#include "editor/file_commands.h"

#include "editor/panel.h"
#include "editor/property_windows.h"
#include "engine/gui/widgets.h"
#include "engine/gui/windows.h"
#include "engine/level/level_reader.h"
#include "platform/files.h"

namespace editor {

// Turns clicks on the file panel into loads and saves, and steps the load window while it is the
// active one. A panel button in state 2 either opens that window or starts the save thread; from
// then on the saving flag in the editor state refuses loads and further saves until the thread's
// result is collected. The load window keeps the selected path in levelFile, which loading and a
// later save both use. Opening a folder closes the window and builds a new one for that folder.
void fileCommands(Engine& engine, EditorState& state, SaveThread& save) {
    const PanelButton* load = panelButton(state, "Load");
    const PanelButton* saveButton = panelButton(state, "Save");
    if (load && load->state == 2) {
        if (state.saving)
            showStatus(state, busySavingText);
        else
            openLoadWindow(engine, state);
    }
    if (saveButton && saveButton->state == 2) {
        if (state.saving) {
            showStatus(state, busySavingText);
        } else {
            showStatus(state, "saving...");
            state.saving = true;
            // Taken before the block below overwrites the tool; the saving check above keeps a
            // second click from storing "locked" here.
            state.savedTool = state.tool;
            save.start(engine, state.levelFile);
        }
    }
    // This also runs in the frame that started the save, so the tool is locked at once. Clearing
    // the flag below means collect is called once per save, after finished has reported true.
    if (state.saving) {
        state.tool = "locked";
        if (save.finished()) {
            state.saving = false;
            state.tool = state.savedTool;
            // A save that could not write its file keeps the old one and says so.
            showStatus(state, save.collect() ? "saving done." : "save failed");
        }
    }
}

gui::Window& openLoadWindow(Engine& engine, const EditorState& state) {
    const int W = engine.camera.width, H = engine.camera.height;
    gui::createWindow(engine.gui, W / 2 - 200, H / 2 - 200, 400, 400, loadWindowTitle, 100);
    gui::Window& window = engine.gui.windows.back();
    gui::ScrollArea* area = gui::addScrollArea(engine.gui, window, 10, 50, 250, 320);
    gui::addButton(engine.gui, window, 300, 50, 50, 20, "Go !");
    if (!area) return window;
    area->selected = 1;
    const auto add = [&](const std::string& text, uint8_t r, uint8_t g, uint8_t b) {
        // An unchanged count means the item was not added; colouring would then hit the previous
        // item, or items[-1] in an empty list.
        const int16_t before = area->count;
        gui::addItem(*area, text);
        if (area->count == before) return;
        gui::ScrollItem& item = area->items[area->count - 1];
        item.red = r;
        item.green = g;
        item.blue = b;
    };
    // The trailing backslash lets loadWindowStep append the item straight to levelDir; a listed
    // ".." becomes the "..\" entry it looks for.
    for (const platform::DirEntry& entry : platform::listDirectory(state.levelDir, "*"))
        if (entry.directory && entry.name != ".") add(entry.name + "\\", 200, 200, 255);
    for (const platform::DirEntry& entry : platform::listDirectory(state.levelDir, "*.lvl"))
        if (!entry.directory) add(entry.name, 200, 255, 200);
    return window;
}

bool loadLevelFile(Engine& engine, EditorState& state, level::LevelHost& host, const std::string& path) {
    closeAllPropertyWindows(engine, state);
    level::LevelContext context = levelContext(engine, host);
    showStatus(state, "loading...");
    const bool loaded = level::LoadLevel(context, path);
    showStatus(state, loaded ? "loading done." : "file not found...");
    return loaded;
}

void loadWindowStep(Engine& engine, EditorState& state, level::LevelHost& host) {
    gui::Window* window = engine.gui.activeWindow;
    if (!window || window->title != loadWindowTitle) return;
    const gui::ScrollArea& area = window->scrollAreas[0];
    if (area.id == 0) return;
    // The selection counts from 1. Outside the list the item is empty, and levelFile is then only
    // the folder path.
    const std::string item =
        area.selected >= 1 && area.selected <= area.count ? area.items[area.selected - 1].text : "";
    // Merely resting on the window with an item selected changes the file a later Save writes.
    state.levelFile = state.levelDir + item;
    const bool go = (window->buttons[0].id != 0 && window->buttons[0].state == 3) || area.state == 4;
    if (!go) return;
    if (state.saving) return showStatus(state, busySavingText);
    if (state.levelFile.find(".lvl") != std::string::npos) {
        gui::closeWindow(engine.gui, engine.platform, engine.images, *window);
        loadLevelFile(engine, state, host, state.levelFile);
        return;
    }
    if (item == "..\\")
        state.levelDir = state.levelDir.substr(0, state.levelDir.find('\\') + 1); // back to the top folder
    else
        state.levelDir += item;
    // The new window is made active so that the next step passes the title check and goes on in
    // the new folder.
    gui::closeWindow(engine.gui, engine.platform, engine.images, *window);
    engine.gui.activeWindow = &openLoadWindow(engine, state);
}

} // namespace editor
