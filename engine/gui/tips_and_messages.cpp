// Tips and messages: ageing them frame by frame and drawing them in the 2D layer.
#include "engine/gui/tips_and_messages.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/numbers.h"

namespace gui {

namespace {

// Life runs out one frame at a time; a channel brighter than the life left is pulled down to it, so a
// line fades to black over its last 255 frames.
template <typename Line> void age(std::list<Line>& lines) {
    for (auto it = lines.begin(); it != lines.end();) {
        Line& line = *it;
        if (line.life > INT32_MIN) --line.life; // a script may hand in any life
        for (int16_t* channel : {&line.red, &line.green, &line.blue})
            if (*channel >= line.life) *channel = static_cast<int16_t>(line.life);
        it = line.life <= 0 ? lines.erase(it) : std::next(it);
    }
}

// One pixel towards the target.
int16_t glide(int16_t at, int target) {
    if (at < target) return static_cast<int16_t>(at + 1);
    if (at > target) return static_cast<int16_t>(at - 1);
    return at;
}

} // namespace

void addTip(Gui& gui, const std::string& text, int life, int red, int green, int blue) {
    gui.tips.push_back(Tip{text, life, static_cast<int16_t>(red), static_cast<int16_t>(green),
                           static_cast<int16_t>(blue), 0, 0});
}

void addMessage(Gui& gui, const std::string& text, int life, int red, int green, int blue) {
    gui.messages.push_back(Message{text, life, static_cast<int16_t>(red), static_cast<int16_t>(green),
                                   static_cast<int16_t>(blue)});
}

void tipsAgeing(Gui& gui) {
    age(gui.tips);
    if (gui.tipPulse > 24 || gui.tipPulse < -24) gui.tipPulseStep = static_cast<int16_t>(-gui.tipPulseStep);
    gui.tipPulse = static_cast<int16_t>(gui.tipPulse + gui.tipPulseStep);
}

void messagesAgeing(Gui& gui) {
    age(gui.messages);
}

void drawTips(Gui& gui, platform::Platform& platform) {
    // The tips' rounded font is the platform's one default font.
    const int n = static_cast<int>(gui.tips.size());
    const int centreX = core::roundToInt(platform.screenWidth() / 2.0);
    const int centreY = core::roundToInt(platform.screenHeight() / 2.0);
    int i = 0;
    for (Tip& tip : gui.tips) {
        const int targetX = centreX - platform.textWidth(tip.text) / 2;
        const int targetY = centreY + 35 * i - 17 * n;
        ++i;
        if (tip.y == 0) {
            tip.x = static_cast<int16_t>(targetX);
            tip.y = static_cast<int16_t>(targetY);
        } else {
            tip.x = glide(tip.x, targetX);
            tip.y = glide(tip.y, targetY);
        }
        platform.setDrawMode(platform::DrawMode::Transparent);
        const int pulse = 2 * gui.tipPulse;
        platform.drawText(tip.x, tip.y, tip.text,
                          {platform::colourChannel(tip.red + pulse),
                           platform::colourChannel(tip.green + pulse),
                           platform::colourChannel(tip.blue + pulse)},
                          {0, 0, 0});
    }
}

void drawMessages(const Gui& gui, platform::Platform& platform) {
    const int n = static_cast<int>(gui.messages.size());
    int i = 0;
    for (const Message& message : gui.messages) {
        const int y = messageBaseline + messageLineHeight * (i - n);
        ++i;
        if (y <= messageTopLimit) continue;
        platform.drawText(0, y, message.text,
                          {platform::colourChannel(message.red), platform::colourChannel(message.green),
                           platform::colourChannel(message.blue)},
                          {0, 0, 0});
    }
}

} // namespace gui
