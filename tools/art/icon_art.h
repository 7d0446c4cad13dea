// The desktop icon: the two players on a night tile, painted at any size for the launcher menus.
#pragma once

#include "tools/art/canvas.h"

namespace art {

/// The icon as a size x size canvas, transparent outside its rounded tile.
Canvas paintAppIcon(int size);

} // namespace art
