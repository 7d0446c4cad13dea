// Every picture the game loads, one painter each (grouped by the file that draws them).
#pragma once

#include <string>

#include "tools/art/canvas.h"
#include "tools/art/lettering.h"

namespace art {

// characters_art.cpp: the two players, the fish and the pin.
/// Player 1: a warm orange soft square with round eyes, left-right symmetric.
Image paintPlayer();
/// Player 2: a cool teal soft square with a different face, left-right symmetric.
Image paintPlayer2();
/// The aquarium's fish.
Image paintFish();
/// The pin's small round head.
Image paintPin();

// props_art.cpp: crates, barrel, ice box, fire cave, lantern, tanks, the warning sign, strap and plate.
/// The plain wooden crate.
Image paintBox();
/// The braced crate of the same family.
Image paintBox2();
/// A wooden barrel seen from the side.
Image paintBarrel();
/// A cube of ice.
Image paintIcebox();
/// A rock with a glowing opening.
Image paintFirecave();
/// A hanging lantern with its warm light.
Image paintLantern();
/// A glass tank with gravel and a plant.
Image paintAquarium();
/// The green glass and label laid over the aquarium for the poison box.
Image paintPoisonbox();
/// The warning triangle, painted for the corner mapping that collapses the bottom-left corner.
Image paintWarning();
/// A long leather strap.
Image paintStrap();
/// A riveted metal plate.
Image paintQuad();

// surfaces_art.cpp: walls, fills, zones, liquids, colour swatches and their overlays.
/// A stone wall, long.
Image paintWall();
/// A wall of ice, long.
Image paintIcewall();
/// The trigger zone pattern.
Image paintRegion();
/// The neutral fill of bodies without a picture (drawn as a fan from the centre).
Image paintDefault();
/// The fill of the solid side of a half-space.
Image paintHalfspace();
/// The bright edge band along a half-space's line.
Image paintHalfspaceLine();
/// A soft liquid blob in `colour` (water, poison, blood).
Image paintLiquid(Colour core, Colour rim);
/// A colour swatch: `colour` mostly flat with a texture of the given kind.
enum class Texture { Plain, Grass, Mud, Sky };
Image paintSwatch(Colour colour, Texture texture);
/// The brick structure laid over a colour swatch on coloured walls.
Image paintColouredWall();
/// The bevelled frame laid over a colour swatch on coloured plates.
Image paintColouredQuad();

// menu_art.cpp: the floating menu bodies and the editor's tool icons.
/// A floating menu body labelled `word`.
Image paintMenuBody(const Lettering& lettering, const std::string& word, Colour colour);
/// Tool icons.
Image paintIconHalfspace();
Image paintIconCircle();
Image paintIconBind();
Image paintIconWaterspace();
Image paintIconPortal();

// effects_art.cpp: effect particles and lights.
Image paintFlame();
Image paintExplosion();
Image paintDrop();
Image paintRock();
Image paintShock();
Image paintBlink();
Image paintBackgroundPuff();
Image paintDust();
Image paintMetal();
Image paintRaindrop();
Image paintBubble();
/// A soft round glow of `colour` (the blue and red effect images).
Image paintSoftGlow(Colour colour, int size);
Image paintFlash();
Image paintLightning();
Image paintSnowflake();
Image paintGreenMarker();
/// A portal band: bright along its right edge (the portal surface), fading to black.
Image paintPortalBand(Colour colour, uint32_t seed);
/// A light beam: bright along its right edge (the lit body), fading to black towards the left.
Image paintLightBeam(Colour colour);
/// The glow of a light source.
Image paintLightSource();

// gui_art.cpp: the window theme.
enum class GuiPart { Window, Button, Trackbar, ScrollArea };
/// The fill of a window, button, trackbar or scroll area.
Image paintGuiFill(GuiPart part);
/// The edge strip (top faces outwards) of a frame of the given part.
Image paintGuiEdge(GuiPart part);
/// The top-left corner piece of a frame of the given part.
Image paintGuiVertex(GuiPart part);
/// Title-bar buttons.
Image paintCloseButton();
Image paintMinimizeButton();
Image paintMaximizeButton();
/// The resize handle.
Image paintResizeHandle();
/// The picture shown for an image widget without an image.
Image paintNoImage();
/// The trackbar's groove and knob.
Image paintTrackbarLine();
Image paintTrackbarKnob();
/// The scroll bar's groove and knob, and the selected-row band.
Image paintScrollLine();
Image paintScrollKnob();
Image paintScrollSelected();

} // namespace art
