// The pair walks of a liquid box: the plain all-pairs reference walk and the grid walk that replays it.
#include "engine/physics/liquid_pairs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/physics/packed_lanes.h"

namespace physics {

namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// ---- The grid walk ---------------------------------------------------------------------------------
//
// The all-pairs walk visits (l, m) for l = 1..n, m = 1..n, and every repel moves both particles of its
// pair, so later pairs see earlier moves. Within row l, though, only pair (l, m) moves m: when the row
// reaches m, m still stands where it stood when the row began. Only l drifts along the row. So a row
// may gather its candidates once, as every m within 2r + D of l's position at the gather on both axes,
// where D is how far l may drift before the row gathers again, and visit them in ascending order. Every
// pair left out has squares that cannot overlap when it is visited, and such a visit does nothing, so
// the state after every visited pair is exactly that of the all-pairs walk.
//
// The gathers find particles through a grid: particles sorted by cell, row by row, so that the cells of
// one grid row that a gather needs are one contiguous run. Each particle is filed under the cell of its
// home, a point it stays within S (the slip) of, and the gathers look S further. A particle that slips
// further gets its current position as its new home and is moved to that cell's run.
//
// Timing matters here (up to a hundred boxes of 500 particles, every frame), and much of it is lost to
// mispredicted branches rather than to arithmetic, so the inner loops are written to be branch-free
// where the outcome is a coin toss.

// How far, in radii, l may drift from where its row gathered before the row gathers again.
constexpr double driftRadii = 0.25;
// How far, in radii, a particle may move from its home before it is filed again.
constexpr double slipRadii = 0.25;
// Gathers per row before the rest of the row simply visits every later pair (where l moves at almost
// every pair it would otherwise gather again and again).
constexpr int maxGathersPerRow = 4;
// A gather that would look at more than this fraction of the box's particles gives way to visiting every
// pair of the row (a freshly poured heap, where everything is near everything).
constexpr int32_t crowdFraction = 3;
// Below this many particles the setting up of the grid costs more than it saves.
constexpr int32_t minGridParticles = 32;
// Most grid cells along one axis; a wider spread gets larger cells.
constexpr int32_t maxAxisCells = 128;
// Places of the sorted order a gather copies at once, whatever the length of the run.
constexpr int32_t runPad = 16;
// 64-bit words of a bit set over particle numbers 0..maxLiquidParticles.
constexpr int32_t candidateWords = (maxLiquidParticles + 64) / 64;

// The cell along one axis: monotone in v, so a particle between two query bounds always lies in a cell
// between theirs, whatever the rounding; outside the grid it is the nearest edge cell.
int32_t axisCell(double v, double origin, double inv, int32_t cells) {
    // Clamped without branches; max(0, NaN) is 0 (NaN comes from an infinite bound with inv 0).
    const double t = std::min(std::max(0.0, (v - origin) * inv), static_cast<double>(cells - 1));
    return static_cast<int32_t>(t);
}

// Whether a is farther than limit from b along either axis (false for NaN), without a branch per axis.
inline bool fartherThan(Vec2 a, Vec2 b, double limit) {
    return (int{std::fabs(a.x - b.x) > limit} | int{std::fabs(a.y - b.y) > limit}) != 0;
}

// Cells along one axis for a spread of span: cells of size, or larger ones when there would be too many.
void axisCells(double span, double size, int32_t& cells, double& inv) {
    const double wanted = span / size;
    if (wanted < maxAxisCells - 1) {
        cells = static_cast<int32_t>(wanted) + 1;
        inv = 1.0 / size;
    } else if (std::isfinite(span)) {
        cells = maxAxisCells;
        inv = (maxAxisCells - 1) / span;
    } else {
        cells = 1;
        inv = 0.0;
    }
}

} // namespace

int32_t PairGrid::cellOf(Vec2 p) const {
    return axisCell(p.y, originY_, invY_, rows_) * columns_ + axisCell(p.x, originX_, invX_, columns_);
}

