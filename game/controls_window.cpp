// The controls window: its thirteen buttons, capturing a key modally, and binding it.
#include "game/controls_window.h"

#include <array>

#include "engine/core/image_slots.h"
#include "engine/core/numbers.h"
#include "engine/gui/tips_and_messages.h"
#include "engine/gui/widgets.h"
#include "engine/gui/window_drawing.h"
#include "engine/gui/windows.h"
#include "game/key_bindings.h"

namespace game {

namespace {

// The action buttons in their order (which gives their numbers 1 to 12) and where they sit.
struct ActionButton {
    const char* binding;
    int x, y;
};
constexpr std::array<ActionButton, 12> actionButtons = {{{"jump", 100, 110},
                                                         {"slide", 100, 150},
                                                         {"left", 50, 150},
                                                         {"right", 150, 150},
                                                         {"shock", 50, 200},
                                                         {"grab", 100, 200},
                                                         {"jump2", 300, 110},
                                                         {"slide2", 300, 150},
                                                         {"left2", 250, 150},
                                                         {"right2", 350, 150},
                                                         {"shock2", 250, 200},
                                                         {"grab2", 300, 200}}};

// The captions drop the player number: each player's column is labelled above it.
std::string caption(const char* binding) {
    std::string text = binding;
    if (!text.empty() && text.back() == '2') text.pop_back();
    return text;
}

// The highest key code the capture scans.
constexpr int lastScannedKey = 1000;
// How long the capture waits between two looks at the keyboard.
constexpr uint32_t capturePause = 20;
// The capture's full-screen snapshot has a slot of its own among the GUI images.
constexpr int captureSnapshotOffset = 23;
constexpr int reportLife = 1000;

// The dimmed screen with the "Press A Key" panel, shown once before the wait.
void drawCaptureScreen(Engine& engine) {
    platform::Platform& screen = engine.platform;
    const int W = engine.camera.width, H = engine.camera.height;
    const int snapshot = engine.gui.imageBase + captureSnapshotOffset;
    const bool grabbed = screen.grabScreen(snapshot, 0, 0, W, H);
    screen.clearScreen({0, 0, 0});
    if (screen.beginSprites()) {
        if (grabbed) {
            screen.zoomImage(snapshot, float(W), float(H));
            screen.drawImage(snapshot, 0, 0, 100);
        }
        const int base = engine.gui.imageBase;
        gui::framedPanel(screen, W / 2 - 50, H / 2 - 25, 100, 50, 16, base + gui::image::buttonFill,
                         base + gui::image::buttonEdge, base + gui::image::buttonCorner, 150);
        screen.endSprites();
    }
    const platform::DrawMode mode = screen.drawMode();
    screen.setDrawMode(platform::DrawMode::Transparent);
    const std::string text = "Press A Key";
    screen.drawText(W / 2 - screen.textWidth(text) / 2, H / 2 - screen.textHeight(text) / 2, text,
                    {255, 255, 255}, {0, 0, 0});
    screen.setDrawMode(mode);
    screen.flipScreen();
}

} // namespace

void openControlsWindow(Engine& engine) {
    const int W = engine.camera.width, H = engine.camera.height;
    gui::Gui& g = engine.gui;
    gui::createWindow(g, core::roundToInt(W / 2.0 - 225), core::roundToInt(H / 2.0 - 175), 450, 350,
                      controlsWindowTitle, 100);
    gui::Window& window = g.windows.back();
    gui::addText(g, window, 50, 40, "controls:");
    gui::addText(g, window, 100, 80, "player 1");
    gui::addText(g, window, 300, 80, "player 2");
    for (const ActionButton& button : actionButtons)
        gui::addButton(g, window, button.x, button.y, 40, 30, caption(button.binding));
    gui::addButton(g, window, 50, 280, 100, 20, "save keys");
}

void controlsWindowStep(Engine& engine, std::string_view keysFile, bool windowed) {
    gui::Window* window = engine.gui.activeWindow;
    if (!window || window->title != controlsWindowTitle) return;
    for (size_t i = 0; i < actionButtons.size(); ++i) {
        if (window->buttons[i].id == 0 || window->buttons[i].state != 3) continue;
        const int16_t code = static_cast<int16_t>(captureKey(engine, windowed));
        if (i == 0)
            setBindingWithCheck(engine, actionButtons[i].binding, code);
        else
            engine.bindings.map[actionButtons[i].binding] = code; // no check: two actions may share a key
    }
    const gui::Button& save = window->buttons[actionButtons.size()];
    if (save.id != 0 && save.state == 3) {
        saveBindings(keysFile, engine.bindings); // a failed save writes nothing and still closes
        gui::closeWindow(engine.gui, engine.platform, engine.images, *window);
    }
}

int captureKey(Engine& engine, bool windowed) {
    platform::Platform& screen = engine.platform;
    drawCaptureScreen(engine);
    for (;;) {
        // The frame loop stands still, but the platform's events still flow: its input is sampled
        // here, and closing the window ends the program instead of leaving it waiting for a key.
        screen.sampleInput();
        if (windowed && screen.closeRequested()) screen.exit(0);
        int found = -1;
        for (int code = 0; code <= lastScannedKey && found < 0; ++code)
            if (screen.keyHeld(code)) found = code;
        screen.sleep(capturePause);
        if (found >= 0) return found;
    }
}

void setBindingWithCheck(Engine& engine, const std::string& name, int16_t code) {
    for (const auto& [bound, boundCode] : engine.bindings.map) {
        if (boundCode == code) {
            gui::addMessage(engine.gui, "key already in use !", reportLife, 255, 0, 0);
            return;
        }
    }
    engine.bindings.map[name] = code;
    gui::addMessage(engine.gui, "key set (" + name + "=" + std::to_string(code) + ")", reportLife, 0, 255, 0);
}

} // namespace game
