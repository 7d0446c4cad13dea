// Body collision: the separating-axis narrow phase, the contact table and friction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/physics/world.h"

namespace physics {

/// How the broad phase and the contact duplicate test find their answers. Both methods give the same
/// pair lists and the same contact records, so the world comes out bit for bit the same; Reference is
/// the plain walk kept to check Fast against.
enum class Method : uint8_t { Fast, Reference };

/// Whether a particle belongs to a body that moves: a body of mass 0 is never moved by anything.
inline bool isMovable(const Particle& q) {
    return q.parent != nullptr && q.parent->m != 0.0f;
}

/// The record of this frame's contacts that the duplicate test reads: the contact table itself, and with
/// the Fast method an index from each particle to its contacts so that a query does not scan the table.
/// One log serves one step at a time; every contact of that step is recorded through it.
class ContactLog {
  public:
    ContactLog() = default;
    /// A log started for a step (see start).
    explicit ContactLog(const World& world, Method method = Method::Fast) { start(world, method); }

    /// Starts the log of a step over the contacts already in the table (slots 1 to the contact count),
    /// keeping the index's storage of an earlier step.
    void start(const World& world, Method method = Method::Fast);

    /// Whether a contact of this kind for this particle (and, for a body contact, this edge) is already
    /// in the table: the duplicate test.
    bool alreadyRecorded(const World& world, ContactKind kind, const Particle* e1, const Particle* e2,
                         const Particle* particle) const;

    /// Appends a contact with the next contact id and returns it; nullptr when the table is full.
    Contact* record(World& world, ContactKind kind, Particle* e1, Particle* e2, Particle* particle,
                    Vec2 push);

    /// Puts a contact the caller wrote into the table's slot on its particle's chain of the index, given
    /// the id of its e1 (0 for none), which the duplicate test keeps: the threaded narrow phase reads it
    /// on the core that found the contact, where e1 was just moved, so that the thread joining the chain
    /// does not have to fetch e1's line from that core. Lanes may join the chains of different particles at
    /// once; one particle's chain is joined by one thread at a time. False when the index could not key the
    /// particle: the caller then turns the index off (see stopIndexing) once every lane is done.
    bool join(int32_t contactSlot, const Contact& contact, int32_t e1Id);
    /// Answers the duplicate test by scanning the table from now on.
    void stopIndexing() { indexed_ = false; }

    Method method() const { return method_; }

  private:
    // Index key of a particle: its table slot, or the first slot holding the same id when ids repeat;
    // -1 for a particle outside the counted run, which the index cannot answer for.
    int32_t key(const Particle* q) const;
    // Puts a contact slot on its particle's chain; a particle the index cannot key turns the index off.
    void link(int32_t contactSlot, const Contact& contact, int32_t e1Id);

    // A contact slot's place on its particle's chain, with what the duplicate test reads of the contact:
    // its kind and the id of its edge's first end. The records on one chain all have the particle's id
    // (their particles share its key), and a particle's id does not change during a step, so the test
    // reads neither the record nor its particles.
    struct Link {
        int32_t next = 0; // the particle's next contact slot, 0 for none
        int32_t e1Id = 0;
        ContactKind kind = ContactKind::BodyContact;
        bool hasE1 = false;
    };

