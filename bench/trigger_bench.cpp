// Trigger pass timing: 200 triggers of 10 events, 10 conditions and 30 actions over 50 regions, 50 timers
// and 2 500 bodies, about twenty of the triggers firing in every pass; one pass including the events of the
// frame, with the kept parse and with the plain walk that parses every slot afresh.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/level/progression.h"
#include "engine/script/trigger_pass.h"
#include "tests/support/recording_platform.h"

namespace {

constexpr int bodies = 2500;
constexpr int regions = 50;
constexpr int timers = 50;
constexpr int triggers = 200;

// Levels never change in this scene.
class StayingProgression : public level::Progression {
  public:
    bool loadworld(const std::string&) override { return false; }
    bool startnextworld() override { return false; }
    bool restartlevel() override { return false; }
    void savemomentanlevel() override {}
};

// name(a,b,...) built by appending (which keeps GCC 12's restrict warning quiet in Release builds).
std::string cmd(std::string_view name, std::initializer_list<std::string> args) {
    std::string text(name);
    text += '(';
    bool first = true;
    for (const std::string& a : args) {
        if (!first) text += ',';
        text += a;
        first = false;
    }
    text += ')';
    return text;
}

std::string num(int n) {
    return std::to_string(n);
}

struct TriggerScene {
    TriggerScene() : engine(screen, 9) {
        screen.recording = false;
        physics::World& world = engine.world;
        // Regions of 400 x 400 in a 10 x 5 grid; bodies of three particles in a 50 x 50 grid over them.
        for (int r = 0; r < regions; ++r)
            physics::addRegion(world, 400 * (r % 10), 400 * (r / 10), 400 * (r % 10) + 400,
                               400 * (r / 10) + 400);
        for (int b = 0; b < bodies; ++b) {
            const double x = 13 + 80 * (b % 50), y = 7 + 40 * (b / 50);
            physics::Entity* e = physics::addEntity(world, 1.0f, 0.5f);
            e->type = b % 7 == 0 ? "player" : "box";
            physics::addParticle(world, e, x - 5, y - 5);
            physics::addParticle(world, e, x + 5, y - 5);
            physics::addParticle(world, e, x, y + 10);
            e->centre = {x, y};
        }
        // One body in each of five regions seems to have just come in from the left: five regions post
        // their enter events in every pass.
        for (int r = 0; r < 5; ++r) {
            physics::Entity& e = world.entities[1 + 5 * r]; // body 5r sits in region r, near its left edge
            const double edge = 400.0 * r;
            for (physics::Particle* p : e.particles) p->oldp.x = p->p.x - (e.centre.x - edge) - 2;
        }
        script::Script& s = engine.script;
        for (int t = 1; t <= timers; ++t) script::CreateTimer(s, t);
        for (int v = 0; v < 10; ++v) script::NewVar(s, std::string("v").append(num(v)), num(v));
        for (int t = 0; t < triggers; ++t) addTrigger(t);
    }

    void addTrigger(int t) {
        script::Script& s = engine.script;
        script::NewTrigger(s);
        const std::string r = num(1 + t % regions), k = num(1 + t % timers);
        const std::string v = std::string("v").append(num(t % 10)),
                          w = std::string("v").append(num((t + 3) % 10));
        const std::string id = num(2 + (t * 37) % bodies);
        const std::string events[10] = {cmd("entityentersregion", {"Any", r}),
                                        cmd("entityleavesregion", {"box", r}),
                                        cmd("timer", {k, "100000"}),
                                        cmd("leveltime", {num(t + 100000)}),
                                        cmd("keyboardreleased", {std::string(1, char('a' + t % 26))}),
                                        cmd("entityentersregion", {id, r}),
                                        cmd("EntityLeavesRegion", {"any", r}),
                                        cmd("timer", {k, "0"}),
                                        "levelstart()",
                                        cmd("entityentersregion", {"player", r})};
        for (const std::string& e : events) script::AddEvent(s, e);
        const std::string conditions[10] = {
            cmd("varvalue", {v, "nothing"}),       cmd("varvalue", {w, num(t % 10)}),
            "collisiontype(box,player)",           "rectsoverlap(0,0,100,100,50,50,150,150)",
            cmd("entityhasbuff", {id, "fire"}),    cmd("entitydoesnthavebuff", {id, "fire"}),
            cmd("collision", {id, "2"}),           "varvalue(v1,1)",
            "rectsoverlap(0,0,10,10,20,20,30,30)", cmd("varvalue", {v, "var[v1]"})};
        for (const std::string& c : conditions) script::AddCondition(s, c);
        for (int a = 0; a < 30; ++a) {
            switch (a % 6) {
            case 0:
                script::AddAction(s,
                                  cmd("setvar", {std::string("c").append(num(a)),
                                                 std::string("var[").append(v).append("]-").append(num(a))}));
                break;
            case 1:
                script::AddAction(s, cmd("incvar", {std::string("n").append(num(t % 10)), num(a)}));
                break;
            case 2:
                script::AddAction(s, cmd("entitysinregion", {w, r, "all"}));
                break;
            case 3:
                script::AddAction(s, cmd("boost", {id, "2.5"}));
                break;
            case 4:
                script::AddAction(s, cmd("weatherbg", {num(a), "20", "30"}));
                break;
            default:
                script::AddAction(s, cmd("setvar", {v, num(t % 10)}));
                break;
            }
        }
    }

    testing_support::RecordingPlatform screen;
    Engine engine;
    StayingProgression progression;
};

void BM_TriggerPass(benchmark::State& state) {
    TriggerScene scene;
    script::TriggerPass(scene.engine, scene.progression); // the first events
    for (auto _ : state) {
        script::TriggerPass(scene.engine, scene.progression);
        benchmark::DoNotOptimize(scene.engine.script.pendingEvents.size());
    }
    state.counters["events"] = static_cast<double>(scene.engine.script.pendingEvents.size());
}
BENCHMARK(BM_TriggerPass)->Unit(benchmark::kMicrosecond);

void BM_TriggerPassPlain(benchmark::State& state) {
    TriggerScene scene;
    script::TriggerPassPlain(scene.engine, scene.progression);
    for (auto _ : state) {
        script::TriggerPassPlain(scene.engine, scene.progression);
        benchmark::DoNotOptimize(scene.engine.script.pendingEvents.size());
    }
}
BENCHMARK(BM_TriggerPassPlain)->Unit(benchmark::kMicrosecond);

} // namespace
