// Plays a level headless at full speed, from a replay, from generated input or with no input, and says
// how it ended: the frames played, the level change that ended it, the world's hash, and any NaN seen.
//
//   level_runner --replay FILE [--expect next|load|restart|none]
//   level_runner --level PATH [--random-input SEED] [--frames N] [--expect ...]
//   level_runner --level PATH --random-input SEED --frames N --keep-going
//
// With --keep-going a level change does not end the run: the game goes on in the level it loaded (a soak
// plays every frame asked for), and the number of level changes is printed.
// Run it in the run folder. Exit code 0 when the expected outcome was reached (or, without --expect,
// when no NaN was seen), 1 when not, 2 for a bad command line or an unreadable replay.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/world_hash.h"
#include "game/app.h"
#include "platform/files.h"
#include "platform/null/null_platform.h"
#include "platform/replay.h"

namespace {

struct Options {
    std::string replay, level, expect;
    std::optional<uint64_t> randomSeed;
    std::optional<int64_t> frames;
    bool keepGoing = false;
};

const char* usage =
    "usage: level_runner --replay FILE [--frames N] [--expect next|load|restart|none]\n"
    "       level_runner --level PATH [--random-input SEED] [--frames N] [--expect ...] [--keep-going]\n";

// A whole decimal number, nothing else; false for anything that is not one.
template <typename Int> bool wholeNumber(const std::string& text, Int& value) {
    if (text.empty() || text.size() > 19) return false;
    Int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = static_cast<Int>(v * 10 + (c - '0'));
    }
    value = v;
    return true;
}

std::optional<Options> parse(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--keep-going") {
            o.keepGoing = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        const std::string value = argv[++i];
        if (arg == "--replay") {
            o.replay = value;
        } else if (arg == "--level") {
            o.level = value;
        } else if (arg == "--expect") {
            if (value != "next" && value != "load" && value != "restart" && value != "none") {
                error = "--expect takes next, load, restart or none";
                return std::nullopt;
            }
            o.expect = value;
        } else if (arg == "--random-input") {
            uint64_t seed = 0;
            if (!wholeNumber(value, seed)) {
                error = "--random-input takes a whole number";
                return std::nullopt;
            }
            o.randomSeed = seed;
        } else if (arg == "--frames") {
            int64_t frames = 0;
            if (!wholeNumber(value, frames) || frames < 1 || frames > 100'000'000) {
                error = "--frames takes a whole number from 1 to 100000000";
                return std::nullopt;
            }
            o.frames = frames;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    if (o.replay.empty() == o.level.empty()) {
        error = "give either --replay or --level";
        return std::nullopt;
    }
    if (o.keepGoing && !o.expect.empty()) {
        error = "--keep-going plays on through level changes, so it takes no --expect";
        return std::nullopt;
    }
    if (!o.replay.empty() && o.randomSeed) {
        error = "--random-input goes with --level";
        return std::nullopt;
    }
    return o;
}

// The outcome names of the level changes.
std::string outcomeOf(const std::string& load) {
    if (load == "startnextworld") return "next";
    if (load == "loadworld") return "load";
    if (load == "restartlevel") return "restart";
    return "none";
}

bool worldIsFinite(const physics::World& world) {
    for (int32_t i = 1; i <= world.particleCount; ++i) {
        const physics::Particle& q = world.particles[i];
        if (!std::isfinite(q.p.x) || !std::isfinite(q.p.y) || !std::isfinite(q.oldp.x) ||
            !std::isfinite(q.oldp.y))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<Options> options = parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), usage);
        return 2;
    }
    std::optional<platform::Replay> replay;
    if (!options->replay.empty()) {
        std::string text;
        error = "cannot be read";
        if (platform::readWholeFile(options->replay, platform::maxReplayBytes, text))
            replay = platform::parseReplay(text, error);
        if (!replay) {
            std::fprintf(stderr, "%s: %s\n", options->replay.c_str(), error.c_str());
            return 2;
        }
    }

    platform::NullPlatform machine;
    const uint64_t seed = options->randomSeed.value_or(1);
    game::App app(machine, seed);
    int64_t frames = options->frames.value_or(replay ? replay->frames : 3600);
    if (replay) {
        app.replay(*replay);
    } else {
        app.startWith(options->level);
    }

    // Generated input: each of the players' bound keys changes state now and then.
    core::Random dice;
    dice.seed(seed);
    platform::RawInput generated{};
    if (options->randomSeed) {
        machine.setInputFeed([&](platform::RawInput& input) {
            for (const char* name : players::bindingNames) {
                const int code = app.engine().bindings.code(name);
                if (code > 0 && code < platform::key::Count && dice.next(30) == 0)
                    generated.keys[static_cast<size_t>(code)] = !generated.keys[static_cast<size_t>(code)];
            }
            input = generated;
            return true;
        });
    }

    std::string outcome = "none", ended = "frames";
    int32_t loadsAtStart = 0;
    int64_t played = 0, nanFrame = -1;
    const auto begun = std::chrono::steady_clock::now();
    try {
        app.start();
        if (app.inMenu()) {
            ended = "the level did not start";
        } else {
            const int32_t loadsBefore = app.progression().loads();
            loadsAtStart = loadsBefore;
            for (; played < frames; ++played) {
                app.frame();
                if (nanFrame < 0 && !worldIsFinite(app.engine().world)) nanFrame = played;
                if (app.progression().loads() != loadsBefore && !options->keepGoing) {
                    outcome = outcomeOf(app.progression().lastLoad());
                    ended = "level change";
                    ++played;
                    break;
                }
                if (app.inMenu()) {
                    ended = "back to the menu";
                    ++played;
                    break;
                }
            }
        }
    } catch (const platform::ExitRequested& exit) {
        ended = "the program ended with code " + std::to_string(exit.code);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();

    std::printf("level: %s\n", replay ? replay->level.c_str() : options->level.c_str());
    std::printf("frames: %lld\n", static_cast<long long>(played));
    std::printf("ended: %s\n", ended.c_str());
    std::printf("outcome: %s\n", outcome.c_str());
    std::printf("hash: %016llx\n", static_cast<unsigned long long>(physics::worldHash(app.engine().world)));
    if (options->keepGoing) std::printf("level changes: %d\n", app.progression().loads() - loadsAtStart);
    std::printf("nan: %s\n", nanFrame < 0 ? "none" : ("at frame " + std::to_string(nanFrame)).c_str());
    std::printf("speed: %.0f frames/s (%.1fx real time)\n", seconds > 0 ? played / seconds : 0.0,
                seconds > 0 ? played / seconds / 60.0 : 0.0);
    for (const std::string& message : machine.messages()) std::printf("message box: %s\n", message.c_str());

    if (nanFrame >= 0) return 1;
    if (!options->expect.empty() && outcome != options->expect) return 1;
    return 0;
}
