// The file panel: its buttons' hover and click states, the fading status line and moving the panel.
#include "editor/panel.h"

#include "editor/keys.h"

namespace editor {

// Builds the file panel and runs its mouse handling, all on the button and label lists in the
// editor state. Each button goes from idle (0) to held (1) to clicked (2), and the file commands
// look for the 2, so they have to read it before the next update resets it. The same update sets
// overPanel, which dragging the panel and placing objects depend on.
void createPanel(EditorState& state, int H) {
    state.labels = {{10, 200, "", 0, 0, 0}, {10, static_cast<int16_t>(H - 80), "levels\\", 255, 255, 255}};
    const auto button = [](int x, int y, int w, int h, const char* text) {
        PanelButton b;
        b.x = static_cast<int16_t>(x);
        b.y = static_cast<int16_t>(y);
        b.w = static_cast<int16_t>(w);
        b.h = static_cast<int16_t>(h);
        b.text = text;
        return b;
    };
    // The plate lies under the three buttons and has no caption, so a press on it counts as over
    // the panel but never becomes the tool.
    state.panel = {button(0, H - 101, 190, 100, ""), button(130, H - 60, 50, 20, "Load"),
                   button(130, H - 30, 50, 20, "Save"), button(30, H - 60, 50, 20, "New")};
}

void updatePanelButtons(EditorState& state, const platform::Platform& platform) {
    const int mx = platform.mouseX(), my = platform.mouseY();
    const bool down = platform.mouseButton(platform::MouseLeft);
    state.overPanel = false;
    for (PanelButton& b : state.panel) {
        // The edges do not count: a button at x 130 with width 50 reacts from 131 to 179.
        if (b.x < mx && mx < b.x + b.w && b.y < my && my < b.y + b.h) {
            b.hover = 1;
            state.overPanel = true;
            // A click is the first frame with the button up after a press on it; it lasts one frame.
            if (down)
                b.state = 1;
            else
                b.state = b.state == 1 ? 2 : 0;
        } else {
            b.hover = 0;
            // Leaving the button drops a press, so releasing the mouse elsewhere is no click.
            b.state = 0;
        }
    }
    if (state.saving) return; // the tool reads "locked" until the save ends
    for (const PanelButton& b : state.panel)
        if (b.state == 1 && !b.text.empty()) state.tool = b.text;
}

void fadeStatus(EditorState& state) {
    if (state.labels.empty()) return;
    ScreenLabel& status = state.labels.front();
    // Red doubles as the timer: from 255 it takes 255 calls to reach 0, and the next one clears
    // the text.
    if (status.r > 0)
        --status.r;
    else
        status.text.clear();
}

void dragPanel(EditorState& state, const platform::Platform& platform, int W, int H) {
    const int mx = platform.mouseX(), my = platform.mouseY();
    if (!state.overPanel || !platform.mouseButton(platform::MouseRight) ||
        !platform.keyHeld(key::LeftControl))
        return;
    if (mx == 0 || mx == W - 1 || my == 0 || my == H - 1) return;
    const int dx = state.mouseMotion.x, dy = state.mouseMotion.y;
    for (PanelButton& b : state.panel) {
        b.x = static_cast<int16_t>(b.x + dx);
        b.y = static_cast<int16_t>(b.y + dy);
    }
    // Starts at 1 because label 0 is the status line, which stays in place.
    for (size_t i = 1; i < state.labels.size(); ++i) {
        state.labels[i].x = static_cast<int16_t>(state.labels[i].x + dx);
        state.labels[i].y = static_cast<int16_t>(state.labels[i].y + dy);
    }
}

PanelButton* panelButton(EditorState& state, const std::string& text) {
    for (PanelButton& b : state.panel)
        if (b.text == text) return &b;
    return nullptr;
}

} // namespace editor
