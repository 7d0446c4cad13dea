// The contact sheet: every generated picture on one PNG, grouped and labelled, for reviewing the art.
#pragma once

#include <string>

#include "tools/art/lettering.h"

namespace art {

/// Reads every picture of the catalogue from `bmpsFolder` with the game's own BMP loader and lays them
/// out on one PNG at `pngPath`, transparent pixels on a checkerboard, each labelled with its file name;
/// false when a picture is missing or unreadable (it is marked on the sheet) or the PNG cannot be written.
bool writeContactSheet(const std::string& pngPath, const std::string& bmpsFolder, const Lettering& lettering);

} // namespace art
