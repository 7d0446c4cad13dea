// The recording platform: every drawing call kept in order, nothing drawn.
#include "tests/support/recording_platform.h"

namespace testing_support {

using Kind = DrawCall::Kind;

// Drawing methods call this first and return at once when it gives true. When it gives false
// nothing has been counted yet, because record() does that, so a call is counted once either way.
bool RecordingPlatform::countOnly() {
    if (recording) return false;
    ++callCount;
    return true;
}

void RecordingPlatform::record(DrawCall call) {
    // callCount also includes calls made while recording was off, so it can be larger than
    // calls.size().
    ++callCount;
    calls.push_back(std::move(call));
}

// The result holds copies, so it stays usable after clear() or further drawing.
std::vector<DrawCall> RecordingPlatform::callsOf(DrawCall::Kind kind) const {
    std::vector<DrawCall> found;
    for (const DrawCall& call : calls)
        if (call.kind == kind) found.push_back(call);
    return found;
}

std::vector<DrawCall> RecordingPlatform::imagesOf(int slot) const {
    std::vector<DrawCall> found;
    for (const DrawCall& call : calls)
        if (call.kind == Kind::Image && call.slot == slot) found.push_back(call);
    return found;
}

std::vector<std::vector<platform::Point>> RecordingPlatform::quadsOf(int slot) const {
    std::vector<std::vector<platform::Point>> quads;
    // Points into calls, which does not change during the loop, so the pointer stays valid.
    const DrawCall* transform = nullptr;
    for (const DrawCall& call : calls) {
        // Calls without a slot, such as Blend or Text, carry slot 0 and pass this test for slot 0,
        // but the checks of the kind below ignore them.
        if (call.slot != slot) continue;
        if (call.kind == Kind::Transform) transform = &call;
        // A zoom or rotation replaces the corners, so images drawn after it give no quad until the
        // next Transform.
        if (call.kind == Kind::Zoom || call.kind == Kind::Rotate) transform = nullptr;
        // The corners stay in force after a draw: one Transform followed by two Image calls gives
        // two equal quads.
        if (call.kind == Kind::Image && transform)
            quads.push_back(
                {transform->corners[0], transform->corners[1], transform->corners[2], transform->corners[3]});
    }
    return quads;
}

void RecordingPlatform::clearScreen(platform::Colour colour) {
    if (countOnly()) return;
    DrawCall call;
    call.kind = Kind::Clear;
    call.colour = colour;
    record(call);
}

bool RecordingPlatform::createImage(int slot, int width, int height) {
    // Only the size is kept, for imageWidth() and imageHeight(). This is not a drawing call, so it
    // is neither counted nor recorded.
    sizes_[slot] = {width, height};
    return true;
}

bool RecordingPlatform::grabScreen(int slot, int, int, int width, int height) {
    // The slot takes the size of the grabbed area, replacing any earlier one. The position is
    // ignored, as there are no pixels to copy.
    sizes_[slot] = {width, height};
    return true;
}

int RecordingPlatform::imageWidth(int slot) const {
    // find() leaves the map unchanged, so asking for an unknown or freed slot gives 0 and does not
    // create an entry.
    const auto found = sizes_.find(slot);
    return found == sizes_.end() ? 0 : found->second.first;
}

int RecordingPlatform::imageHeight(int slot) const {
    const auto found = sizes_.find(slot);
    return found == sizes_.end() ? 0 : found->second.second;
}

void RecordingPlatform::zoomImage(int slot, float width, float height) {
    if (countOnly()) return;
    DrawCall call;
    call.kind = Kind::Zoom;
    call.slot = slot;
    call.x = width;
    call.y = height;
    record(call);
}

void RecordingPlatform::rotateImage(int slot, float degrees) {
    if (countOnly()) return;
    DrawCall call;
    call.kind = Kind::Rotate;
    call.slot = slot;
    call.x = degrees;
    record(call);
}

void RecordingPlatform::transformImage(int slot, platform::Point c1, platform::Point c2, platform::Point c3,
                                       platform::Point c4) {
    if (countOnly()) return;
    DrawCall call;
    call.kind = Kind::Transform;
    call.slot = slot;
    call.corners[0] = c1;
    call.corners[1] = c2;
    call.corners[2] = c3;
    call.corners[3] = c4;
    record(call);
}

// Unlike the draw mode, the blend is not copied into later calls. To learn which blend an image
// was drawn with, look back in calls for the last Blend entry.
void RecordingPlatform::setBlend(platform::Blend blend) {
    if (countOnly()) return;
    DrawCall call;
    call.kind = Kind::Blend;
    call.blend = blend;
    record(call);
}

void RecordingPlatform::drawImage(int slot, float x, float y, int alpha) {
    if (countOnly()) return;
    DrawCall call;
    call.kind = Kind::Image;
    // Size, rotation and corners are not stored here. They are in the earlier calls for the same
    // slot, which quadsOf() matches up for corners.
    call.slot = slot;
    call.x = x;
    call.y = y;
    call.alpha = alpha;
    record(call);
}

void RecordingPlatform::setDrawMode(platform::DrawMode mode) {
    // Set before the countOnly() test, so that drawMode() and later recorded texts and boxes are
    // right even if the mode changed while recording was off.
    mode_ = mode;
    if (countOnly()) return;
    DrawCall call;
    call.kind = Kind::DrawMode;
    call.mode = mode;
    record(call);
}

// The background colour is dropped, so a check can only see the front colour.
void RecordingPlatform::drawText(int x, int y, std::string_view text, platform::Colour front,
                                 platform::Colour) {
    if (countOnly()) return;
    DrawCall call;
    call.kind = Kind::Text;
    call.ix = x;
    call.iy = y;
    call.colour = front;
    call.mode = mode_;
    // Copies the characters, because the view may point to a buffer that is gone when the test
    // reads the call.
    call.text = text;
    record(call);
}

void RecordingPlatform::drawBox(int x, int y, int width, int height, platform::Colour colour) {
    if (countOnly()) return;
    DrawCall call;
    call.kind = Kind::Box;
    call.ix = x;
    call.iy = y;
    // ix2 and iy2 hold the size, not the far corner: a box at (10, 20), 30 wide and 5 high, has 30
    // and 5 here.
    call.ix2 = width;
    call.iy2 = height;
    call.colour = colour;
    call.mode = mode_;
    record(call);
}

// The draw mode is not filled in for lines, so call.mode stays Default whatever mode is in force.
void RecordingPlatform::drawLine(int x1, int y1, int x2, int y2, platform::Colour colour) {
    if (countOnly()) return;
    DrawCall call;
    call.kind = Kind::Line;
    call.ix = x1;
    call.iy = y1;
    call.ix2 = x2;
    call.iy2 = y2;
    call.colour = colour;
    record(call);
}

} // namespace testing_support
