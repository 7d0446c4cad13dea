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
/// A soft liquid blob, `core` in the middle and `rim` outside (water, poison, blood).
Image paintLiquid(Colour core, Colour rim);
/// The texture of a colour swatch.
enum class Texture { Plain, Grass, Mud, Sky };
/// A colour swatch: `colour` mostly flat with a texture of the given kind.
Image paintSwatch(Colour colour, Texture texture);
/// The brick structure laid over a colour swatch on coloured walls.
Image paintColouredWall();
/// The bevelled frame laid over a colour swatch on coloured plates.
Image paintColouredQuad();

// menu_art.cpp: the floating menu bodies and the editor's tool icons.
/// A floating menu body labelled `word`.
Image paintMenuBody(const Lettering& lettering, const std::string& word, Colour colour);
/// Tool icon: a half-space line with its solid side and normal.
Image paintIconHalfspace();
/// Tool icon: a ring of particles.
Image paintIconCircle();
/// Tool icon: two particles joined by a link.
Image paintIconBind();
/// Tool icon: water under a wavy surface.
Image paintIconWaterspace();
/// Tool icon: an orange and a blue portal.
Image paintIconPortal();

// effects_art.cpp: effect particles and lights.
/// A flame, tip up.
Image paintFlame();
/// A large ragged fireball.
Image paintExplosion();
/// A small water drop whose tail points up.
Image paintDrop();
/// A piece of rock debris (also the fire-rain stone).
Image paintRock();
/// An electric blue spark.
Image paintShock();
/// A four-pointed sparkle.
Image paintBlink();
/// A soft dim cloud.
Image paintBackgroundPuff();
/// A puff of dust.
Image paintDust();
/// A small metal shard.
Image paintMetal();
/// A thin rain streak whose top trails behind.
Image paintRaindrop();
/// A bubble ring with a glint.
Image paintBubble();
/// A soft round glow of `colour` (the blue and red effect images).
Image paintSoftGlow(Colour colour, int size);
/// The rain trail's streak: light, changing only across its width.
Image paintTrail(Colour colour);
/// A 64 x 64 glow: a wide halo with a bright core of the given radius (the flash, the light source).
Image paintCoreGlow(Colour halo, float haloPower, float coreRadius, Colour core, float corePower);
/// A tall forked lightning bolt.
Image paintLightning();
/// A six-armed snowflake.
Image paintSnowflake();
/// The marker arrow, its top pointing at the marked body.
Image paintGreenMarker();
/// A portal band: a white-hot seam on its right edge (the portal surface), glow and waves fading leftwards.
Image paintPortalBand(Colour colour, uint32_t seed);
/// A light beam: bright by its right edge (the lit body), fading to black leftwards and at both sides.
Image paintLightBeam(Colour colour);

// gui_art.cpp: the window theme.
/// The framed parts of the window theme.
enum class GuiPart { Window, Button, Trackbar, ScrollArea };
/// The fill of a window, button, trackbar or scroll area.
Image paintGuiFill(GuiPart part);
/// The edge strip (top faces outwards) of a frame of the given part.
Image paintGuiEdge(GuiPart part);
/// The top-left corner piece of a frame of the given part.
Image paintGuiVertex(GuiPart part);
/// Title-bar close button (19 x 19).
Image paintCloseButton();
/// Title-bar minimise button (19 x 19).
Image paintMinimizeButton();
/// Title-bar maximise button (19 x 19).
Image paintMaximizeButton();
/// The resize handle.
Image paintResizeHandle();
/// The picture shown for an image widget without an image.
Image paintNoImage();
/// The trackbar's groove.
Image paintTrackbarLine();
/// The trackbar's knob.
Image paintTrackbarKnob();
/// The scroll bar's groove.
Image paintScrollLine();
/// The scroll bar's knob.
Image paintScrollKnob();
/// The band behind the selected row of a scroll area.
Image paintScrollSelected();

} // namespace art
