// What the step keeps from one frame to the next: the storage of its passes, so that a frame does not
// allocate it again (fresh buffers of that size come from the system, page by page, at every frame).
#pragma once

#include <vector>

#include "engine/physics/broad_phase.h"
#include "engine/physics/collision.h"
#include "engine/physics/friction_terms.h"
#include "engine/physics/level_order.h"
#include "engine/physics/liquid_pairs.h"
#include "engine/physics/plan_inputs.h"
#include "engine/physics/sharing_choice.h"
#include "engine/physics/step_lanes.h"

namespace physics {

/// The passes' storage; each step starts every part before it reads it, but for the plans that serve
/// from step to step while what they were made from stays the same (see PlanInputs).
struct StepScratch {
    ContactLog log;
    FrictionTerms terms;
    PlanInputs inputs;
    LevelOrder constraintOrder;
    uint64_t constraintOrderVersion = 0; // the constraints' version constraintOrder was made from; 0 for none
    std::vector<int32_t> gapAxes;        // per listed pair, for the serial narrow phase
    StepLanes lanes;
    SharingChoice sharing;
    SweepBuffers sweep;
    std::vector<PairGrid> liquidGrids; // boxesTogether per lane of the liquids frame
};

} // namespace physics
