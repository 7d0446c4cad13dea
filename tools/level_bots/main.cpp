// Plays a campaign level with its bot on the headless machine and records the session as the level's
// replay: the proof that the level can be finished.
//
//   level_bots world_N REPLAY_FILE [--frames N]
//
// Run it in the run folder. The replay is written only when the bot finished the level (the level started
// the next world); the exit code is 0 then and 1 when not.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/app.h"
#include "platform/files.h"
#include "platform/null/null_platform.h"
#include "platform/replay.h"
#include "tools/level_bots/campaign_bots.h"

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--frames")) {
        std::fprintf(stderr, "usage: level_bots world_N REPLAY_FILE [--frames N]\n");
        return 2;
    }
    const std::string name = argv[1];
    const int world = name.rfind("world_", 0) == 0 ? std::atoi(name.c_str() + 6) : 0;
    std::unique_ptr<bots::Bot> bot = bots::makeEarlyBot(world);
    if (!bot) bot = bots::makeLateBot(world);
    if (!bot) {
        std::fprintf(stderr, "no bot plays %s\n", name.c_str());
        return 2;
    }
    const int frames = argc == 5 ? std::atoi(argv[4]) : 20000;

    platform::NullPlatform machine;
    game::App app(machine, 1);
    app.startWith("levels\\" + name + ".lvl");
    app.recordTo(argv[2]); // the recorder; the file is written below, and only on success
    platform::RawInput keys{};
    int frame = 0;
    machine.setInputFeed([&](platform::RawInput& input) {
        bots::Controls controls(app.engine(), keys);
        bot->act(app.engine(), frame, controls);
        input = keys;
        return true;
    });
    app.start();
    if (app.inMenu()) {
        std::fprintf(stderr, "%s did not start\n", name.c_str());
        return 1;
    }
    const int32_t loadsBefore = app.progression().loads();
    for (; frame < frames; ++frame) {
        app.frame();
        if (app.progression().loads() != loadsBefore || app.inMenu()) break;
    }
    const std::string outcome =
        app.progression().loads() != loadsBefore ? app.progression().lastLoad() : "none";
    std::printf("%s: %s after %d frames\n", name.c_str(), outcome.c_str(), frame + 1);
    if (outcome != "startnextworld") return 1;
    if (!platform::writeFileAtomically(argv[2], platform::replayText(app.recorder()->replay()))) {
        std::fprintf(stderr, "could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
