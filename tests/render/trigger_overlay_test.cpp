// The trigger overlay's lines and where they land.
#include <gtest/gtest.h>

#include "engine/render/trigger_overlay.h"
#include "tests/support/recording_platform.h"

namespace {

TEST(TriggerOverlay, ListsVariablesEventsAndTriggerSlotsInOrder) {
    script::Script script;
    script::NewVar(script, "door", "open");
    script.pendingEvents = {"levelstart"};
    // AddEvent and AddAction are given no trigger, and their entries are expected under the one
    // made here, so this call comes before them.
    script::NewTrigger(script);
    script::AddEvent(script, "levelstart");
    script::AddEvent(script, "keydown(57)");
    script::AddAction(script, "createtip(hi,100,255,255,255)");
    testing_support::RecordingPlatform platform;
    render::drawTriggerOverlay(platform, script, 0, 100);

    struct Line {
        int x, y;
        const char* text;
    };
    // Each level of nesting indents by 25. A line sits 16 below the one before it, but "events"
    // and "triggers" sit 25 below, as in 116 + 25 = 141. The pending event and the trigger are
    // numbered from 0, the entries inside the trigger from 1.
    const Line expected[] = {
        {0, 100, "vars"},
        {25, 116, "var(door) = open"},
        {0, 141, "events"},
        {25, 157, "levelstart (0)"},
        {0, 182, "triggers"},
        {25, 198, "trigger (0)"},
        {50, 214, "triggerevents"},
        {75, 230, "levelstart (1)"},
        {75, 246, "keydown(57) (2)"},
        {50, 262, "triggerconditions (or)"},
        {50, 278, "triggeractions"}, // no conditions: the empty first slot still moves down one line
        {75, 294, "createtip(hi,100,255,255,255) (1)"},
    };
    const auto texts = platform.callsOf(testing_support::DrawCall::Kind::Text);
    // The count must match before the loop, which uses one index for both lists and would
    // otherwise run past the end of the shorter one.
    ASSERT_EQ(texts.size(), std::size(expected));
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, expected[i].text);
        EXPECT_EQ(texts[i].ix, expected[i].x) << expected[i].text;
        EXPECT_EQ(texts[i].iy, expected[i].y) << expected[i].text;
        EXPECT_EQ(texts[i].mode, platform::DrawMode::Default);
    }
}

} // namespace
