// The numbering of image slots: the group bases every drawing and loading piece refers to.
#pragma once

namespace core {

/// Object images sit at 0..49; the other groups start at these bases.
inline constexpr int effectImageBase = 50;
inline constexpr int lightImageBase = 100;
inline constexpr int guiImageBase = 150;
inline constexpr int customImageBase = 200;
/// Custom images from bmps\custom take slots upwards from their base, below the snapshot range.
inline constexpr int customImageEnd = 1024;
/// Window-animation snapshots use slots of their own, so they never overwrite a loaded image.
inline constexpr int snapshotImageBase = 1024;
inline constexpr int snapshotImageEnd = 2048;

} // namespace core
