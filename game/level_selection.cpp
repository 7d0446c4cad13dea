// The level-selection window: listing a folder, following folders, and choosing the level to start.
#include "game/level_selection.h"

#include <vector>

#include "engine/core/numbers.h"
#include "engine/gui/widgets.h"
#include "engine/gui/windows.h"
#include "platform/files.h"

namespace game {

namespace {

constexpr const char* goCaption = "Go !";
constexpr const char* upEntry = "..\\";

void addColouredItem(gui::ScrollArea& area, const std::string& text, uint8_t r, uint8_t g, uint8_t b) {
    const int16_t before = area.count;
    gui::addItem(area, text);
    if (area.count == before) return; // the list is full; later entries are not shown
    gui::ScrollItem& item = area.items[area.count - 1];
    item.red = r;
    item.green = g;
    item.blue = b;
}

void addFolderItem(gui::ScrollArea& area, const std::string& name) {
    addColouredItem(area, name + "\\", 200, 200, 255);
}

// The text of the selected row, empty when nothing (or a row past the end) is selected.
std::string selectedEntry(const gui::ScrollArea& area) {
    if (area.selected < 1 || area.selected > area.count || area.selected > int(area.items.size())) return "";
    return area.items[area.selected - 1].text;
}

} // namespace

void refillFileList(gui::ScrollArea& area, const std::string& folder) {
    gui::clearItems(area); // the selection is left as it was
    const std::vector<platform::DirEntry> entries = platform::listDirectory(folder);
    // Every folder that can be listed holds ".."; one that cannot (missing, unreadable, not a folder)
    // still gets "..\" so the way back to the first folder is never lost.
    bool hasParent = false;
    for (const platform::DirEntry& entry : entries) hasParent = hasParent || entry.name == "..";
    if (!hasParent) addFolderItem(area, "..");
    for (const platform::DirEntry& entry : entries)
        if (entry.directory && entry.name != ".") addFolderItem(area, entry.name);
    for (const platform::DirEntry& entry : platform::listDirectory(folder, "*.lvl"))
        addColouredItem(area, entry.name, 200, 255, 200);
}

void openLevelSelection(Engine& engine, MenuState& menu) {
    const int W = engine.camera.width, H = engine.camera.height;
    gui::createWindow(engine.gui, core::roundToInt(W / 2.0 - 200), core::roundToInt(H / 2.0 - 200), 400, 400,
                      levelWindowTitle, 100);
    gui::Window& window = engine.gui.windows.back();
    gui::ScrollArea* area = gui::addScrollArea(engine.gui, window, 10, 50, 250, 320);
    if (area) area->selected = 1; // the first entry starts selected
    gui::addButton(engine.gui, window, 300, 50, 50, 20, goCaption);
    if (area) refillFileList(*area, menu.currentFolder);
}

void levelSelectionStep(Engine& engine, MenuState& menu) {
    gui::Window* window = engine.gui.activeWindow;
    if (!window || window->title != levelWindowTitle) return;
    gui::ScrollArea& area = window->scrollAreas[0];
    const gui::Button& go = window->buttons[0];
    if (area.id == 0 || go.id == 0) return;

    // The selection is the current level file in every frame, also without a click.
    const std::string entry = selectedEntry(area);
    engine.currentLevel = menu.currentFolder + entry;
    if (go.state != 3 && area.state != 4) return;

    if (engine.currentLevel.find(".lvl") != std::string::npos) {
        // A level (or a folder named like one, which then fails to load as a level): leave the menu.
        gui::closeWindow(engine.gui, engine.platform, engine.images, *window);
        gui::removeAllWindows(engine.gui);
        menu.state = "start";
        engine.switches.showCursor = false;
        return;
    }
    if (entry == upEntry) {
        // Up always leads back to the first folder level, "levels\".
        const size_t slash = menu.currentFolder.find('\\');
        menu.currentFolder = slash == std::string::npos ? "" : menu.currentFolder.substr(0, slash + 1);
    } else {
        menu.currentFolder += entry;
    }
    refillFileList(area, menu.currentFolder);
}

} // namespace game
