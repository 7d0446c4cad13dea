// The list of every picture the game loads: its path under bmps/, its group and its painter.
#pragma once

#include <vector>

#include "tools/art/canvas.h"
#include "tools/art/lettering.h"

namespace art {

/// The groups of the contact sheet, in the order it shows them.
enum class Group { Objects, Colours, Icons, Menu, Effects, Lights, Gui };

/// One picture: `path` is relative to the bmps folder, with "/" between folders.
struct Artwork {
    const char* path;
    Group group;
    Image (*paint)(const Lettering& lettering);
};

/// Every picture, in the order the game loads them within each group.
const std::vector<Artwork>& artworks();
/// The heading of a group on the contact sheet.
const char* groupTitle(Group group);

} // namespace art
