// The trigger overlay: one line per variable, pending event and trigger slot, in list order.
#include "engine/render/trigger_overlay.h"

#include <string>

namespace render {

namespace {

constexpr platform::Colour black{0, 0, 0};
constexpr platform::Colour slotColour{200, 200, 200};
constexpr platform::Colour sectionColour{190, 150, 255};

// The filled slots of one command list, each on its own line; y moves down once more for the empty slot
// that ends the list.
template <size_t N>
void drawSlots(platform::Platform& platform, const std::array<std::string, N>& slots, int x0, int& y) {
    for (size_t i = 1; i < N; ++i) {
        y += 16;
        if (slots[i].empty()) break;
        platform.drawText(x0 + 75, y, slots[i] + " (" + std::to_string(i) + ")", slotColour, black);
    }
}

} // namespace

void drawTriggerOverlay(platform::Platform& platform, const script::Script& script, int x0, int y0) {
    platform.setDrawMode(platform::DrawMode::Default);
    int y = y0;
    platform.drawText(x0, y, "vars", {100, 0, 255}, black);
    for (const script::Variable& variable : script.variables) {
        y += 16;
        platform.drawText(x0 + 25, y, "var(" + variable.name + ") = " + variable.value, {150, 100, 255},
                          black);
    }
    y += 25;
    platform.drawText(x0, y, "events", {150, 150, 255}, black);
    int number = 0;
    for (const std::string& event : script.pendingEvents) {
        y += 16;
        platform.drawText(x0 + 25, y, event + " (" + std::to_string(number++) + ")", slotColour, black);
    }
    platform.drawText(x0, y + 25, "triggers", {255, 150, 150}, black);
    y += 41;
    for (const script::Trigger& trigger : script.triggers) {
        platform.drawText(x0 + 25, y, "trigger (" + std::to_string(trigger.id) + ")", {255, 0, 0}, black);
        y += 16;
        platform.drawText(x0 + 50, y, "triggerevents", sectionColour, black);
        drawSlots(platform, trigger.events, x0, y);
        platform.drawText(x0 + 50, y, "triggerconditions (" + trigger.conditiontype + ")", sectionColour,
                          black);
        drawSlots(platform, trigger.conditions, x0, y);
        platform.drawText(x0 + 50, y, "triggeractions", sectionColour, black);
        drawSlots(platform, trigger.actions, x0, y);
    }
}

} // namespace render
