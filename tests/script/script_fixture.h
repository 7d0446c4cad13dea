// A small engine for trigger tests: a headless platform, a recording progression, and helpers that make
// triggers, bodies placed where they were and are, and read back the message log.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/level/progression.h"
#include "engine/script/trigger_pass.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/physics_scenes.h"

namespace testing_support {

/// Records the level changes a script asks for. A load does what `onLoad` says (nothing by default)
/// and reports `loads`.
class RecordingProgression : public level::Progression {
  public:
    std::vector<std::string> calls;
    bool loads = false;
    std::function<void()> onLoad;

    bool loadworld(const std::string& name) override { return load("loadworld(" + name + ")"); }
    bool startnextworld() override { return load("startnextworld"); }
    bool restartlevel() override { return load("restartlevel"); }
    void savemomentanlevel() override { calls.push_back("savemomentanlevel"); }

  private:
    bool load(const std::string& call) {
        calls.push_back(call);
        if (loads && onLoad) onLoad();
        return loads;
    }
};

/// Moves a body so that its particles' mean is `now` (also its centre) and their previous positions' mean
/// `before`.
inline void placeBody(physics::Entity& e, core::Vec2 now, core::Vec2 before) {
    core::Vec2 mean{0, 0};
    for (const physics::Particle* p : e.particles) mean += p->p;
    mean = mean / static_cast<double>(e.particles.size());
    for (physics::Particle* p : e.particles) {
        const core::Vec2 offset = p->p - mean;
        p->p = now + offset;
        p->oldp = before + offset;
    }
    e.centre = now;
}

/// An engine with an empty level and the helpers the trigger tests share.
class ScriptTest : public ::testing::Test {
  protected:
    ScriptTest() : engine(screen, 5) {}

    /// Appends a trigger with these slots and condition type.
    script::Trigger& trigger(std::vector<std::string> events, std::vector<std::string> conditions,
                             std::vector<std::string> actions, const std::string& type = "or") {
        script::Trigger& t = script::NewTrigger(engine.script);
        t.conditiontype = type;
        for (const std::string& e : events) script::AddEvent(engine.script, e);
        for (const std::string& c : conditions) script::AddCondition(engine.script, c);
        for (const std::string& a : actions) script::AddAction(engine.script, a);
        return t;
    }

    void pass(int count = 1) {
        for (int i = 0; i < count; ++i) script::TriggerPass(engine, progression);
    }

    /// A 10 x 10 box of mass m whose particles' mean was `before` and is `now` (its centre).
    physics::Entity* body(core::Vec2 now, core::Vec2 before, float m = 1.0f,
                          const std::string& type = "box") {
        physics::Entity* e = makeUnbracedBox(engine.world, -5, -5, 5, 5, m, 0.5f, 1.0f);
        e->type = type;
        place(*e, now, before);
        return e;
    }
    physics::Entity* body(core::Vec2 at, float m = 1.0f, const std::string& type = "box") {
        return body(at, at, m, type);
    }

    static void place(physics::Entity& e, core::Vec2 now, core::Vec2 before) { placeBody(e, now, before); }

    /// The value of the first variable of a name, or "<none>".
    std::string var(const std::string& name) const {
        for (const script::Variable& v : engine.script.variables)
            if (v.name == name) return v.value;
        return "<none>";
    }

    /// The texts of the message log, oldest first.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const gui::Message& m : engine.gui.messages) texts.push_back(m.text);
        return texts;
    }

    platform::HeadlessPlatform screen;
    Engine engine;
    RecordingProgression progression;
};

} // namespace testing_support
