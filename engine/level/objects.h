// The records that attach to bodies (lights, markers), the surface strips, and the lists that hold them.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

#include "engine/core/image_slots.h"
#include "engine/core/vec2.h"
#include "engine/physics/world.h"

namespace level {

using core::Vec2;

using core::effectImageBase;
using core::lightImageBase;
/// The default marker image: the green marker of the effect images.
inline constexpr int defaultMarkerImage = effectImageBase + 17;

/// A light that follows a point (its parent's centre) and lights bodies within range.
struct Light {
    int32_t image = 0;
    const Vec2* position = nullptr; // the point it follows, usually its parent's centre
    double rad = 0;
    double range = 0;
    physics::Entity* parent = nullptr;
};

/// A marker drawn around an entity, or pinned to the screen edge when the entity is out of view.
struct Marker {
    physics::Entity* entity = nullptr;
    int32_t image = 0;
};

/// One node of a flexible strip drawn along a water surface or across a portal.
struct SurfaceNode {
    Vec2 p;
    Vec2 oldp;
    Vec2 dir; // unit direction across the strip
    SurfaceNode* prev = nullptr;
    SurfaceNode* next = nullptr;
    Vec2 rest; // the creation point
    Vec2 a;    // this frame's acceleration
    uint8_t endFlag = 0;
    std::string name; // the image name the strip is drawn with
    uint8_t waterFlag = 0;
};

/// The per-level lists of this folder; emptied with the world.
struct Objects {
    std::list<Light> lights;
    std::list<Marker> markers;
    std::list<SurfaceNode> surfaceNodes;
};

/// Empties the lights, markers and surface nodes.
void clearObjects(Objects& objects);

/// Appends a light following position (or the centre of entity parentId when that is not 0); image is
/// "green", "red", "blue", "purple" or a sprite number. False, and nothing made, without a position.
bool CreateLight(physics::World& world, Objects& objects, const Vec2* position, double range, double rad,
                 std::string_view image, int32_t parentId);

/// Appends a marker on entity with the given image (0 for the default marker image).
Marker* CreateMarker(Objects& objects, physics::Entity* entity, int32_t image);

/// Appends a surface node resting at (x, y) with unit direction (dx, dy), linked between prev and next.
SurfaceNode* CreateSurfaceNode(Objects& objects, double x, double y, double dx, double dy,
                               std::string_view name, SurfaceNode* prev, SurfaceNode* next);

/// Appends a portal from (x1, y1) to (x2, y2) and the nine "portal" nodes of its strip; nullptr, and no
/// strip, when the portal is refused.
physics::Portal* CreatePortal(physics::World& world, Objects& objects, int32_t x1, int32_t y1, int32_t x2,
                              int32_t y2);

} // namespace level
