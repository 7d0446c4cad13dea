// The pair walks of a liquid box: the plain all-pairs reference walk and the grid walk that replays it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/liquids.h"

namespace physics {

/// The used particle slots of a box, never past the table's end.
inline int32_t usedParticles(const LiquidBox& box) {
    return std::clamp(box.count, 0, maxLiquidParticles);
}

/// Whether all four numbers are finite, in one comparison.
// x - x is 0 for a finite x and NaN for an infinity or NaN, and a sum with a NaN is NaN: no branches in the
// innermost loop.
inline bool allFinite(Vec2 a, Vec2 b) {
    return ((a.x - a.x) + (a.y - a.y) + (b.x - b.x) + (b.y - b.y)) == 0;
}

/// Pushes two positions apart by a fifth of their overlap, half each; false when they do not move.
// They do not move when 2r or more apart, coincident, or when a move would leave the finite numbers. Both
// pair walks go through here, so they compute bit for bit the same.
inline bool repelPositions(Vec2& lp, Vec2& mp, double r) {
    Vec2 d = mp - lp;
    const double c = std::sqrt(d.x * d.x + d.y * d.y); // |d|, computed as core::length does, inlined
    if (c >= 2 * r || c == 0) return false;
    d = d / c * (2 * r - c) * liquidStiffness;
    const Vec2 newL = lp - d / 2;
    const Vec2 newM = mp + d / 2;
    if (!allFinite(newL, newM)) return false;
    lp = newL;
    mp = newM;
    return true;
}

/// Most boxes whose grid walks go side by side (see PairGrid::walkTogether).
inline constexpr int32_t boxesTogether = 4;

/// Scratch of the grid walk, kept from frame to frame so that its arrays are allocated once.
// Each on its own cache lines: the lanes of a threaded frame write their grids at once.
class alignas(64) PairGrid {
  public:
    /// Visits the pairs of boxes[0..count) (at most boxesTogether, all different, each with a finite radius
    /// > 0), grids[j] the scratch of boxes[j], each box exactly as the all-pairs walk does. The walks go in
    /// lockstep, one visit of each box per turn, the turn's arithmetic in packed lanes: a walk is a chain of
    /// square roots and divisions, each waiting for the one before, and the boxes' chains share nothing. A
    /// box alone walks by itself, skipping the arithmetic of the pairs that cannot repel.
    static void walkTogether(PairGrid* const* grids, LiquidBox* const* boxes, int32_t count);

  private:
    // Where a walk stands between two visits: the row l, and the candidates still to visit. In the lockstep
    // walk, l's position during the row, and where the row last gathered, are kept in the walk's lanes and
    // written here only around a gather; a box walking alone keeps them here. l's position goes back to the
    // table when the row ends; nothing reads it meanwhile, as the row skips l itself.
    struct Cursor {
        int32_t l = 0;
        const int32_t* next = nullptr; // the next candidate
        const int32_t* end = nullptr;  // the end of the candidates
        int32_t after = 0;             // the pairs up to (l, after) are done
        int32_t gathers = 0;           // gathers of this row so far
        bool everyLater = false;       // the candidates are every m from after + 1 on but l, not a gather
        Vec2 lp, g;                    // l's position, and where the row last gathered
    };

    friend struct LaneWalks;
    void start(LiquidBox& box);
    void finish(LiquidBox& box) const;
    void build();
    int32_t cellOf(Vec2 p) const;
    void place(int32_t i, Vec2 p);
    void refile(int32_t i);
    bool gather(Vec2 g, int32_t after, int32_t l);
    bool beginRow(Cursor& c, int32_t from);
    void gatherFor(Cursor& c);
    bool visitNext(Cursor& c);
    void walkAlone();

    int32_t n_ = 0;
    double r_ = 0.0;
    double drift_ = 0.0;
    double slip_ = 0.0;
    double farSquared_ = 0.0; // (2r)², or infinity where squaring 2r would round away from it
    // Per particle 1..n: the current position, its home and the cell it is filed under, and its place in
    // the sorted order. A non-finite particle overlaps nothing and is filed nowhere (-1).
    std::vector<Vec2> p_, home_;
    std::vector<int32_t> cell_, slot_;
    std::vector<int32_t> order_;           // particles sorted by the cell they are filed under
    std::vector<int32_t> cellStart_;       // first place of each cell in the sorted order, and the end
    std::vector<int32_t> fill_;            // scratch of the sort
    std::vector<int32_t> nearby_;          // scratch of a gather
    std::vector<int32_t> candidates_;      // the current gather, ascending, in its first candidateCount_
    int32_t candidateCount_ = 0;           // (or every m after the last pair done, but l)
    double originX_ = 0.0, originY_ = 0.0; // grid origin
    double invX_ = 0.0, invY_ = 0.0;       // cells per unit along each axis
    int32_t columns_ = 1, rows_ = 1;
};

/// Visits every ordered pair of the box in order as `walk` says; grid is the grid walk's scratch.
void repelPairsWith(LiquidBox& box, PairWalk walk, PairGrid& grid);

/// repelPairsWith for boxes[0..count) (at most boxesTogether, all different), grids[j] the scratch of
/// boxes[j]; the grid walks among them go together.
void repelPairsTogether(LiquidBox* const* boxes, int32_t count, PairWalk walk, PairGrid* grids);

} // namespace physics