    Method method_ = Method::Fast;
    bool indexed_ = false;           // false: answer by scanning the table
    const Particle* base_ = nullptr; // the particle table
    int32_t particleSlots_ = 0;      // particles 1..particleSlots_ are indexable
    std::vector<int32_t> canonical_; // slot -> first slot with the same id; empty when ids are distinct
    std::vector<int32_t> head_;      // key -> first contact slot of that particle, 0 for none
    std::vector<Link> links_;        // per contact slot
};

/// The contact table scanned from slot 1 to the contact count: the duplicate test written out plainly.
bool contactAlreadyRecordedReference(const World& world, ContactKind kind, const Particle* e1,
                                     const Particle* e2, const Particle* particle);

/// Whether the boxes of a and b, widened by the pair margin, overlap strictly on both axes: the test that
/// keeps a listed pair in the narrow phase (core::boxesOverlap on the widened boxes, inline, as it runs for
/// every pair of every sub-step).
inline bool widenedBoxesOverlap(const Entity& a, const Entity& b, double margin) {
    using core::intervalDistance;
    return intervalDistance(a.min.x - margin, a.max.x + margin, b.min.x - margin, b.max.x + margin) < 0 &&
           intervalDistance(a.min.y - margin, a.max.y + margin, b.min.y - margin, b.max.y + margin) < 0;
}

/// Collides every listed pair whose widened boxes still overlap; drops the others for this frame. With the
/// fast log, gapAxes (one per listed pair, kept in step as pairs are dropped; empty for a new list) keeps
/// the axis on which each pair was last found apart, where the next test of that pair looks first (a hint
/// only: the world is the same whatever it holds).
void narrowPhase(World& world, ContactLog& log, std::vector<int32_t>* gapAxes = nullptr);

/// Separates a and b if they overlap: 1 when they did, 0 when they do not (or either has no shape).
int collide(World& world, ContactLog& log, Entity& a, Entity& b);

/// The contacts the threaded narrow phase finds, set aside in one place per listed pair and put into the
/// table afterwards in pair order, as the serial walk records them. Those of one vertex are chained, so
/// that the duplicate test of a later pair of the same body finds them. Needs distinct particle ids and
/// vertices in the particle table's counted run.
class DeferredContacts {
  public:
    /// Makes room for this many pairs, walked in this many lanes, over the world's particle table;
    /// nothing is set aside.
    void start(const World& world, std::size_t pairs, int32_t lanes);

    /// Whether a contact set aside (not yet in the table) answers the duplicate query.
    bool alreadyRecorded(ContactKind kind, const Particle* e1, const Particle* e2,
                         const Particle* particle) const;

    /// Sets aside the contact of this pair, walked in this lane (lanes walk their pairs in ascending
    /// order); it gets its id and slot in commit.
    Contact* record(int32_t lane, int32_t pair, ContactKind kind, Particle* e1, Particle* e2,
                    Particle* particle, Vec2 push);

    /// Puts the contacts this lane set aside into the table at the places the serial walk would record
    /// them: after the table's contacts and those of every earlier pair of any lane. The lanes run it at
    /// once, once all of them have set their contacts aside. A contact goes on its particle's chain of the
    /// log's index here when the particle's body is in this lane (particleLane: per particle slot, the lane
    /// of its body), else in finishCommit. False as ContactLog::join.
    bool commitLane(World& world, ContactLog& log, int32_t lane, const std::vector<int32_t>& particleLane);
    /// After commitLane on every lane: joins the chains left to it, counts the contacts that fitted into the
    /// table, advances its next contact id past them, and forgets every contact set aside. False as
    /// ContactLog::join.
    bool finishCommit(World& world, ContactLog& log);

  private:
    struct Item {
        Contact contact;
        int32_t next = 0; // 1 + the pair of the vertex's previous contact set aside, 0 for none
        int32_t e1Id = 0; // the id of the contact's e1, 0 for none
    };
    const Particle* base_ = nullptr;
    std::vector<int32_t> head_; // particle slot -> 1 + the pair of its latest contact set aside, 0 for none
    std::vector<Item> items_;
    // Per lane, the pairs that set a contact aside, ascending: commit merges them instead of looking at
    // every pair's item. Each on a cache line of its own, since the lanes add to them at once.
    struct alignas(64) LaneList {
        std::vector<int32_t> pairs;
        // Contacts that join their chains in finishCommit: their slots, and the ids of their e1.
        std::vector<std::pair<int32_t, int32_t>> others;
    };
    std::vector<LaneList> used_;
};

/// collide for the threaded narrow phase: contacts are looked up in the log (which stays as it is) and
/// among those set aside, and new ones are set aside as the given pair's. Answers the axis on which a and
/// b were found apart (see narrowPhase), or -1.
int32_t collideDeferred(World& world, const ContactLog& log, DeferredContacts& deferred, int32_t lane,
                        int32_t pair, Entity& a, Entity& b);

/// The lowest and highest projection of a body's particles on an axis, held in single precision.
struct Projection {
    float lowest = 0.0f;
    float highest = 0.0f;
};

/// Projects the entity's listed particles on the axis; both ends start at its first particle.
Projection project(Vec2 axis, const Entity& entity);

/// Applies friction for one contact and marks it applied (id 0).
void applyFriction(const World& world, Contact& contact);

/// Applies friction for every contact of the table, then marks each one applied (id 0).
void frictionPass(World& world);

} // namespace physics
