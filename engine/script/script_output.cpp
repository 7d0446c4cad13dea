// The script's messages, tips, info windows and buffs, each refused past its cap.
#include "engine/script/script_output.h"

#include "engine/gui/tips_and_messages.h"
#include "engine/gui/windows.h"
#include "engine/render/effects.h"

namespace script {

// The loop also trims a log that is already over the cap: 503 lines lose four, leaving 499 before
// the new one is added.
void scriptMessage(Engine& engine, const std::string& text, int life, int red, int green, int blue) {
    while (engine.gui.messages.size() >= maxMessages) engine.gui.messages.pop_front();
    gui::addMessage(engine.gui, text, life, red, green, blue);
}

void scriptError(Engine& engine, const std::string& text) {
    // Going through scriptMessage puts reports under the same cap, so in a full log each one
    // pushes out the oldest line.
    scriptMessage(engine, text, reportLife, 255, 0, 0);
}

void scriptTip(Engine& engine, const std::string& text, int life, int red, int green, int blue) {
    // With 99 tips one more is accepted; at 100 the new one is dropped and the caller is not told.
    if (engine.gui.tips.size() >= maxTips) return;
    gui::addTip(engine.gui, text, life, red, green, blue);
}

void scriptInfoWindow(Engine& engine, const std::string& title) {
    // Counts the whole gui window list, not just windows opened by scripts.
    if (engine.gui.windows.size() >= maxWindows) return;
    gui::infoWindow(engine.gui, engine.images, title);
}

void scriptBuff(Engine& engine, std::string_view kind, const core::Vec2* follow, int32_t lifetime) {
    // Returning before AddBuff leaves engine.random untouched by a refused buff.
    if (engine.effects.buffs.size() >= maxBuffs) return;
    render::AddBuff(engine.effects, engine.random, kind, follow, lifetime);
}

} // namespace script
