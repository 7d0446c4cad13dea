// The records of the physics world: what a particle, constraint, body, wall, water, portal or contact holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/vec2.h"

namespace physics {

using core::Vec2;

struct Entity;

/// Most particles and constraints one body may list; past that the create operations refuse.
inline constexpr int32_t maxEntityParticles = 999;
inline constexpr int32_t maxEntityConstraints = 1000;
/// Liquid-box table size and particles per box.
inline constexpr int32_t maxLiquidBoxes = 103;
inline constexpr int32_t maxLiquidParticles = 500;

/// A point mass moved by Verlet integration; its velocity is p - oldp.
struct Particle {
    Vec2 p;            // position
    Vec2 oldp;         // position one integration earlier
    Vec2 a;            // acceleration, scaled by timeStep² at every integration
    int32_t id = 0;    // unique and > 0 while live; 0 marks an empty slot
    uint8_t touch = 0; // this frame's contact marker: 0 none, 1 pushed out / vertex, 2 end of a hit edge
    Entity* parent = nullptr; // owning body, possibly the world entity
    int32_t type = 0;         // kept for the level file; nothing depends on it
};

/// A distance link between two particles, relaxed towards its rest length.
struct Constraint {
    Particle* p1 = nullptr;
    Particle* p2 = nullptr;
    float e = 0.0f;      // stiffness: fraction of the length error corrected per relaxation
    float length = 0.0f; // rest length
    int32_t id = 0;
    Entity* parent = nullptr; // owning body; a constraint owned by the world entity is never a collision edge
};

/// A body: a convex polygon of its listed particles whose listed constraints are its collision edges.
/// Invariant: particleCount == particles.size() and constraintCount == constraints.size(); only the
/// create operations and clearWorld change them.
struct Entity {
    int32_t particleCount = 0;
    int32_t constraintCount = 0;
    std::vector<Particle*> particles;     // at most maxEntityParticles
    std::vector<Constraint*> constraints; // at most maxEntityConstraints
    Vec2 centre;                          // mean particle position, recomputed every sub-step
    Vec2 min;                             // bounding box, recomputed every sub-step
    Vec2 max;
    float m = 0.0f; // mass; 0 makes the body immovable
    float f = 0.0f; // friction coefficient
    int32_t id = 0;
    std::string type; // "player", "box", "wall", ... ; "" for none
};

/// An infinite wall: the solid side is where (point - p)·n < 0.
struct HalfSpace {
    Vec2 p; // a point on the wall line
    Vec2 v; // line direction
    Vec2 n; // unit normal (v.y, -v.x)/|v|; zero for a zero direction
    std::string type;
};

/// Water below an infinite surface line: where (point - p)·n < 0.
struct WaterSpace {
    Vec2 p;
    Vec2 v;
    Vec2 n;
    Vec2 a;          // push per unit of depth
    float xf = 0.0f; // fraction of the velocity removed per frame under water
    std::string type;
};

/// One particle of a liquid; it touches nothing but its own box's particles and outline.
struct LiquidParticle {
    Vec2 p;
    Vec2 oldp;
    Vec2 a;
    std::string type; // kind of liquid ("water", "poison", "fisch")
};

/// A small particle fluid held inside the outline of its parent body.
struct LiquidBox {
    std::array<LiquidParticle, maxLiquidParticles + 1> particles{}; // used 1..count; slot 0 unused
    int32_t count = 0;
    double radius = 0.0; // interaction radius of its particles
    Entity* parent = nullptr;
};

/// A segment that moves bodies to the portal it is connected to.
struct Portal {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    Portal* connected = nullptr; // none until set
    int32_t id = 0;
};

/// An axis-aligned rectangle that triggers test entity centres against (min <= max on both axes).
struct Region {
    int32_t minx = 0;
    int32_t miny = 0;
    int32_t maxx = 0;
    int32_t maxy = 0;
    int32_t id = 0;
    std::string type;
    int16_t entityCount = 0; // movable entities inside at the last event generation (trigger pass)
};

/// What kind of contact a record is.
enum class ContactKind : int16_t {
    BodyContact = 0, // a vertex of one body inside another body
    WallContact = 2, // a particle pushed out of a half-space
};

/// One contact found in the current frame; id 0 once the friction pass has applied it.
struct Contact {
    ContactKind kind = ContactKind::BodyContact;
    Particle* e1 = nullptr; // ends of the edge that was hit (body contacts only)
    Particle* e2 = nullptr;
    Particle* particle = nullptr; // the vertex (body contact) or the pushed particle (wall contact)
    Vec2 push;                    // correction vector
    float speed = 0.0f;           // length of the relative velocity when recorded
    float normalSpeed = 0.0f;     // impact strength along the contact normal
    int32_t id = 0;
};

/// Turns an entity's particles about its centre once per frame.
struct Spinner {
    Entity* entity = nullptr;
    float spin = 0.0f; // degrees per frame, clockwise on screen
};

/// A pair of bodies whose widened boxes overlapped in this frame's broad phase.
struct BodyPair {
    Entity* a = nullptr;
    Entity* b = nullptr;
};

/// A particle found under a water surface by this frame's water pass.
struct WaterContact {
    Particle* particle = nullptr;
    WaterSpace* waterSpace = nullptr;
};

} // namespace physics
