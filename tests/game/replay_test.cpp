// Replays: their text, and a recorded session that plays back to the same world at every frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/physics/world_hash.h"
#include "game/app.h"
#include "platform/headless/headless_platform.h"
#include "platform/null/null_platform.h"
#include "platform/replay.h"
#include "tests/support/game_run.h"

namespace {

namespace key = platform::key;

// Takes one replay through replayText and parseReplay and compares the fields, then feeds the
// parser broken texts and compares its errors word for word. Changing a message or the way
// parseReplay counts lines means changing the table below too.
TEST(ReplayText, RoundTripsAndRefusesWhatIsNotAReplay) {
    platform::Replay replay;
    replay.level = "levels\\my level.lvl";
    // The largest unsigned 64-bit value: a seed read through a signed or floating-point number
    // would not come back the same.
    replay.seed = 18446744073709551615ull;
    replay.width = 800;
    replay.height = 600;
    replay.keys = {200, 208, 0, 17};
    replay.frames = 40;
    // The frame numbers run up to 39, the last one that 40 frames allow. The negative mouse, wheel
    // and stick values check that signs survive the text; -32768 is the lowest 16-bit number.
    replay.changes = {{0, {{platform::InputChange::Kind::Mouse, 10, -3}}},
                      {7,
                       {{platform::InputChange::Kind::KeyDown, 205, 0},
                        {platform::InputChange::Kind::ButtonDown, 1, 0},
                        {platform::InputChange::Kind::Wheel, -2, 0}}},
                      {20,
                       {{platform::InputChange::Kind::PadConnect, 0, 1, 0},
                        {platform::InputChange::Kind::PadButtonDown, 6, 1, 0},
                        {platform::InputChange::Kind::PadAxis, 1, 0, -32768}}},
                      {39,
                       {{platform::InputChange::Kind::KeyUp, 205, 0},
                        {platform::InputChange::Kind::PadDisconnect, 0, 1, 0}}}};
    std::string error;
    const std::optional<platform::Replay> back = platform::parseReplay(platform::replayText(replay), error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->level, replay.level);
    EXPECT_EQ(back->seed, replay.seed);
    EXPECT_EQ(back->keys, replay.keys);
    EXPECT_EQ(back->frames, 40);
    // Fatal on a mismatch, because the loop below indexes four entries of the parsed list.
    ASSERT_EQ(back->changes.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(back->changes[i].changes, replay.changes[i].changes);

    const std::string header =
        "softbound-replay 1\nlevel levels\\a.lvl\nseed 1\nscreen 640 480\nkeys 200 208\nframes 10\n";
    // Each text is good up to the line its error names, so a case meets one check at a time. The
    // value 40000 for an axis, for instance, is above the 16-bit maximum of 32767.
    const struct {
        std::string text;
        const char* error;
    } bad[] = {
        {"", "line 0: the header is incomplete"},
        {"softbound-replay 2\n", "line 1: replay version 2 is not 1"},
        {"hello\n", "line 1: not a replay"},
        {"softbound-replay 1\nlevel\n", "line 2: expected the level"},
        {"softbound-replay 1\nlevel a\nseed -1\n", "line 3: expected the seed"},
        {"softbound-replay 1\nlevel a\nseed 1\nscreen 0 480\n", "line 4: expected the screen size"},
        {"softbound-replay 1\nlevel a\nseed 1\nscreen 640 480\nkeys 999\n", "line 5: not a key code: 999"},
        {"softbound-replay 1\nlevel a\nseed 1\nscreen 640 480\nkeys\nframes 99999999999\n",
         "line 6: expected the number of frames"},
        {header + "10 k+1\n", "line 7: a frame number from 0 to 9"},
        {header + "3 k+1\n2 k-1\n", "line 8: frames out of order"},
        {header + "3 k+256\n", "line 7: not a change: k+256"},
        {header + "3 b+3\n", "line 7: not a change: b+3"},
        {header + "3 m1,\n", "line 7: not a change: m1,"},
        {header + "3 x\n", "line 7: not a change: x"},
        {header + "3 p2+0\n", "line 7: not a change: p2+0"},
        {header + "3 a0.6=1\n", "line 7: not a change: a0.6=1"},
        {header + "3 a0.1=40000\n", "line 7: not a change: a0.1=40000"},
        {header + "3 c0\n", "line 7: not a change: c0"},
    };
    for (const auto& c : bad) {
        // The cases share one error string, so each refusal has to replace the message left by the
        // case before.
        EXPECT_FALSE(platform::parseReplay(c.text, error).has_value()) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// A run folder with the shipped levels and default files.
struct RunFolder {
    // The body runs once the folder member is built, although that member is declared below.
    RunFolder() { testing_support::copyShippedFiles(folder); }
    testing_support::ScratchFolder folder;
};

// Plays a replay on the null platform and returns the world's hash after every frame.
std::vector<uint64_t> playBack(const platform::Replay& replay) {
    // Declared before app so that it is destroyed after it, since app works on this machine until
    // its own end.
    platform::NullPlatform machine;
    game::App app(machine, 999); // the replay's seed replaces this one
    app.replay(replay);
    app.start();
    std::vector<uint64_t> hashes;
    // Entry i is the world after frame i. Comparing the whole list also catches a run that drifts
    // apart and later returns to the same state.
    for (int32_t i = 0; i < replay.frames; ++i) {
        app.frame();
        hashes.push_back(physics::worldHash(app.engine().world));
    }
    return hashes;
}

TEST(Replay, ARecordedSessionPlaysBackToTheSameWorldAtEveryFrame) {
    RunFolder run;
    // Record: both players roll, jump, grab and shock through scripted keys on the headless machine, whose
    // own bindings come from keys.ini.
    platform::HeadlessPlatform machine;
    // The hashes and the replay stand outside the block below, so they outlast the recording App,
    // which is gone before any playback starts.
    std::vector<uint64_t> recorded;
    platform::Replay replay;
    {
        game::App app(machine, 4242);
        app.startWith("levels\\new.lvl");
        app.recordTo("session.replay");
        // Each row is the frame of the press, the key and how many frames it is held: {10, D, 50}
        // goes down at frame 10 and up at 60. The rows overlap on purpose of the loop, which
        // scripts both ends at once, and the last release, at 140, falls well inside the 200
        // frames.
        const int plan[][3] = {{0, key::Right, 60},       {10, key::D, 50}, {40, key::Up, 3},
                               {55, key::RightShift, 30}, {70, key::Q, 10}, {90, key::Down, 20},
                               {100, key::Left, 40},      {120, key::W, 2}};
        for (const auto& [at, code, length] : plan) {
            machine.script(at).down(code);
            machine.script(at + length).up(code);
        }
        machine.script(30).mouse(400, 300);
        machine.script(130).padAxis(0, platform::pad::LeftX, 30000);
        machine.script(150).padDown(1, platform::pad::A);
        machine.script(152).padUp(1, platform::pad::A);
        machine.script(170).padAxis(0, platform::pad::LeftX, 0);
        // The script and the recording are both set before the start, so the session is covered
        // from its first frame.
        app.start();
        for (int i = 0; i < 200; ++i) {
            app.frame();
            recorded.push_back(physics::worldHash(app.engine().world));
        }
        ASSERT_NE(app.recorder(), nullptr);
        replay = app.recorder()->replay();
    }
    EXPECT_EQ(replay.seed, 4242u);
    EXPECT_EQ(replay.level, "levels\\new.lvl");
    // One recorded frame for each call of frame() above; start() adds none.
    EXPECT_EQ(replay.frames, 200);
    // Only the changes are kept: eight keys down and up, the mouse, two pads plugged in, a button down and
    // up, and a stick moved twice.
    size_t changes = 0;
    // Changes of the same frame share one entry, so the sizes are summed instead of counting
    // entries: Right (0 + 60) and D (10 + 50) both come up at frame 60.
    for (const platform::ReplayFrame& frame : replay.changes) changes += frame.changes.size();
    EXPECT_EQ(changes, 24u);

    // Through its text, twice, on another machine kind: the same world at every frame.
    std::string error;
    const std::optional<platform::Replay> read = platform::parseReplay(platform::replayText(replay), error);
    ASSERT_TRUE(read.has_value()) << error;
    // Played twice, each time with a new App and machine, to show that nothing left over from one
    // run alters the next.
    EXPECT_EQ(playBack(*read), recorded);
    EXPECT_EQ(playBack(*read), recorded);
    // Guards the comparisons above: a session in which the world never changed would match itself
    // too easily.
    EXPECT_NE(recorded.front(), recorded.back());
}

TEST(Replay, EndingTheProgramWritesTheRecording) {
    RunFolder run;
    platform::HeadlessPlatform machine;
    game::App app(machine, 77);
    app.startWith("levels\\new.lvl");
    app.recordTo("out.replay");
    machine.tap(key::Escape, 2); // back to the menu
    machine.tap(key::Escape, 5); // and out
    // The second Escape ends the program by an exception thrown out of this loop, which has frames
    // to spare. The app object is still alive when the file is read below, so the recording must
    // be on disk by then and cannot wait for the destructor.
    EXPECT_THROW(
        {
            app.start();
            for (int i = 0; i < 10; ++i) app.frame();
        },
        platform::ExitRequested);
    std::string error;
    const std::optional<platform::Replay> written =
        platform::parseReplay(run.folder.read("out.replay"), error);
    ASSERT_TRUE(written.has_value()) << error;
    EXPECT_EQ(written->seed, 77u);
    // The second Escape is tapped at frame 5, and the frame that ends the program is counted too:
    // 0 to 5 makes six.
    EXPECT_EQ(written->frames, 6);
}

} // namespace
