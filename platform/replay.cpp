// The replay text: a header of six lines, then one line per frame that changed, e.g. "12 k+205 m640,512".
#include "platform/replay.h"

#include <charconv>

namespace platform {

namespace {

// Turns sampled input into text and back, and plays it again frame by frame.
// ReplayRecorder::sampled compares each sample with the one before and keeps only the differences,
// which replayText writes as short words that start with a letter for the kind. parseReplay cuts
// the text into lines and words and checks the numbers, so that apply can use them as array
// indexes without testing them again. ReplayPlayer::next folds the changes of each frame into a
// state it keeps. Recorder and player both begin with a default RawInput, so the differences of
// frame 0 mean the same to both.
constexpr std::string_view magic = "softbound-replay";
// Bounds mouse coordinates and wheel steps read from text, on both sides of zero: 1000000 passes
// and 1000001 is refused.
constexpr int32_t coordinateLimit = 1'000'000;

// Cuts the next blank-separated word off the front of `text`.
std::string_view word(std::string_view& text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // Without a further blank, find gives npos and the word is all that is left. From "k+205
    // m640,512" this returns "k+205" and leaves " m640,512". An empty result means the line is
    // used up, which ends the word loops in parseReplay.
    const size_t end = text.find(' ');
    const std::string_view w = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    return w;
}

// Accepts the text only if all of it is one number that fits Int. from_chars stops at the first
// character it cannot use, so the test of `end` is what refuses "12x". In that case `value` has
// already been written, so callers must not use it after false.
template <typename Int> bool number(std::string_view text, Int& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Reads one word into `c` and sets just the fields its kind needs, so the caller passes a fresh
// InputChange to have the others at 0. After false, `c` may be half filled. The ranges tested here
// are what keeps the array indexes in apply within bounds.
bool change(std::string_view w, InputChange& c) {
    if (w.size() < 2) return false;
    const char kind = w[0];
    if (kind == 'k' || kind == 'b') {
        const bool down = w[1] == '+';
        if (!down && w[1] != '-') return false;
        // The sign after the letter is the direction and not part of the number: "k--5" reaches
        // number as "-5" and fails the range check below.
        if (!number(w.substr(2), c.a)) return false;
        if (kind == 'k') {
            if (c.a < 0 || c.a >= key::Count) return false;
            c.kind = down ? InputChange::Kind::KeyDown : InputChange::Kind::KeyUp;
        } else {
            if (c.a < 0 || c.a > 2) return false;
            c.kind = down ? InputChange::Kind::ButtonDown : InputChange::Kind::ButtonUp;
        }
        return true;
    }
    if (kind == 'm') {
        // For "m640,512" the comma is at 4, so x is the three characters from 1 and y is what
        // follows. The word starts with 'm', so the comma is at 1 or later and the length cannot
        // wrap below zero; "m,5" fails on its empty x.
        const size_t comma = w.find(',');
        if (comma == std::string_view::npos || !number(w.substr(1, comma - 1), c.a) ||
            !number(w.substr(comma + 1), c.b))
            return false;
        if (c.a < -coordinateLimit || c.a > coordinateLimit || c.b < -coordinateLimit ||
            c.b > coordinateLimit)
            return false;
        c.kind = InputChange::Kind::Mouse;
        return true;
    }
    if (kind == 'c') { // c0+ / c1- : a player's pad connected or removed
        if (w.size() != 3 || (w[1] != '0' && w[1] != '1') || (w[2] != '+' && w[2] != '-')) return false;
        c.b = w[1] - '0';
        c.kind = w[2] == '+' ? InputChange::Kind::PadConnect : InputChange::Kind::PadDisconnect;
        return true;
    }
    if (kind == 'p') { // p0+3 : pad button 3 of player 1's pad down
        // The length is tested first, so the fixed positions can be read. "p0+3" gives player
        // index 0 in b and button 3 in a.
        if (w.size() < 4 || (w[1] != '0' && w[1] != '1') || (w[2] != '+' && w[2] != '-')) return false;
        if (!number(w.substr(3), c.a) || c.a < 0 || c.a >= pad::ButtonCount) return false;
        c.b = w[1] - '0';
        c.kind = w[2] == '+' ? InputChange::Kind::PadButtonDown : InputChange::Kind::PadButtonUp;
        return true;
    }
    if (kind == 'a') { // a1.0=-32768 : axis 0 of player 2's pad
        // For "a1.0=-32768" the equals sign is at 4, so the axis is the one character from 3. The
        // first three characters are known by the time the axis is cut out, so the sign cannot
        // stand before 3.
        const size_t equals = w.find('=');
        if (w.size() < 5 || (w[1] != '0' && w[1] != '1') || w[2] != '.' || equals == std::string_view::npos)
            return false;
        if (!number(w.substr(3, equals - 3), c.a) || c.a < 0 || c.a >= pad::AxisCount) return false;
        // This is the range of int16_t, so the cast in apply loses nothing.
        if (!number(w.substr(equals + 1), c.c) || c.c < -32768 || c.c > 32767) return false;
        c.b = w[1] - '0';
        c.kind = InputChange::Kind::PadAxis;
        return true;
    }
    if (kind == 'w') {
        if (!number(w.substr(1), c.a) || c.a < -coordinateLimit || c.a > coordinateLimit) return false;
        c.kind = InputChange::Kind::Wheel;
        return true;
    }
    return false;
}

// Folds one change into `input` and leaves everything else as it was. The indexes are not tested
// here: they must come from change or from ReplayRecorder::sampled, which keep them in range.
void apply(const InputChange& c, RawInput& input) {
    switch (c.kind) {
    case InputChange::Kind::KeyDown:
    case InputChange::Kind::KeyUp:
        input.keys[static_cast<size_t>(c.a)] = c.kind == InputChange::Kind::KeyDown;
        break;
    case InputChange::Kind::ButtonDown:
    case InputChange::Kind::ButtonUp:
        input.buttons[static_cast<size_t>(c.a)] = c.kind == InputChange::Kind::ButtonDown;
        break;
    case InputChange::Kind::Mouse:
        input.mouseX = c.a;
        input.mouseY = c.b;
        break;
    case InputChange::Kind::Wheel:
        input.wheel = c.a;
        break;
    case InputChange::Kind::PadConnect:
    case InputChange::Kind::PadDisconnect:
        input.pads[static_cast<size_t>(c.b)].connected = c.kind == InputChange::Kind::PadConnect;
        break;
    case InputChange::Kind::PadButtonDown:
    case InputChange::Kind::PadButtonUp:
        input.pads[static_cast<size_t>(c.b)].buttons[static_cast<size_t>(c.a)] =
            c.kind == InputChange::Kind::PadButtonDown;
        break;
    case InputChange::Kind::PadAxis:
        input.pads[static_cast<size_t>(c.b)].axes[static_cast<size_t>(c.a)] = static_cast<int16_t>(c.c);
        break;
    }
}

// Appends texts and numbers in order. (Joining a literal and a string with + here trips a false
// overlap warning of GCC 12 in optimised builds.)
void appendPiece(std::string& text, std::string_view piece) {
    text += piece;
}
void appendPiece(std::string& text, int32_t number) {
    text += std::to_string(number);
}
void appendPiece(std::string& text, uint64_t number) {
    text += std::to_string(number);
}
// The fold over the comma operator runs from left to right, so the pieces land in the order of the
// arguments. The type of each piece picks its appendPiece overload.
template <typename... Pieces> void append(std::string& text, const Pieces&... pieces) {
    (appendPiece(text, pieces), ...);
}

} // namespace

// Reads line by line and stops at the first fault, with the line number in `error`; on success
// `error` is not touched. Header lines are known by their position alone, so a blank line among
// the first six is refused, while later ones are skipped.
std::optional<Replay> parseReplay(std::string_view text, std::string& error) {
    Replay replay;
    int line = 0;
    size_t changes = 0;
    // Captures by reference, so the message names the line being read at the time of the call.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view rest = text.substr(0, end);
        // Drops the newline along with the line. A last line without one empties the text, and a
        // newline at the very end does not produce an extra line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Lets text with CRLF line ends through; otherwise the '\r' would stick to the last word
        // and number would refuse it.
        if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
        ++line;
        const std::string_view first = word(rest);
        if (line == 1) {
            int version = 0;
            if (first != magic || !number(word(rest), version)) return fail("not a replay");
            if (version != replayVersion)
                return fail("replay version " + std::to_string(version) + " is not " +
                            std::to_string(replayVersion));
            continue;
        }
        if (line == 2) {
            if (first != "level") return fail("expected the level");
            while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
            if (rest.empty()) return fail("expected the level");
            // The level is the rest of the line rather than one word, so a path with blanks in it
            // stays whole.
            replay.level = std::string(rest);
            continue;
        }
        if (line == 3) {
            if (first != "seed" || !number(word(rest), replay.seed)) return fail("expected the seed");
            continue;
        }
        if (line == 4) {
            if (first != "screen" || !number(word(rest), replay.width) ||
                !number(word(rest), replay.height) || replay.width < 1 || replay.height < 1 ||
                replay.width > 16384 || replay.height > 16384)
                return fail("expected the screen size");
            continue;
        }
        if (line == 5) {
            if (first != "keys") return fail("expected the key bindings");
            for (std::string_view w = word(rest); !w.empty(); w = word(rest)) {
                int32_t code = 0;
                // The size is tested before the push, so 64 codes are accepted and the 65th is
                // refused. A bare "keys" line gives an empty list.
                if (!number(w, code) || code < 0 || code >= key::Count || replay.keys.size() >= 64)
                    return fail("not a key code: " + std::string(w.substr(0, 40)));
                replay.keys.push_back(code);
            }
            continue;
        }
        if (line == 6) {
            if (first != "frames" || !number(word(rest), replay.frames) || replay.frames < 0 ||
                replay.frames > maxReplayFrames)
                return fail("expected the number of frames");
            continue;
        }
        if (first.empty() && rest.empty()) continue; // a blank line
        ReplayFrame frame;
        if (!number(first, frame.frame) || frame.frame < 0 || frame.frame >= replay.frames)
            return fail("a frame number from 0 to " + std::to_string(replay.frames - 1));
        // Equal numbers are refused too. ReplayPlayer::next takes one entry per frame, so a second
        // entry for the same frame would never match and would hold up all that follow it.
        if (!replay.changes.empty() && frame.frame <= replay.changes.back().frame)
            return fail("frames out of order");
        for (std::string_view w = word(rest); !w.empty(); w = word(rest)) {
            InputChange c;
            if (!change(w, c)) return fail("not a change: " + std::string(w.substr(0, 40)));
            // Counts over the whole text and not per frame, so many short lines cannot get around
            // the limit.
            if (++changes > maxReplayChanges) return fail("too many changes");
            frame.changes.push_back(c);
        }
        replay.changes.push_back(std::move(frame));
    }
    if (line < 6) return fail("the header is incomplete");
    return replay;
}

// Writes the lines in the order parseReplay expects and checks no ranges itself. A new kind of
// change needs a case here, a letter in change and a case in apply, or recorded sessions will not
// play back.
std::string replayText(const Replay& replay) {
    std::string text;
    append(text, magic, " ", replayVersion, "\n");
    append(text, "level ", replay.level, "\n");
    append(text, "seed ", replay.seed, "\n");
    append(text, "screen ", replay.width, " ", replay.height, "\n");
    text += "keys";
    // Each code brings its own leading blank, and the line is ended by the newline in front of
    // "frames".
    for (int32_t code : replay.keys) append(text, " ", code);
    append(text, "\nframes ", replay.frames, "\n");
    for (const ReplayFrame& frame : replay.changes) {
        append(text, frame.frame);
        for (const InputChange& c : frame.changes) {
            switch (c.kind) {
            case InputChange::Kind::KeyDown:
                append(text, " k+", c.a);
                break;
            case InputChange::Kind::KeyUp:
                append(text, " k-", c.a);
                break;
            case InputChange::Kind::ButtonDown:
                append(text, " b+", c.a);
                break;
            case InputChange::Kind::ButtonUp:
                append(text, " b-", c.a);
                break;
            case InputChange::Kind::Mouse:
                append(text, " m", c.a, ",", c.b);
                break;
            case InputChange::Kind::Wheel:
                append(text, " w", c.a);
                break;
            case InputChange::Kind::PadConnect:
                append(text, " c", c.b, "+");
                break;
            case InputChange::Kind::PadDisconnect:
                append(text, " c", c.b, "-");
                break;
            case InputChange::Kind::PadButtonDown:
                // The player is written before the button although it is stored in b: a = 3 and b
                // = 0 become "p0+3".
                append(text, " p", c.b, "+", c.a);
                break;
            case InputChange::Kind::PadButtonUp:
                append(text, " p", c.b, "-", c.a);
                break;
            case InputChange::Kind::PadAxis:
                append(text, " a", c.b, ".", c.a, "=", c.c);
                break;
            }
        }
        text += "\n";
    }
    return text;
}

// Stores what differs from the previous sample under the current frame count, which serves as this
// sample's index. A key 205 that goes down in frame 12 and up in frame 15 gives "12 k+205" and "15
// k-205", with nothing for the frames it is held.
void ReplayRecorder::sampled(const RawInput& input) {
    ReplayFrame frame{replay_.frames, {}};
    for (int code = 0; code < key::Count; ++code)
        if (input.keys[code] != last_.keys[code])
            frame.changes.push_back(
                {input.keys[code] ? InputChange::Kind::KeyDown : InputChange::Kind::KeyUp, code, 0});
    for (int button = 0; button < 3; ++button)
        if (input.buttons[button] != last_.buttons[button])
            frame.changes.push_back(
                {input.buttons[button] ? InputChange::Kind::ButtonDown : InputChange::Kind::ButtonUp, button,
                 0});
    // Frame 0 records the mouse even when it has not moved from the default position, so the text
    // states where it starts.
    if (input.mouseX != last_.mouseX || input.mouseY != last_.mouseY || replay_.frames == 0)
        frame.changes.push_back({InputChange::Kind::Mouse, input.mouseX, input.mouseY});
    for (int player = 0; player < pad::Players; ++player) {
        const PadState &now = input.pads[static_cast<size_t>(player)],
                       &was = last_.pads[static_cast<size_t>(player)];
        if (now.connected != was.connected)
            frame.changes.push_back(
                {now.connected ? InputChange::Kind::PadConnect : InputChange::Kind::PadDisconnect, 0, player,
                 0});
        for (int b = 0; b < pad::ButtonCount; ++b)
            if (now.buttons[static_cast<size_t>(b)] != was.buttons[static_cast<size_t>(b)])
                frame.changes.push_back({now.buttons[static_cast<size_t>(b)]
                                             ? InputChange::Kind::PadButtonDown
                                             : InputChange::Kind::PadButtonUp,
                                         b, player, 0});
        for (int axis = 0; axis < pad::AxisCount; ++axis)
            if (now.axes[static_cast<size_t>(axis)] != was.axes[static_cast<size_t>(axis)])
                frame.changes.push_back(
                    {InputChange::Kind::PadAxis, axis, player, now.axes[static_cast<size_t>(axis)]});
    }
    // The wheel counts steps of one frame; it is written for every frame in which it turned.
    if (input.wheel != 0) frame.changes.push_back({InputChange::Kind::Wheel, input.wheel, 0});
    // A frame without changes gets no entry but is still counted below, so playback keeps its full
    // length and timing.
    if (!frame.changes.empty()) replay_.changes.push_back(std::move(frame));
    last_ = input;
    ++replay_.frames;
}

// Returns false and leaves `input` alone once the frames are used up. The player refers to the
// caller's Replay, which must outlive it and stay unchanged while it plays.
bool ReplayPlayer::next(RawInput& input) {
    if (frame_ >= replay_.frames) return false;
    // Keys, buttons and the mouse position last until they change, but wheel steps belong to one
    // frame. Without this reset a turn in frame 12 would be repeated in frame 13.
    state_.wheel = 0;
    // Entries ascend by frame, so one cursor is enough: it waits at the next entry until its frame
    // comes up.
    if (cursor_ < replay_.changes.size() && replay_.changes[cursor_].frame == frame_) {
        for (const InputChange& c : replay_.changes[cursor_].changes) apply(c, state_);
        ++cursor_;
    }
    input = state_;
    ++frame_;
    return true;
}

} // namespace platform
