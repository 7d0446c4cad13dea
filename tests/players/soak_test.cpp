// Random input on every shipped level: whatever the players press, every position stays finite.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "tests/support/game_run.h"
#include "tests/support/player_scene.h"

namespace {

namespace key = platform::key;

// Every key a player can press during play, the global ones included.
const std::vector<int> playKeys = {
    key::Up,         key::Down, key::Left,       key::Right,       key::RightControl,
    key::RightShift, key::W,    key::S,          key::A,           key::D,
    key::Q,          key::E,    key::Digit1,     key::Digit2,      key::L,
    key::P,          key::C,    key::KeypadPlus, key::KeypadMinus, key::Return,
    key::Space};

bool finite(core::Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

TEST(PlaySoak, TenThousandFramesOfRandomInputOnEveryShippedLevelStayFinite) {
    testing_support::ScratchFolder folder;
    testing_support::copyShippedFiles(folder);
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "levels")) {
        if (entry.path().extension() != ".lvl") continue;
        ++levels;
        const std::string path = "levels\\" + entry.path().filename().string();
        SCOPED_TRACE(path);
        testing_support::LevelRun run;
        ASSERT_TRUE(run.load(path));
        platform::HeadlessPlatform& machine = run.machine;
        Engine& engine = run.engine;

        core::Random dice;
        dice.seed(static_cast<uint64_t>(levels));
        for (int frame = 0; frame < 10000; ++frame) {
            // Each key changes state now and then, so presses last a few frames to a few seconds.
            platform::ScriptedFrame& input = machine.script(machine.sampledFrames());
            for (int code : playKeys) {
                if (dice.next(30) != 0) continue;
                // Restarting and saving are tried, but rarely.
                if ((code == key::Return || code == key::Space) && dice.next(20) != 0) continue;
                if (machine.keyHeld(code))
                    input.up(code);
                else
                    input.down(code);
            }
            try {
                run.frame();
            } catch (const platform::ExitRequested&) {
                FAIL() << "a restart ended the program at frame " << frame;
            }

            if (frame % 500 != 499) continue;
            for (int32_t i = 1; i <= engine.world.particleCount; ++i) {
                const physics::Particle& q = engine.world.particles[i];
                ASSERT_TRUE(finite(q.p) && finite(q.oldp)) << "particle " << q.id << " at frame " << frame;
            }
        }
    }
    EXPECT_GT(levels, 0);
}

} // namespace
