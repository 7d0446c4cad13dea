// The Tools window and the category windows: their layout, placement beside the Tools window, opening
// on hover, and the tool images that set the current tool.
#include "editor/tools_window.h"

#include <algorithm>

#include "engine/gui/widgets.h"
#include "engine/gui/windows.h"
#include "engine/level/objects.h"

namespace editor {

namespace {

struct ToolImage {
    int x, y, w, h;
    int image; // slot of the picture
    const char* name;
};

struct Category {
    const char* button; // caption of its button in the Tools window
    const char* title;
    int w, h;
    int yOffset; // below the Tools window's top
    std::vector<ToolImage> images;
};

const std::vector<Category>& categories() {
    static const std::vector<Category> table = {
        {"player", "player", 90, 180, 0, {{20, 40, 50, 50, 0, "Player"}, {20, 100, 50, 50, 5, "Player2"}}},
        {"variable objects",
         "variables",
         240,
         220,
         0,
         {{20, 40, 50, 50, 25, "Circle"},
          {80, 40, 50, 50, 20, "Quad"},
          {20, 100, 200, 40, 7, "Strap"},
          {140, 40, 50, 50, 26, "Bind"},
          {20, 160, 50, 50, 47, "Portal"}}},
        {"liquid filled objects",
         "liquids",
         160,
         100,
         80,
         {{20, 40, 50, 50, 16, "PoisonBox"}, {80, 40, 50, 40, 13, "Aquarium"}}},
        {"static objects",
         "statics",
         160,
         210,
         100,
         {{20, 90, 50, 50, 24, "HalfSpace"},
          {80, 40, 50, 20, 4, "Wall"},
          {20, 40, 50, 20, 43, "Icewall"},
          {80, 70, 10, 10, 2, "Pin"},
          {80, 90, 50, 50, 27, "WaterSpace"},
          {20, 150, 20, 40, 46, "Firecave"}}},
        {"lights", "lights", 70, 100, 130, {{20, 40, 25, 50, 19, "Latern"}}},
        {"standard objects",
         "standards",
         150,
         220,
         130,
         {{20, 40, 50, 50, 6, "Box"},
          {20, 100, 50, 50, 23, "Warning"},
          {80, 40, 50, 50, 44, "Icebox"},
          {80, 100, 60, 100, 45, "barrel"}}},
        {"regions", "regions", 90, 100, 170, {{20, 40, 50, 50, 21, "Region"}}},
        {"markers", "markers", 90, 100, 190, {{20, 40, 50, 50, level::defaultMarkerImage, "Marker"}}},
        {"custom", "custom", 290, 200, 200, {}},
    };
    return table;
}

// Adds a tool image and writes its tool name into it; a window that holds 100 images takes no more.
void addToolImage(gui::Gui& g, gui::Window& window, int x, int y, int w, int h, int image,
                  const std::string& name) {
    const auto free = std::find_if(window.images.begin(), window.images.end(),
                                   [](const gui::ImageWidget& picture) { return picture.id == 0; });
    if (free == window.images.end()) return;
    gui::addImage(g, window, x, y, w, h, image);
    free->name = name;
}

// The custom window lists every custom image in rows, growing downwards as rows fill.
void layOutCustomImages(Engine& engine, gui::Window& window) {
    int x = 10, y = 30, rowHeight = 0;
    for (const render::CustomImageSize& entry : engine.images.customSizes) {
        if (!entry.named) continue;
        const int w = entry.halfWidth, h = entry.halfHeight;
        addToolImage(engine.gui, window, x, y, w, h, entry.named->image, entry.named->name);
        rowHeight = std::max(rowHeight, h);
        x += w + 10;
        if (x > window.w - w - 10) {
            x = 10;
            y += rowHeight + 10;
            window.h = static_cast<int16_t>(window.h + rowHeight + 10);
            rowHeight = 0;
        }
    }
}

} // namespace

void createToolsWindow(Engine& engine, int W) {
    gui::Gui& g = engine.gui;
    gui::createWindow(g, W - windowBorder - 170, 6, 170, 370, toolsTitle, 100);
    gui::Window& tools = g.windows.back();
    tools.closeState = -1;
    tools.maximizeState = -1;
    int y = 50;
    for (const Category& category : categories()) {
        gui::addButton(g, tools, 20, y, 120, 20, category.button);
        y += 30;
    }
    gui::addButton(g, tools, 20, 340, 120, 20, "edit");
}

bool isCategoryWindow(const std::string& title) {
    return std::any_of(categories().begin(), categories().end(),
                       [&](const Category& c) { return title == c.title; });
}

void closeCategoryWindows(Engine& engine) {
    for (auto it = engine.gui.windows.begin(); it != engine.gui.windows.end();) {
        gui::Window& window = *it++; // step on first: closing removes the window from the list
        if (isCategoryWindow(window.title))
            gui::closeWindow(engine.gui, engine.platform, engine.images, window);
    }
}

gui::Window* openCategoryWindow(Engine& engine, const std::string& title) {
    const auto found = std::find_if(categories().begin(), categories().end(),
                                    [&](const Category& c) { return title == c.title; });
    gui::Window* tools = gui::findWindow(engine.gui, toolsTitle);
    if (found == categories().end() || !tools) return nullptr;
    closeCategoryWindows(engine);
    const Category& category = *found;
    // Beside the Tools window, 11 pixels to its right, or to its left where the right side has no room.
    const int W = engine.camera.width;
    int x = tools->x + tools->w + 2 * windowBorder - 1;
    if (tools->x + tools->w + 150 > W) x = tools->x - 11 - category.w;
    const int y = tools->y + category.yOffset;
    gui::createWindow(engine.gui, x, y, category.w, category.h, category.title, 100);
    gui::Window& window = engine.gui.windows.back();
    window.maximizeState = -1;
    if (std::string(category.title) == "custom") {
        layOutCustomImages(engine, window);
        return &window;
    }
    for (const ToolImage& tool : category.images)
        addToolImage(engine.gui, window, tool.x, tool.y, tool.w, tool.h, tool.image, tool.name);
    return &window;
}

void toolsWindowStep(Engine& engine, EditorState& state) {
    gui::Window* active = engine.gui.activeWindow;
    if (!active) return;
    if (active->title == toolsTitle) {
        const std::vector<Category>& table = categories();
        for (size_t i = 0; i < table.size(); ++i) {
            // Hovered with the left button up: the category opens, anew every frame the mouse rests there.
            if (active->buttons[i].id != 0 && active->buttons[i].state == -1) {
                openCategoryWindow(engine, table[i].title);
                return;
            }
        }
        const gui::Button& edit = active->buttons[table.size()];
        if (edit.id != 0 && edit.state == 3) state.tool = "Edit";
        return;
    }
    if (isCategoryWindow(active->title)) {
        for (const gui::ImageWidget& picture : active->images) {
            if (picture.id == 0) break;
            if (picture.state == 3) {
                state.tool = picture.name;
                active->closeState = 4; // the next windows update closes it
            }
        }
    }
}

} // namespace editor
