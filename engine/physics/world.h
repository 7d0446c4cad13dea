// The physics world: parameters, tables, lists and id counters, and the operations on them.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/records.h"
#include "engine/physics/sharing_choice.h"

namespace physics {

class Workers;
struct StepScratch;

/// Everything that moves or collides in a level. Tables are 1-based and end at the first slot whose id
/// is 0; entity slot 0 is the world entity (id 1, m 1.0), which owns what belongs to no body and
/// never lists anything. Records are never moved, so a pointer to one stays valid until clearWorld.
struct World {
    /// Most live records per table; one more slot stays empty so that a scan for id 0 always ends.
    static constexpr int32_t tableCapacity = 10000;
    static constexpr int32_t tableSlots = tableCapacity + 2; // slot 0, 1..10000, and the empty 10001

    /// A cleared world: empty tables and lists, the world entity in slot 0, counters as after clearWorld.
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Parameters.
    Vec2 gravity{0.0, 1.0};   // copied into a of every new particle
    float timeStep = 0.5f;    // integration step; a is scaled by timeStep²
    int32_t subSteps = 10;    // relaxation and collision passes per frame
    float airFriction = 0.0f; // fraction of the velocity removed per frame (0.01 in the menu)
    float maxSpeed = 50.0f;   // largest distance a particle may move in one frame
    int16_t pairMargin = 2;   // widening of bounding boxes in the broad phase

    // Threads the step and the liquids frame run on (1: the serial walk alone); every count gives the
    // same world. Starts at defaultThreadCount(); the workers are started on first use.
    int32_t threads = 1;
    Sharing sharing = Sharing::WhenFaster; // whether the step shares out at every step or when faster
    std::unique_ptr<Workers> workers;
    // The step's storage, kept between frames; made on first use.
    std::unique_ptr<StepScratch> stepScratch;
    // Fewest work items (pairs, contacts) a pass shares out over the threads; below it waking the
    // workers costs more than they save, and the pass takes the serial walk.
    int32_t threadedMinimum = 256;

    // Tables of tableSlots records each, allocated once and never reallocated.
    std::unique_ptr<Particle[]> particles;
    std::unique_ptr<Constraint[]> constraints;
    std::unique_ptr<Entity[]> entities;
    std::unique_ptr<Contact[]> contacts;
    int32_t particleCount = 0;
    int32_t constraintCount = 0;
    int32_t entityCount = 0; // the world entity in slot 0 is not counted
    int32_t contactCount = 0;

    // Liquid boxes in slots 1..liquidBoxCount (slot 0 unused); removed by shifting later boxes down.
    std::unique_ptr<LiquidBox[]> liquidBoxes;
    int32_t liquidBoxCount = 0;

    // Lists; std::list keeps every element at its address and lets a walk remove the element it stands on.
    std::list<HalfSpace> halfSpaces;
    std::list<WaterSpace> waterSpaces;
    std::list<Portal> portals;
    std::list<Region> regions;
    std::list<Spinner> spinners;
    std::list<WaterContact> waterContacts;
    // This frame's body pairs in (i, j) order; the narrow phase drops pairs by closing up the rest, keeping
    // their order, so a plain array serves (and spares the step an allocation per pair).
    std::vector<BodyPair> bodyPairs;

    // Id counters. Portal and region ids keep growing across clearWorld for the whole run.
    int32_t nextParticleId = 1;
    int32_t nextConstraintId = 1;
    int32_t nextEntityId = 2;
    int32_t nextContactId = 1;
    int32_t nextPortalId = 1;
    int32_t nextRegionId = 0; // incremented first, then used: the first region gets id 1

    /// The entity a constructor's following particles and constraints refer to (the last one added).
    Entity* currentEntity = nullptr;
};

/// Whether p points at one of the records 1..count of the table at base (slot 0 and the slots past the
/// count are not in the run). std::less orders any two pointers, so p may point anywhere.
template <typename T> bool inCountedRun(const T* p, const T* base, int32_t count) {
    const std::less<const T*> before;
    return p != nullptr && !before(p, base + 1) && !before(base + count, p);
}

/// The world's workers for its thread count, started on first use (and again when the count changes).
Workers& worldWorkers(World& world);

/// The step's storage kept by the world, made on first use.
StepScratch& worldStepScratch(World& world);

/// Appends a body with mass m and friction f and makes it the current entity; nullptr when the table is full.
Entity* addEntity(World& world, float m, float f);

/// Appends a particle at rest at (x, y) owned by entity; nullptr for no entity or a full table or list.
Particle* addParticle(World& world, Entity* entity, double x, double y);

/// Links p1 and p2 at their distance; nullptr for anything missing, one id twice, or a full table or list.
Constraint* addConstraint(World& world, Entity* entity, Particle* p1, Particle* p2, float e);

/// Appends a wall through (px, py) along (vx, vy), solid on the right of the direction (on screen).
HalfSpace* addHalfSpace(World& world, int32_t px, int32_t py, float vx, float vy);

/// Appends a water space with surface through (px, py) along (vx, vy), damping xf and no push.
WaterSpace* addWaterSpace(World& world, int32_t px, int32_t py, float vx, float vy, float xf);

/// Appends an unconnected portal from (x1, y1) to (x2, y2) with the next portal id.
Portal* addPortal(World& world, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

/// Appends a region with its corners sorted per axis and the next region id.
Region* addRegion(World& world, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

/// Appends a spinner that turns entity by spin degrees per frame; nullptr for a missing entity.
Spinner* addSpinner(World& world, Entity* entity, float spin);

/// The first entity of slots 0..entityCount with this id (id 1 is the world entity), else nullptr.
Entity* findEntity(World& world, int32_t id);

/// The first particle of slots 1..particleCount with this id, else nullptr (see particleNotFoundText).
Particle* findParticle(World& world, int32_t id);

/// The text the level reader shows when findParticle finds nothing: "particleid <id> not found."
std::string particleNotFoundText(int32_t id);

/// The first portal in the list with this id, else nullptr.
Portal* findPortal(World& world, int32_t id);

/// The particle nearest to (x, y), the later one in table order on ties; nullptr when there is none.
Particle* nearestParticle(World& world, int32_t x, int32_t y);

/// Whether (x, y) is inside the outline of the entity's particles around its centre (false below 3).
bool pointInsideEntity(const Entity& entity, int32_t x, int32_t y);

/// Empties the tables and lists, resets the id counters but portal and region, restores the world entity.
void clearWorld(World& world);

/// Recounts particles, constraints, entities and contacts: each table's run up to its first empty slot.
void recountTables(World& world);

} // namespace physics
