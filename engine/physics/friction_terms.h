// The friction pass with the parts of each contact's friction that stay the same for the whole step
// (masses, frictions, push length) worked out once per contact instead of once per sub-step.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/level_order.h"
#include "engine/physics/world.h"

namespace physics {

/// Per contact slot, what its friction reads from its bodies. Bodies' masses and frictions, a contact's
/// particles and push do not change during a step, so one set of terms serves every sub-step of it.
/// One serves one step at a time, next to the step's contact log.
class FrictionTerms {
  public:
    /// What a contact's friction does, decided once from its kind and its bodies' masses.
    enum class Mode : uint8_t { Nothing, BothMove, EdgeMoves, VertexMoves, Wall };

    struct Term {
        double frictions = 0.0; // fV·fE for a body contact, the body's f for a wall contact
        double wV = 0.0;        // 2·mV/(mE + mV), as the plain pass shares it out
        double wE = 0.0;        // 2·mE/(mE + mV)
        float pushLength = 0.0f;
        Mode mode = Mode::Nothing;
    };

    /// Forgets the contacts of the last step (terms and order), keeping the storage.
    void start(const World& world) {
        terms_.clear();
        order_.start(world);
        ordered_ = 0;
    }

    /// Works out the terms of the contacts recorded since the last call (slots up to the contact count).
    void updateTerms(const World& world);

    /// Makes room for the terms of every contact up to the contact count, leaving those not yet worked
    /// out to workOut; the threaded pass has each lane work out its own contacts' terms.
    void makeRoom(const World& world);
    /// Works out the terms of the contact in this slot (within the room made).
    void workOut(const World& world, int32_t slot);

    /// updateTerms, and sorts every contact not yet sorted into the levels of its particles (the threaded
    /// friction pass keeps levels of its own, per lane, and asks for the terms alone).
    void update(const World& world);

    const Term& operator[](int32_t slot) const { return terms_[static_cast<std::size_t>(slot)]; }

    /// The contact slots in levels (see LevelOrder).
    const LevelOrder& order() const { return order_; }

  private:
    std::vector<Term> terms_; // slot 0 unused
    LevelOrder order_;
    int32_t ordered_ = 0; // contacts 1..ordered_ are in order_
};

/// Friction for one contact with its terms, bit for bit as applyFriction, and marks it applied (id 0).
void applyFriction(const World& world, Contact& contact, const FrictionTerms::Term& term);

/// Friction for the contact in this slot with its terms (see applyFriction).
void frictionOfOne(World& world, const FrictionTerms& terms, int32_t slot);

/// Friction for the contacts in four slots that share no particle: four at a time where all four are
/// contacts between bodies that move something, else one by one.
void frictionOfFour(World& world, const FrictionTerms& terms, int32_t a, int32_t b, int32_t c, int32_t d);

/// Friction for every contact of the table, with the terms kept over the step, level by level and four
/// contacts at a time: the same positions as frictionPass.
void frictionPass(World& world, FrictionTerms& terms);

} // namespace physics
