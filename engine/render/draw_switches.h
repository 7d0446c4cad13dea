// The drawing switches that hide or show layers of the frame.
#pragma once

namespace render {

/// Which layers the frame draws; toggled by the function keys during play.
struct DrawSwitches {
    bool showTriggers = false;    // the trigger overlay
    bool showConstraints = false; // constraint debug lines
    bool showBodies = true;       // liquids, lights and entities
    bool showOverlays = true;     // background colour, trails, weather particles
    bool showWater = true;        // water spaces and the water look of surface strips
    bool showParticles = false;   // particle debug boxes
    bool showCursor = true;       // the mouse cursor marks
};

/// F3: hides lights and bodies and shows the constraint lines in their place, or shows the bodies again
/// (leaving the constraint lines as they are).
inline void toggleBodies(DrawSwitches& switches) {
    if (switches.showBodies) {
        switches.showBodies = false;
        switches.showConstraints = true;
    } else {
        switches.showBodies = true;
    }
}

} // namespace render
