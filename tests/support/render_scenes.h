// Scenes for drawing tests and benchmarks: a small lit scene and a crowded frame.
#pragma once

#include "engine/engine.h"

namespace testing_support {

/// A small scene framed by a 480 x 320 screen at camera (0, 0), zoom 0: a grassy floor, crates, player 1,
/// a strip of water and a lantern whose light falls on the crates. Centres and bounds are up to date.
void buildSmallScene(Engine& engine);

/// A crowded frame: `bodies` four-particle bodies of every drawing rule (crates, players, coloured walls,
/// named images, plain fans) spread over a wide field, `lights` lights riding on some of them, a floor and
/// water, and `effectParticles` flames, sparkles and puffs of smoke over it.
void buildCrowdedScene(Engine& engine, int bodies, int lights, int effectParticles);

} // namespace testing_support
