// The picture table: file names exactly as the game looks for them, case included.
#include "tools/art/catalogue.h"

#include "tools/art/painters.h"

namespace art {
namespace {

// The fifteen colour words with their swatch colour and texture.
Image swatch(int r, int g, int b, Texture texture = Texture::Plain) {
    // Takes the colour as 0..255 channels, the form the table below is written in, and lets rgb()
    // turn them into a Colour before the painter is called. The texture defaults to Plain, so an
    // entry names one only when it differs: mudd passes Mud, sky passes Sky, and grass and
    // bluegrass share Grass over different base colours. Because this is an ordinary function, the
    // table's lambdas can call it without capturing anything.
    return paintSwatch(rgb(r, g, b), texture);
}

} // namespace

// The table is built on the first call and kept for the rest of the program. Later calls return a
// reference to the same vector, so callers can hold on to it without copying. Building it paints
// nothing: an entry stores a function pointer, and an image is made only when a caller invokes
// paint with a Lettering. A caller that needs just paths and groups, such as the contact sheet,
// therefore pays no painting cost.
const std::vector<Artwork>& artworks() {
    using L = const Lettering&;
    // Each lambda must stay free of captures, because only then does it convert to the plain
    // function pointer in Artwork::paint; colours, sizes and parts are therefore constants inside
    // the body. All entries share one signature, so a lambda that needs no lettering leaves its
    // parameter unnamed, and the three menu entries name it to pass it on. Order matters within a
    // group, since the contact sheet fills its cells in table order. Folders must be separated by
    // a forward slash, which is where the sheet splits a path for its labels.
    static const std::vector<Artwork> table = {
        {"player.bmp", Group::Objects, [](L) { return paintPlayer(); }},
        {"player2.bmp", Group::Objects, [](L) { return paintPlayer2(); }},
        {"box.bmp", Group::Objects, [](L) { return paintBox(); }},
        {"box2.bmp", Group::Objects, [](L) { return paintBox2(); }},
        {"barrel.bmp", Group::Objects, [](L) { return paintBarrel(); }},
        {"icebox.bmp", Group::Objects, [](L) { return paintIcebox(); }},
        {"quad.bmp", Group::Objects, [](L) { return paintQuad(); }},
        {"firecave.bmp", Group::Objects, [](L) { return paintFirecave(); }},
        {"latern.bmp", Group::Objects, [](L) { return paintLantern(); }},
        {"aquarium.bmp", Group::Objects, [](L) { return paintAquarium(); }},
        {"poisonbox.bmp", Group::Objects, [](L) { return paintPoisonbox(); }},
        {"warning.bmp", Group::Objects, [](L) { return paintWarning(); }},
        {"pin.bmp", Group::Objects, [](L) { return paintPin(); }},
        {"fisch.bmp", Group::Objects, [](L) { return paintFish(); }},
        {"water.bmp", Group::Objects, [](L) { return paintLiquid(rgb(150, 205, 255), rgb(30, 90, 255)); }},
        {"poison.bmp", Group::Objects, [](L) { return paintLiquid(rgb(190, 255, 120), rgb(40, 200, 30)); }},
        {"blood.bmp", Group::Objects, [](L) { return paintLiquid(rgb(255, 120, 100), rgb(200, 10, 10)); }},
        {"wall.bmp", Group::Objects, [](L) { return paintWall(); }},
        {"icewall.bmp", Group::Objects, [](L) { return paintIcewall(); }},
        {"strap.bmp", Group::Objects, [](L) { return paintStrap(); }},
        {"region.bmp", Group::Objects, [](L) { return paintRegion(); }},
        {"default.bmp", Group::Objects, [](L) { return paintDefault(); }},
        {"halfspace.bmp", Group::Objects, [](L) { return paintHalfspace(); }},
        {"halfspaceline.bmp", Group::Objects, [](L) { return paintHalfspaceLine(); }},

        {"colors/red.bmp", Group::Colours, [](L) { return swatch(198, 48, 44); }},
        {"colors/green.bmp", Group::Colours, [](L) { return swatch(52, 168, 82); }},
        {"colors/blue.bmp", Group::Colours, [](L) { return swatch(46, 84, 200); }},
        {"colors/black.bmp", Group::Colours, [](L) { return swatch(30, 30, 36); }},
        {"colors/white.bmp", Group::Colours, [](L) { return swatch(236, 236, 230); }},
        {"colors/lightblue.bmp", Group::Colours, [](L) { return swatch(150, 208, 244); }},
        {"colors/pink.bmp", Group::Colours, [](L) { return swatch(240, 140, 190); }},
        {"colors/mudd.bmp", Group::Colours, [](L) { return swatch(150, 110, 70, Texture::Mud); }},
        {"colors/yellow.bmp", Group::Colours, [](L) { return swatch(244, 206, 60); }},
        {"colors/sky.bmp", Group::Colours, [](L) { return swatch(90, 160, 230, Texture::Sky); }},
        {"colors/purple.bmp", Group::Colours, [](L) { return swatch(136, 72, 190); }},
        {"colors/orange.bmp", Group::Colours, [](L) { return swatch(242, 140, 40); }},
        {"colors/grass.bmp", Group::Colours, [](L) { return swatch(122, 196, 64, Texture::Grass); }},
        {"colors/bluegrass.bmp", Group::Colours, [](L) { return swatch(70, 170, 156, Texture::Grass); }},
        {"colors/gray.bmp", Group::Colours, [](L) { return swatch(128, 130, 138); }},
        {"coloredwall.bmp", Group::Colours, [](L) { return paintColouredWall(); }},
        {"coloredquad.bmp", Group::Colours, [](L) { return paintColouredQuad(); }},

        {"Icons/Halfspace.bmp", Group::Icons, [](L) { return paintIconHalfspace(); }},
        {"Icons/Circle.bmp", Group::Icons, [](L) { return paintIconCircle(); }},
        {"Icons/Bind.bmp", Group::Icons, [](L) { return paintIconBind(); }},
        {"Icons/Waterspace.bmp", Group::Icons, [](L) { return paintIconWaterspace(); }},
        {"Icons/portal.bmp", Group::Icons, [](L) { return paintIconPortal(); }},

        {"menu/start.bmp", Group::Menu, [](L l) { return paintMenuBody(l, "START", rgb(92, 190, 96)); }},
        {"menu/settings.bmp", Group::Menu,
         [](L l) { return paintMenuBody(l, "SETTINGS", rgb(64, 150, 214)); }},
        {"menu/quit.bmp", Group::Menu, [](L l) { return paintMenuBody(l, "QUIT", rgb(222, 86, 80)); }},

        {"effect/flame.bmp", Group::Effects, [](L) { return paintFlame(); }},
        {"effect/explosion.bmp", Group::Effects, [](L) { return paintExplosion(); }},
        {"effect/drop.bmp", Group::Effects, [](L) { return paintDrop(); }},
        {"effect/rock.bmp", Group::Effects, [](L) { return paintRock(); }},
        {"effect/shock.bmp", Group::Effects, [](L) { return paintShock(); }},
        {"effect/blink.bmp", Group::Effects, [](L) { return paintBlink(); }},
        {"effect/background.bmp", Group::Effects, [](L) { return paintBackgroundPuff(); }},
        {"effect/dust.bmp", Group::Effects, [](L) { return paintDust(); }},
        {"effect/metal.bmp", Group::Effects, [](L) { return paintMetal(); }},
        {"effect/raindrop.bmp", Group::Effects, [](L) { return paintRaindrop(); }},
        {"effect/bubble.bmp", Group::Effects, [](L) { return paintBubble(); }},
        {"effect/blue.bmp", Group::Effects, [](L) { return paintTrail(rgb(150, 190, 250)); }},
        {"effect/flash.bmp", Group::Effects,
         [](L) { return paintCoreGlow(rgb(170, 200, 255), 1.6f, 12.0f, rgb(255, 255, 255), 1.5f); }},
        {"effect/lightning.bmp", Group::Effects, [](L) { return paintLightning(); }},
        {"effect/snowflake.bmp", Group::Effects, [](L) { return paintSnowflake(); }},
        {"effect/red.bmp", Group::Effects, [](L) { return paintSoftGlow(rgb(255, 70, 50), 32); }},
        {"effect/greenmarker.bmp", Group::Effects, [](L) { return paintGreenMarker(); }},
        {"effect/portal1.bmp", Group::Effects, [](L) { return paintPortalBand(rgb(255, 140, 30), 11); }},
        {"effect/portal2.bmp", Group::Effects, [](L) { return paintPortalBand(rgb(70, 170, 255), 23); }},

        {"light/green.bmp", Group::Lights, [](L) { return paintLightBeam(rgb(80, 255, 110)); }},
        {"light/red.bmp", Group::Lights, [](L) { return paintLightBeam(rgb(255, 80, 60)); }},
        // The lantern's own light: a warm lamp glow (a level may name it for any light).
        {"light/blue.bmp", Group::Lights, [](L) { return paintLightBeam(rgb(255, 184, 96)); }},
        {"light/purple.bmp", Group::Lights, [](L) { return paintLightBeam(rgb(200, 90, 255)); }},
        {"light/source.bmp", Group::Lights,
         [](L) { return paintCoreGlow(rgb(255, 226, 170), 2.2f, 9.0f, rgb(255, 255, 240), 1.2f); }},

        {"GUI/fill.bmp", Group::Gui, [](L) { return paintGuiFill(GuiPart::Window); }},
        {"GUI/edge.bmp", Group::Gui, [](L) { return paintGuiEdge(GuiPart::Window); }},
        {"GUI/vertex.bmp", Group::Gui, [](L) { return paintGuiVertex(GuiPart::Window); }},
        {"GUI/close.bmp", Group::Gui, [](L) { return paintCloseButton(); }},
        {"GUI/minimize.bmp", Group::Gui, [](L) { return paintMinimizeButton(); }},
        {"GUI/maximize.bmp", Group::Gui, [](L) { return paintMaximizeButton(); }},
        {"GUI/resize.bmp", Group::Gui, [](L) { return paintResizeHandle(); }},
        {"GUI/nobmp.bmp", Group::Gui, [](L) { return paintNoImage(); }},
        {"GUI/button/buttonfill.bmp", Group::Gui, [](L) { return paintGuiFill(GuiPart::Button); }},
        {"GUI/button/buttonedge.bmp", Group::Gui, [](L) { return paintGuiEdge(GuiPart::Button); }},
        {"GUI/button/buttonvertex.bmp", Group::Gui, [](L) { return paintGuiVertex(GuiPart::Button); }},
        {"GUI/trackbar/trackbarfill.bmp", Group::Gui, [](L) { return paintGuiFill(GuiPart::Trackbar); }},
        {"GUI/trackbar/trackbaredge.bmp", Group::Gui, [](L) { return paintGuiEdge(GuiPart::Trackbar); }},
        {"GUI/trackbar/trackbarvertex.bmp", Group::Gui, [](L) { return paintGuiVertex(GuiPart::Trackbar); }},
        {"GUI/trackbar/trackbarline.bmp", Group::Gui, [](L) { return paintTrackbarLine(); }},
        {"GUI/trackbar/trackbarbar.bmp", Group::Gui, [](L) { return paintTrackbarKnob(); }},
        {"GUI/scrollarea/scrollareafill.bmp", Group::Gui,
         [](L) { return paintGuiFill(GuiPart::ScrollArea); }},
        {"GUI/scrollarea/scrollareaedge.bmp", Group::Gui,
         [](L) { return paintGuiEdge(GuiPart::ScrollArea); }},
        {"GUI/scrollarea/scrollareavertex.bmp", Group::Gui,
         [](L) { return paintGuiVertex(GuiPart::ScrollArea); }},
        {"GUI/scrollarea/scrollarealine.bmp", Group::Gui, [](L) { return paintScrollLine(); }},
        {"GUI/scrollarea/scrollareabar.bmp", Group::Gui, [](L) { return paintScrollKnob(); }},
        {"GUI/scrollarea/scrollareaselected.bmp", Group::Gui, [](L) { return paintScrollSelected(); }},
    };
    // The reference outlives the call because the vector has static storage, and it is const so
    // that no caller can reorder or replace entries for the others. The path pointers refer to
    // string literals, which also last for the whole program, so a copied Artwork stays usable
    // without owning its path.
    return table;
}

// Returns a pointer to a string literal, so there is nothing to free. The wording is independent
// of the enumerator: Group::Gui gives "Windows and widgets". The order of the headings is not
// decided here but by the list inside writeContactSheet, so a new group needs its enumerator, a
// case in this switch and a place in that list; without the last, its pictures are neither counted
// nor drawn.
const char* groupTitle(Group group) {
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point here when a group is added; a default would silence that warning.
    switch (group) {
    case Group::Objects:
        return "Objects";
    case Group::Colours:
        return "Colours and coloured overlays";
    case Group::Icons:
        return "Editor icons";
    case Group::Menu:
        return "Menu";
    case Group::Effects:
        return "Effects";
    case Group::Lights:
        return "Lights";
    case Group::Gui:
        return "Windows and widgets";
    }
    // Reached only when the value matches no case, for example an integer cast to Group. The
    // return is needed because running off the end of a function with a result is undefined
    // behaviour, and it gives the caller a valid C string instead of null.
    return "";
}

} // namespace art
