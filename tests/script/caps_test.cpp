// A script that makes something in every frame stays within fixed sizes however long it runs.
#include <gtest/gtest.h>

#include "engine/gui/tips_and_messages.h"
#include "engine/render/effects.h"
#include "engine/script/script_output.h"
#include "tests/script/script_fixture.h"

namespace {

using testing_support::ScriptTest;

// Runs scripts that create something in every frame and checks that the engine's lists stop
// growing. The first test takes a snapshot of the list sizes halfway and another at the end, and
// the two must be equal and sit at the script limits. The second repeats a huge explosion while
// effects are being updated, and checks the buff limit in each frame and the positions at the end.
struct Sizes {
    size_t windows, timers, variables, tips, messages, buffs, events;
    // Compares all seven sizes, so a single list that still grows makes the snapshots differ.
    bool operator==(const Sizes&) const = default;
};

class CapsTest : public ScriptTest {
  protected:
    Sizes sizes() const {
        return {engine.gui.windows.size(),         engine.script.timers.size(),
                engine.script.variables.size(),    engine.gui.tips.size(),
                engine.gui.messages.size(),        engine.effects.buffs.size(),
                engine.script.pendingEvents.size()};
    }
    // One play frame's share of the script: the pass, then the tips and messages age.
    void frame() {
        // The pass comes first, so a tip or message made in this frame already ages once in it.
        pass();
        gui::tipsAgeing(engine.gui);
        gui::messagesAgeing(engine.gui);
    }
};

TEST_F(CapsTest, AScriptThatMakesEverythingEveryFrameStaysFlat) {
    physics::Entity* e = body({0, 0});
    const std::string id = std::to_string(e->id);
    // Lifetimes of 2000000000 far outlast the 100000 frames, and frame() never updates effects, so
    // expiry cannot keep these lists short; only the limits can.
    trigger({}, {},
            {"createinfowindow(w)", "createtimer(1)", "newvar(v,1)", "createtip(tip,2000000000,255,255,255)",
             "addbuff(" + id + ",fire,-1)", "createcommandcallback(m,2000000000,1,2,3)", "nosuchaction()",
             "explode(" + id + ",400)"});
    for (int f = 0; f < 50000; ++f) frame();
    const Sizes half = sizes();
    for (int f = 0; f < 50000; ++f) frame();
    const Sizes full = sizes();
    EXPECT_EQ(half, full);
    EXPECT_EQ(full.windows, script::maxWindows);
    EXPECT_EQ(full.timers, script::maxTimers);
    EXPECT_EQ(full.variables, script::maxVariables);
    EXPECT_EQ(full.tips, script::maxTips);
    EXPECT_EQ(full.messages, script::maxMessages);
    // In each pass this message is written after the "m" one, so finding it last shows that a full
    // list drops old entries rather than refusing new ones.
    EXPECT_EQ(engine.gui.messages.back().text, "unknown action : nosuchaction"); // the newest stay
    // Explosions light fires of their own on the rocks and the exploding body, which come on top
    // of the limit for scripts.
    EXPECT_LE(full.buffs, script::maxBuffs + render::debrisCapacity + 1);
    EXPECT_EQ(full.events, script::maxTimers + 2); // keyboardreleased, leveltime and one per timer
}

TEST_F(CapsTest, RepeatedExplosionsWithEffectsRunningStayBoundedAndFinite) {
    physics::Entity* bomb = body({0, 0});
    physics::Entity* near = body({3, 0});
    trigger({}, {}, {"explode(" + std::to_string(bomb->id) + ",2000000000)"});
    for (int f = 0; f < 300; ++f) {
        pass();
        render::effectsUpdate(engine.effects, engine.random);
        // ASSERT ends the test at the first frame over the limit instead of repeating the failure.
        ASSERT_LE(engine.effects.buffs.size(), script::maxBuffs + render::debrisCapacity + 1);
    }
    for (const physics::Particle* p : near->particles)
        EXPECT_TRUE(std::isfinite(p->p.x) && std::isfinite(p->p.y));
}

} // namespace
