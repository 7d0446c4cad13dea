// The attachments of bodies and the surface strips: lights, markers, surface nodes and portal strips.
#include "engine/level/objects.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace level {

namespace {

// A light's image text as a sprite number: blanks skipped, an optional sign, then decimal digits up to the
// first other character; no digits give 0. Digits beyond 32 bits wrap, as the game's int32 fields do.
int32_t readSpriteNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

// The sprite of a light image text: the four colour words pick from the light images, anything else
// names a sprite number itself.
int32_t lightImage(std::string_view image) {
    if (image == "blue") return lightImageBase + 2;
    if (image == "red") return lightImageBase + 1;
    if (image == "green") return lightImageBase + 0;
    if (image == "purple") return lightImageBase + 3;
    return readSpriteNumber(image);
}

} // namespace

void clearObjects(Objects& objects) {
    objects.lights.clear();
    objects.markers.clear();
    objects.surfaceNodes.clear();
}

bool CreateLight(physics::World& world, Objects& objects, const Vec2* position, double range, double rad,
                 std::string_view image, int32_t parentId) {
    if (!position) return false;
    Light& light = objects.lights.emplace_back();
    light.position = position;
    if (parentId != 0) {
        // A parent that does not exist leaves the light where it was given, with no parent, rather than
        // following a body that is not there.
        if (physics::Entity* parent = physics::findEntity(world, parentId)) {
            light.position = &parent->centre;
            light.parent = parent;
        }
    }
    light.range = range;
    light.rad = rad;
    light.image = lightImage(image);
    return true;
}

Marker* CreateMarker(Objects& objects, physics::Entity* entity, int32_t image) {
    // A marker follows its entity every frame; one without an entity would have nothing to mark.
    if (!entity) return nullptr;
    if (image == 0) image = defaultMarkerImage;
    Marker& marker = objects.markers.emplace_back();
    marker.entity = entity;
    marker.image = image;
    return &marker;
}

SurfaceNode* CreateSurfaceNode(Objects& objects, double x, double y, double dx, double dy,
                               std::string_view name, SurfaceNode* prev, SurfaceNode* next) {
    SurfaceNode& node = objects.surfaceNodes.emplace_back();
    node.p = node.oldp = node.rest = Vec2{x, y};
    // A zero direction stays zero (a portal of length 0, a water line with no direction) instead of
    // becoming NaN and poisoning the strip's motion.
    node.dir = core::normalize(Vec2{dx, dy});
    node.a = Vec2{0.0, 0.0};
    node.name = std::string(name);
    node.prev = prev;
    node.next = next;
    node.waterFlag = 1;
    node.endFlag = 0;
    if (prev) prev->next = &node;
    if (next) next->prev = &node;
    return &node;
}

physics::Portal* CreatePortal(physics::World& world, Objects& objects, int32_t x1, int32_t y1, int32_t x2,
                              int32_t y2) {
    physics::Portal* portal = physics::addPortal(world, x1, y1, x2, y2);
    if (!portal) return nullptr;

    // Nine nodes from the first end to the second, an eighth of the segment apart, each facing across it.
    // Dividing by 8 is exact, so node 8 lands exactly on the second end.
    const Vec2 s{(static_cast<double>(x1) - x2) / 8.0, (static_cast<double>(y1) - y2) / 8.0};
    SurfaceNode* previous = nullptr;
    for (int i = 0; i <= 8; ++i) {
        SurfaceNode* node =
            CreateSurfaceNode(objects, x1 - i * s.x, y1 - i * s.y, -s.y, s.x, "portal", nullptr, nullptr);
        // Linked backwards only: each node knows the one before it, none knows the one after.
        node->prev = previous;
        node->waterFlag = 0;
        node->endFlag = (i == 0 || i == 8) ? 1 : 0;
        previous = node;
    }
    return portal;
}

} // namespace level