// Lays the grid over the particles and files each under the cell of its position, its home.
void PairGrid::build() {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (int32_t i = 1; i <= n_; ++i) {
        const Vec2 p = p_[i];
        if (!finite(p)) continue;
        if (!any) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            any = true;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    originX_ = minX;
    originY_ = minY;
    // A gather looks 2r + D + S around l: cells of half that make it a run of about five cells per row.
    const double cellSize = (2 * r_ + drift_ + slip_) / 2;
    axisCells(maxX - minX, cellSize, columns_, invX_);
    axisCells(maxY - minY, cellSize, rows_, invY_);

    // Counting sort by cell.
    const std::size_t cells = static_cast<std::size_t>(columns_) * rows_;
    cellStart_.assign(cells + 1, 0);
    for (int32_t i = 1; i <= n_; ++i) {
        cell_[i] = finite(p_[i]) ? cellOf(p_[i]) : -1;
        if (cell_[i] >= 0) ++cellStart_[cell_[i] + 1];
        home_[i] = p_[i];
    }
    for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    fill_.assign(cellStart_.begin(), cellStart_.end() - 1); // the next free place of each cell
    for (int32_t i = 1; i <= n_; ++i) {
        slot_[i] = -1;
        if (cell_[i] < 0) continue;
        slot_[i] = fill_[cell_[i]]++;
        order_[slot_[i]] = i;
    }
}

// Moves particle i to p; one that has slipped too far from its home is filed again.
inline void PairGrid::place(int32_t i, Vec2 p) {
    p_[i] = p;
    if (fartherThan(p, home_[i], slip_)) refile(i);
}

// Makes particle i's position its home and moves it to the run of that cell. It travels through the
// cells in between, exchanging places with the last (or first) particle of each and moving the border,
// so the cost is the number of cells passed, not the number of particles.
void PairGrid::refile(int32_t i) {
    home_[i] = p_[i];
    const int32_t to = cellOf(p_[i]);
    int32_t at = slot_[i];
    auto exchange = [this, &at](int32_t place) {
        const int32_t other = order_[place];
        order_[place] = order_[at];
        order_[at] = other;
        slot_[other] = at;
        at = place;
    };
    for (int32_t c = cell_[i]; c < to; ++c) {
        exchange(cellStart_[c + 1] - 1); // to the last place of cell c, which becomes cell c + 1's first
        --cellStart_[c + 1];
    }
    for (int32_t c = cell_[i]; c > to; --c) {
        exchange(cellStart_[c]); // to the first place of cell c, which becomes cell c - 1's last
        ++cellStart_[c];
    }
    slot_[i] = at;
    cell_[i] = to;
}

// Gathers every particle numbered above `after` within 2r + D of g on both axes, ascending, as the
// candidates, all but l itself (whose visit does nothing: the two coincide). False, gathering nothing, when
// the cells to look through hold so many particles that visiting every pair is cheaper. The slack covers the
// rounding of the box test and of these bounds, a few units in the last place of the coordinates involved,
// with a wide margin.
bool PairGrid::gather(Vec2 g, int32_t after, int32_t l) {
    const double slack = 1e-9 * (1.0 + std::fabs(g.x) + std::fabs(g.y) + r_);
    const double reach = 2 * r_ + drift_ + slack;
    const double far = reach + slip_ + slack; // a particle within reach has its home within far
    const int32_t x0 = axisCell(g.x - far, originX_, invX_, columns_);
    const int32_t x1 = axisCell(g.x + far, originX_, invX_, columns_);
    const int32_t y0 = axisCell(g.y - far, originY_, invY_, rows_);
    const int32_t y1 = axisCell(g.y + far, originY_, invY_, rows_);
    // The cells to look through are one run of the sorted order per grid row. The runs are copied into one
    // list, runPad places at a time whatever their length (the arrays have room past their ends), so that
    // one loop looks through them all: a loop per run would end at an unpredictable point in nearly every
    // run.
    int32_t* const near = nearby_.data();
    const int32_t* const order = order_.data();
    int32_t looks = 0;
    for (int32_t cy = y0; cy <= y1; ++cy) {
        const int32_t begin = cellStart_[cy * columns_ + x0];
        const int32_t length = cellStart_[cy * columns_ + x1 + 1] - begin;
        if (looks + length > n_ / crowdFraction) return false;
        std::memcpy(near + looks, order + begin, sizeof(int32_t) * runPad);
        if (length > runPad) std::memcpy(near + looks, order + begin, sizeof(int32_t) * length);
        looks += length;
    }

    // A bit set over the particle numbers puts the near ones in ascending order. Every look sets its bit,
    // to one only when near, which saves a branch and a copy per look.
    std::array<uint64_t, candidateWords> bits{};
    for (int32_t k = 0; k < looks; ++k) {
        const int32_t i = near[k];
        // Filed particles are finite, so the larger of the two distances decides for both.
        const bool isNear = std::max(std::fabs(p_[i].x - g.x), std::fabs(p_[i].y - g.y)) <= reach;
        bits[i >> 6] |= uint64_t{isNear} << (i & 63);
    }
    // l and the numbers up to `after` go.
    bits[l >> 6] &= ~(uint64_t{1} << (l & 63));
    const int32_t first = (after + 1) >> 6;
    bits[first] &= ~uint64_t{0} << ((after + 1) & 63);
    // Read out the first four bits of every word whether it has them or not (the array has room past the
    // end): a loop over a word's bits would end at an unpredictable point in nearly every word.
    int32_t* const out = candidates_.data();
    int32_t total = 0;
    for (int32_t w = first; w < candidateWords; ++w) {
        uint64_t word = bits[w];
        for (int32_t j = 0; j < 4; ++j) {
            // The top bit keeps the count defined (and branch-free) for an empty word; it changes nothing
            // for a word that has a lower bit.
            out[total] = w * 64 + std::countr_zero(word | uint64_t{1} << 63);
            total += word != 0;
            word &= word - 1;
        }
        for (; word != 0; word &= word - 1) out[total++] = w * 64 + std::countr_zero(word);
    }
    candidateCount_ = total;
    return true;
}

// Starts the first row from `from` on whose particle is filed (a non-finite particle's squares overlap
// nothing, so its row does nothing); false when no row is left.
[[gnu::always_inline]] inline bool PairGrid::beginRow(Cursor& c, int32_t from) {
    int32_t l = from;
    while (l <= n_ && cell_[l] < 0) ++l;
    if (l > n_) return false;
    c.l = l;
    c.lp = p_[l];
    c.after = 0;
    c.gathers = 0;
    gatherFor(c);
    return true;
}

// Gathers the rest of the row around l's position; after the last gather allowed, or in a crowd, the rest
// of the row simply visits every later pair.
[[gnu::always_inline]] inline void PairGrid::gatherFor(Cursor& c) {
    if (c.gathers < maxGathersPerRow && gather(c.lp, c.after, c.l)) {
        ++c.gathers;
        c.g = c.lp;
        c.everyLater = false;
    } else {
        // Every later m but l, written out: the walks then read their next pair the one way.
        c.everyLater = true;
        int32_t* const out = candidates_.data();
        int32_t total = 0;
        for (int32_t m = c.after + 1; m <= n_; ++m) {
            out[total] = m;
            total += m != c.l;
        }
        candidateCount_ = total;
    }
    c.next = candidates_.data();
    c.end = c.next + candidateCount_;
}

void PairGrid::start(LiquidBox& box) {
    n_ = usedParticles(box);
    r_ = box.radius;
    drift_ = driftRadii * r_;
    slip_ = slipRadii * r_;
    const double diameter = 2 * r_;
    farSquared_ =
        diameter > 1e-100 && diameter < 1e100 ? diameter * diameter : std::numeric_limits<double>::infinity();
    const std::size_t slots = static_cast<std::size_t>(n_) + 1;
    p_.resize(slots);
    home_.resize(slots);
    cell_.resize(slots);
    slot_.resize(slots);
    order_.resize(slots + runPad);
    nearby_.resize(slots + runPad);
    candidates_.resize(slots + 4);
    for (int32_t i = 1; i <= n_; ++i) p_[i] = box.particles[i].p;
    build();
}

void PairGrid::finish(LiquidBox& box) const {
    for (int32_t i = 1; i <= n_; ++i) box.particles[i].p = p_[i];
}

// One visit of pair (l, m) of a box walking alone, the box test and repel of the all-pairs walk, or the end
// of the row; false once the last row has ended. Alone, a walk waits for the square root and divisions of
// every visit it makes, so it skips them for the pairs that cannot repel: those whose squares do not
// overlap, and most of those 2r or more apart (sqrt is monotone and gives back 2r from (2r)², so |d|² at or
// above (2r)² means |d| >= 2r).
[[gnu::always_inline]] inline bool PairGrid::visitNext(Cursor& c) {
    if (c.next == c.end) {
        place(c.l, c.lp);
        return beginRow(c, c.l + 1);
    }
    const int32_t m = *c.next++;
    Vec2 mp = p_[static_cast<std::size_t>(m)];
    if (!squaresOverlap(c.lp, mp, r_)) return true;
    const Vec2 d = mp - c.lp;
    if (d.x * d.x + d.y * d.y >= farSquared_ || !repelPositions(c.lp, mp, r_)) return true;
    place(m, mp);
    if (c.everyLater) return true;
    c.after = m;
    // Once l has drifted too far for the gathered set, the rest of the row is gathered anew.
    if (fartherThan(c.lp, c.g, drift_)) gatherFor(c);
    return true;
}

void PairGrid::walkAlone() {
    Cursor c;
    for (bool more = beginRow(c, 1); more;) more = visitNext(c);
}

// ---- Walking boxes in lockstep -------------------------------------------------------------------------
//
// Each visit of a row starts from where the visit before left l, so one walk waits at nearly every visit for
// a square root and two divisions. Boxes share nothing, so the walks of several go in lockstep, one box per
// packed lane, and one turn computes a visit of each. A visit is computed in full whether or not its pair
// repels, then kept or dropped by a mask: whether two neighbours overlap is a coin toss that a branch would
// guess wrong every few visits. Row ends, gathers and refiles come every twenty visits or so; they are
// handled box by box outside the lanes.

namespace {

static_assert(boxesTogether == packed::width, "one box per lane of the widest walk");

// intervalsOverlap, lane by lane.
template <class Lanes, class Mask>
[[gnu::always_inline]] inline Mask lanesOverlap(Lanes aMin, Lanes aMax, Lanes bMin, Lanes bMax) {
    const Mask right = bMin > aMin;
    return (right & (bMin < aMax)) | (~right & (aMin < bMax));
}

// Whether each lane is finite, read from its exponent bits: a test of a cycle or two, where the walk waits
// for it.
template <class Lanes, class Mask> [[gnu::always_inline]] inline Mask finiteLanes(Lanes v) {
    Mask bits;
    __builtin_memcpy(&bits, &v, sizeof bits);
    constexpr long long exponent = 0x7ff0000000000000;
    return (bits & exponent) != exponent;
}

// Whether std::fabs(d) > limit, lane by lane (false for NaN, as there).
template <class Lanes, class Mask> [[gnu::always_inline]] inline Mask beyond(Lanes d, Lanes limit) {
    return (d > limit) | (d < -limit);
}

} // namespace

// The lockstep walk, compiled for every x86-64 (two boxes at a time) and, behind a CPU check, for AVX2
// (four).
struct LaneWalks {
    template <class Lanes, class Mask, class Sqrt>
    [[gnu::always_inline]] static inline void walk(PairGrid* const* grids, int32_t count);

    using Function = void (*)(PairGrid* const*, int32_t);
    [[gnu::flatten]] static void portable(PairGrid* const* grids, int32_t count);
#if defined(__x86_64__) && defined(__GNUC__)
    [[gnu::target("avx2"), gnu::flatten]] static void avx2(PairGrid* const* grids, int32_t count);
#endif
    static Function choose();
};

template <class Lanes, class Mask, class Sqrt>
inline void LaneWalks::walk(PairGrid* const* grids, int32_t count) {
    constexpr int32_t width = sizeof(Lanes) / sizeof(double);
    PairGrid::Cursor cursor[width];
    bool active[width] = {};
    int32_t live = 0;
    // Per lane: l's position, where its row last gathered, the radius and the distances that follow from it,
    // and all ones where the row walks a gather rather than every later pair. A lane without a box (or whose
    // box is done) is idle: it visits a spare point, and keeps nothing.
    Lanes lx{}, ly{}, gx{}, gy{}, r{}, drift{}, slip{};
    Mask gathered{};
    Mask idle = Mask{} - 1;
    Vec2 spare{};
    // Copies what the cursor of lane j says into the lanes, after a row began or gathered.
    auto toLanes = [&](int32_t j) {
        const PairGrid::Cursor& c = cursor[j];
        lx[j] = c.lp.x;
        ly[j] = c.lp.y;
        gx[j] = c.g.x;
        gy[j] = c.g.y;
        gathered[j] = c.everyLater ? 0 : -1;
    };
    for (int32_t j = 0; j < count; ++j) {
        const PairGrid& g = *grids[j];
        r[j] = g.r_;
        drift[j] = g.drift_;
        slip[j] = g.slip_;
        active[j] = grids[j]->beginRow(cursor[j], 1);
        if (active[j]) toLanes(j);
        idle[j] = active[j] ? 0 : -1;
        live += active[j];
    }
    const Lanes twoR = 2.0 * r;
    const Lanes zero{};

    while (live > 0) {
        // Each lane's next pair (l, m): where m stands and where its home is.
        int32_t m[width] = {};
        Vec2* at[width];
        const Vec2* home[width];
#pragma GCC unroll 4
        for (int32_t j = 0; j < width; ++j) {
            at[j] = &spare;
            home[j] = &spare;
            if (!active[j]) continue;
            PairGrid& g = *grids[j];
            PairGrid::Cursor& c = cursor[j];
            bool more = true;
            while (more && c.next == c.end) {
                // The row has ended: l goes back to the table and the next row begins.
                g.place(c.l, {lx[j], ly[j]});
                more = g.beginRow(c, c.l + 1);
                if (more) toLanes(j);
            }
            if (!more) {
                active[j] = false;
                idle[j] = -1;
                --live;
                continue;
            }
            m[j] = *c.next++;
            at[j] = &g.p_[static_cast<std::size_t>(m[j])];
            home[j] = &g.home_[static_cast<std::size_t>(m[j])];
        }
        Lanes mx, my, hx, hy;
#pragma GCC unroll 4
        for (int32_t j = 0; j < width; ++j) {
            mx[j] = at[j]->x;
            my[j] = at[j]->y;
            hx[j] = home[j]->x;
            hy[j] = home[j]->y;
        }

        // The box test and repelPositions of every lane, in the same operations in the same order.
        const Lanes dx = mx - lx;
        const Lanes dy = my - ly;
        const Lanes dist = Sqrt::of(dx * dx + dy * dy);
        const Lanes ex = dx / dist * (twoR - dist) * liquidStiffness;
        const Lanes ey = dy / dist * (twoR - dist) * liquidStiffness;
        const Lanes newLx = lx - ex / 2;
        const Lanes newLy = ly - ey / 2;
        const Lanes newMx = mx + ex / 2;
        const Lanes newMy = my + ey / 2;
        const Mask overlap = lanesOverlap<Lanes, Mask>(lx - r, lx + r, mx - r, mx + r) &
                             lanesOverlap<Lanes, Mask>(ly - r, ly + r, my - r, my + r);
        const Mask finite = finiteLanes<Lanes, Mask>(newLx) & finiteLanes<Lanes, Mask>(newLy) &
                            finiteLanes<Lanes, Mask>(newMx) & finiteLanes<Lanes, Mask>(newMy);
        const Mask kept = ~idle & overlap & ~(dist >= twoR) & (dist != zero) & finite;

        lx = kept ? newLx : lx;
        ly = kept ? newLy : ly;
        const Lanes keptX = kept ? newMx : mx;
        const Lanes keptY = kept ? newMy : my;
#pragma GCC unroll 4
        for (int32_t j = 0; j < width; ++j) *at[j] = {keptX[j], keptY[j]};

        // m slipped too far from its home; l drifted too far for the gathered set (the rest of its row, after
        // m, is gathered anew).
        const Mask slipped =
            kept & (beyond<Lanes, Mask>(keptX - hx, slip) | beyond<Lanes, Mask>(keptY - hy, slip));
        const Mask drifted =
            kept & gathered & (beyond<Lanes, Mask>(lx - gx, drift) | beyond<Lanes, Mask>(ly - gy, drift));
        const Mask events = slipped | drifted;
        int32_t any = 0;
#pragma GCC unroll 4
        for (int32_t j = 0; j < width; ++j) any |= static_cast<int32_t>(events[j] & 1);
        if (any == 0) continue;
#pragma GCC unroll 4
        for (int32_t j = 0; j < width; ++j) {
            if (slipped[j] != 0) grids[j]->refile(m[j]);
            if (drifted[j] == 0) continue;
            PairGrid::Cursor& c = cursor[j];
            c.lp = {lx[j], ly[j]};
            c.after = m[j];
            grids[j]->gatherFor(c);
            toLanes(j);
        }
    }
}

void LaneWalks::portable(PairGrid* const* grids, int32_t count) {
#if defined(__x86_64__) && defined(__GNUC__)
    for (int32_t j = 0; j < count; j += 2)
        walk<packed::HalfLanes, packed::HalfMask, packed::HalfSqrt>(grids + j, std::min(2, count - j));
#else
    walk<packed::Lanes, packed::Mask, packed::BaselineSqrt>(grids, count);
#endif
}

#if defined(__x86_64__) && defined(__GNUC__)
void LaneWalks::avx2(PairGrid* const* grids, int32_t count) {
    // Two boxes go in two lanes (one walks alone, see walkTogether): a turn of four lanes costs more, with
    // half of them idle.
    if (count <= 2) {
        walk<packed::HalfLanes, packed::HalfMask, packed::HalfSqrt>(grids, count);
    } else {
        walk<packed::Lanes, packed::Mask, packed::Avx2Sqrt>(grids, count);
    }
}
#endif

LaneWalks::Function LaneWalks::choose() {
#if defined(__x86_64__) && defined(__GNUC__)
    if (packed::hasAvx2()) return avx2;
#endif
    return portable;
}

void PairGrid::walkTogether(PairGrid* const* grids, LiquidBox* const* boxes, int32_t count) {
    static const LaneWalks::Function walk = LaneWalks::choose();
    count = std::clamp(count, 0, boxesTogether);
    for (int32_t j = 0; j < count; ++j) grids[j]->start(*boxes[j]);
    if (count == 1) {
        grids[0]->walkAlone();
    } else {
        walk(grids, count);
    }
    for (int32_t j = 0; j < count; ++j) grids[j]->finish(*boxes[j]);
}

namespace {

// The reference walk: every ordered pair, l = m and both orders included.
void walkAllPairs(LiquidBox& box) {
    const int32_t n = usedParticles(box);
    const double r = box.radius;
    for (int32_t l = 1; l <= n; ++l) {
        for (int32_t m = 1; m <= n; ++m) {
            Vec2 lp = box.particles[l].p;
            Vec2 mp = box.particles[m].p;
            if (!squaresOverlap(lp, mp, r) || !repelPositions(lp, mp, r)) continue;
            box.particles[l].p = lp;
            box.particles[m].p = mp;
        }
    }
}

// Whether the box takes the grid walk: a finite radius above 0 and enough particles to pay for the grid.
bool takesGrid(const LiquidBox& box, PairWalk walk) {
    const double r = box.radius;
    return walk == PairWalk::Grid && r > 0 && usedParticles(box) >= minGridParticles &&
           std::isfinite(2 * r + r);
}

} // namespace

void repelPairsWith(LiquidBox& box, PairWalk walk, PairGrid& grid) {
    LiquidBox* const boxes[] = {&box};
    repelPairsTogether(boxes, 1, walk, &grid);
}

void repelPairsTogether(LiquidBox* const* boxes, int32_t count, PairWalk walk, PairGrid* grids) {
    PairGrid* gridded[boxesTogether];
    LiquidBox* griddedBoxes[boxesTogether];
    int32_t together = 0;
    for (int32_t j = 0; j < count && j < boxesTogether; ++j) {
        LiquidBox& box = *boxes[j];
        // Pairs repel only closer than 2r, and no distance is below 0: with r <= 0 (or NaN) no pair moves.
        if (!(box.radius > 0)) continue;
        if (takesGrid(box, walk)) {
            gridded[together] = &grids[j];
            griddedBoxes[together++] = &box;
        } else {
            walkAllPairs(box);
        }
    }
    if (together > 0) PairGrid::walkTogether(gridded, griddedBoxes, together);
}

} // namespace physics
