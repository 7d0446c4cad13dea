// Replays: the input of a play session (its level, its seed, its screen, and every sampled frame of keys
// and mouse), kept as text that records only what changed from one frame to the next.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace platform {

/// The version written in the first line; a file of another version is refused.
inline constexpr int replayVersion = 1;
/// The most frames and changes one replay may hold (a few days of play), whatever a file claims.
inline constexpr int32_t maxReplayFrames = 20'000'000;
inline constexpr size_t maxReplayChanges = 50'000'000;
/// The largest replay file read.
inline constexpr size_t maxReplayBytes = size_t{512} << 20;

/// One change of the input from the previous frame.
struct InputChange {
    enum class Kind : uint8_t {
        KeyDown,
        KeyUp,
        ButtonDown,
        ButtonUp,
        Mouse,
        Wheel,
        PadConnect,
        PadDisconnect,
        PadButtonDown,
        PadButtonUp,
        PadAxis
    };
    Kind kind = Kind::KeyDown;
    int32_t a = 0; // key code, button, mouse x, wheel steps, pad button or pad axis
    int32_t b = 0; // mouse y; the pad's player for pad changes
    int32_t c = 0; // a pad axis's value
    bool operator==(const InputChange&) const = default;
};

/// The changes of one frame, counted from 0 (the first sample of the session).
struct ReplayFrame {
    int32_t frame = 0;
    std::vector<InputChange> changes;
};

/// A recorded session. The header pins everything besides the input that reaches the world.
struct Replay {
    std::string level;                   // the level the session started with, in the game's path form
    uint64_t seed = 0;                   // the seed of the game's random generator
    int32_t width = 1280, height = 1024; // the screen the session was played on
    std::vector<int32_t> keys;           // the key codes of the game's bindings, in their fixed order
    int32_t frames = 0;                  // frames sampled in all
    std::vector<ReplayFrame> changes;    // in ascending frame order, only frames that changed something
};

/// Reads a replay's text; nullopt with `error` set ("line 4: ...") when it is not a replay of this version.
std::optional<Replay> parseReplay(std::string_view text, std::string& error);

/// The text of a replay (the exact form parseReplay reads).
std::string replayText(const Replay& replay);

/// Builds a replay from the samples handed to it, frame by frame.
class ReplayRecorder {
  public:
    explicit ReplayRecorder(Replay header) : replay_(std::move(header)) {}
    /// Records one sample.
    void sampled(const RawInput& input);
    const Replay& replay() const { return replay_; }

  private:
    Replay replay_;
    RawInput last_{};
};

/// Hands out the input of a replay frame by frame.
class ReplayPlayer {
  public:
    explicit ReplayPlayer(const Replay& replay) : replay_(replay) {}
    /// The input of the next frame; false once every recorded frame was handed out.
    bool next(RawInput& input);
    /// Frames handed out so far.
    int32_t frame() const { return frame_; }

  private:
    const Replay& replay_;
    RawInput state_{};
    int32_t frame_ = 0;
    size_t cursor_ = 0;
};

} // namespace platform
