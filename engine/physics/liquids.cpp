// Liquid boxes: adding and removing them, and the liquids frame (integrate, keep inside, repel).
//
// Sections: helpers - adding and removing boxes - integrate - keep inside - repel and the pair walks -
// the liquids frame.
#include "engine/physics/liquids.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/numbers.h"
#include "engine/core/vec2.h"
#include "engine/physics/workers.h"

namespace physics {

using core::f32;
using core::roundToInt;

namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Whether all four numbers are finite: x - x is 0 for a finite x and NaN for an infinity or NaN, and a
// sum with a NaN is NaN. One comparison instead of four branches, in the innermost loop.
bool allFinite(Vec2 a, Vec2 b) {
    return ((a.x - a.x) + (a.y - a.y) + (b.x - b.x) + (b.y - b.y)) == 0;
}

// The used particle slots of a box and the used box slots, never past the tables' ends.
int32_t usedParticles(const LiquidBox& box) {
    return std::clamp(box.count, 0, maxLiquidParticles);
}
int32_t usedBoxes(const World& world) {
    return std::clamp(world.liquidBoxCount, 0, maxLiquidBoxes);
}

// The repel rule on two positions: pushes them apart by a fifth of their overlap, half each. Returns
// false, moving nothing, when they are 2r or more apart, coincide, or a move would leave the finite
// numbers. Both pair walks go through here, so they compute bit for bit the same.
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
// 64-bit words of a bit set over particle numbers 0..maxLiquidParticles.
constexpr int32_t candidateWords = (maxLiquidParticles + 64) / 64;

// The cell along one axis: monotone in v, so a particle between two query bounds always lies in a cell
// between theirs, whatever the rounding; outside the grid it is the nearest edge cell.
int32_t axisCell(double v, double origin, double inv, int32_t cells) {
    // Clamped without branches; max(0, NaN) is 0 (NaN comes from an infinite bound with inv 0).
    const double t = std::min(std::max(0.0, (v - origin) * inv), static_cast<double>(cells - 1));
    return static_cast<int32_t>(t);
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

// The square of half-size r around a particle, its bounds computed as the box test computes them.
struct Square {
    double minX, maxX, minY, maxY;
};

Square squareAround(Vec2 p, double r) {
    return {p.x - r, p.x + r, p.y - r, p.y + r};
}

bool overlap(const Square& a, const Square& b) {
    return (int{intervalsOverlap(a.minX, a.maxX, b.minX, b.maxX)} &
            int{intervalsOverlap(a.minY, a.maxY, b.minY, b.maxY)}) != 0;
}

// Scratch of the grid walk, kept over the boxes of one frame so that its arrays are allocated once.
class PairGrid {
  public:
    // Visits the pairs of the box exactly as the all-pairs walk does; the box needs a finite radius > 0.
    void walk(LiquidBox& box);

  private:
    void build();
    int32_t cellOf(Vec2 p) const;
    void place(int32_t i, Vec2 p);
    void refile(int32_t i);
    bool gather(Vec2 g, int32_t after);
    void walkRow(int32_t l);

    int32_t n_ = 0;
    double r_ = 0.0;
    double drift_ = 0.0;
    double slip_ = 0.0;
    double farSquared_ = 0.0; // (2r)², or infinity where 2r is too large or small for the square to be exact
    // Per particle 1..n: the current position and square, its home and the cell it is filed under, and
    // its place in the sorted order. A non-finite particle overlaps nothing and is filed nowhere (-1).
    std::vector<Vec2> p_, home_;
    std::vector<Square> square_;
    std::vector<int32_t> cell_, slot_;
    std::vector<int32_t> order_;      // particles sorted by the cell they are filed under
    std::vector<int32_t> cellStart_;  // first place of each cell in the sorted order, and the end
    std::vector<int32_t> fill_;       // scratch of the sort
    std::vector<int32_t> nearby_;     // scratch of a gather
    std::vector<int32_t> candidates_; // the current gather, ascending, in its first candidateCount_
    int32_t candidateCount_ = 0;
    double originX_ = 0.0, originY_ = 0.0; // grid origin
    double invX_ = 0.0, invY_ = 0.0;       // cells per unit along each axis
    int32_t columns_ = 1, rows_ = 1;
};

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
    square_[i] = squareAround(p, r_);
    if ((int{std::fabs(p.x - home_[i].x) > slip_} | int{std::fabs(p.y - home_[i].y) > slip_}) != 0) refile(i);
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
// candidates (l itself may be among them). False, gathering nothing, when the cells to look through hold
// so many particles that visiting every pair is cheaper. The slack covers the rounding of the box test
// and of these bounds, a few units in the last place of the coordinates involved, with a wide margin.
bool PairGrid::gather(Vec2 g, int32_t after) {
    const double slack = 1e-9 * (1.0 + std::fabs(g.x) + std::fabs(g.y) + r_);
    const double reach = 2 * r_ + drift_ + slack;
    const double far = reach + slip_ + slack; // a particle within reach has its home within far
    const int32_t x0 = axisCell(g.x - far, originX_, invX_, columns_);
    const int32_t x1 = axisCell(g.x + far, originX_, invX_, columns_);
    const int32_t y0 = axisCell(g.y - far, originY_, invY_, rows_);
    const int32_t y1 = axisCell(g.y + far, originY_, invY_, rows_);
    int32_t looks = 0;
    for (int32_t cy = y0; cy <= y1; ++cy)
        looks += cellStart_[cy * columns_ + x1 + 1] - cellStart_[cy * columns_ + x0];
    if (looks > n_ / crowdFraction) return false;

    // Every look is written and kept only when near, which saves a branch per look.
    int32_t* const near = nearby_.data();
    int32_t count = 0;
    for (int32_t cy = y0; cy <= y1; ++cy) {
        const int32_t end = cellStart_[cy * columns_ + x1 + 1];
        for (int32_t k = cellStart_[cy * columns_ + x0]; k < end; ++k) {
            const int32_t i = order_[k];
            near[count] = i;
            // Filed particles are finite, so the larger of the two distances decides for both.
            count += std::max(std::fabs(p_[i].x - g.x), std::fabs(p_[i].y - g.y)) <= reach;
        }
    }
    // A bit set over the particle numbers puts them in ascending order; the numbers up to `after` go.
    std::array<uint64_t, candidateWords> bits{};
    for (int32_t k = 0; k < count; ++k) bits[near[k] >> 6] |= uint64_t{1} << (near[k] & 63);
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

void PairGrid::walkRow(int32_t l) {
    // l's position and square live here during its row and go back to the tables when it ends; nothing
    // reads them meanwhile (the row skips l itself).
    Vec2 lp = p_[l];
    Square lSquare = square_[l];
    // One visit of pair (l, m): the box test and repel of the all-pairs walk. True when it moved them.
    auto visit = [&](int32_t m) {
        if (m == l || !overlap(lSquare, square_[m])) return false;
        Vec2 mp = p_[m];
        // Most pairs whose squares overlap but whose particles are 2r or more apart end here, before the
        // square root: sqrt is monotone and gives back 2r from (2r)², so |d|² >= (2r)² means |d| >= 2r.
        const Vec2 d = mp - lp;
        if (d.x * d.x + d.y * d.y >= farSquared_) return false;
        if (!repelPositions(lp, mp, r_)) return false;
        place(m, mp);
        lSquare = squareAround(lp, r_);
        return true;
    };
    int32_t after = 0; // the pairs up to (l, after) are done
    for (int gathers = 0; gathers < maxGathersPerRow; ++gathers) {
        const Vec2 g = lp;
        if (!gather(g, after)) break;
        bool drifted = false;
        for (int32_t k = 0; k < candidateCount_ && !drifted; ++k) {
            const int32_t m = candidates_[k];
            if (!visit(m)) continue;
            // Once l has drifted too far for the gathered set, the rest of the row is gathered anew.
            drifted = (int{std::fabs(lp.x - g.x) > drift_} | int{std::fabs(lp.y - g.y) > drift_}) != 0;
            after = m;
        }
        if (!drifted) {
            place(l, lp);
            return;
        }
    }
    // A crowd, or l keeps drifting: the rest of the row visits every later pair.
    for (int32_t m = after + 1; m <= n_; ++m) visit(m);
    place(l, lp);
}

void PairGrid::walk(LiquidBox& box) {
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
    square_.resize(slots);
    cell_.resize(slots);
    slot_.resize(slots);
    order_.resize(slots);
    nearby_.resize(slots);
    candidates_.resize(slots + 4);
    for (int32_t i = 1; i <= n_; ++i) {
        p_[i] = box.particles[i].p;
        square_[i] = squareAround(p_[i], r_);
    }
    build();
    for (int32_t l = 1; l <= n_; ++l) {
        // A non-finite particle's squares overlap nothing, so its row does nothing.
        if (cell_[l] >= 0) walkRow(l);
    }
    for (int32_t i = 1; i <= n_; ++i) box.particles[i].p = p_[i];
}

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

void repelPairsWith(LiquidBox& box, PairWalk walk, PairGrid& grid) {
    const double r = box.radius;
    // Pairs repel only closer than 2r, and no distance is below 0: with r <= 0 (or NaN) no pair ever moves.
    if (!(r > 0)) return;
    if (walk == PairWalk::AllPairs || usedParticles(box) < minGridParticles || !std::isfinite(2 * r + r)) {
        walkAllPairs(box);
        return;
    }
    grid.walk(box);
}

} // namespace

// ---- Adding and removing boxes ---------------------------------------------------------------------

LiquidBox* addLiquidBox(World& world, core::Random& random, Entity* parent, int radius,
                        const std::string& type, int n) {
    if (!parent) return nullptr;
    const int32_t slot = usedBoxes(world) + 1;
    if (slot > maxLiquidBoxes) return nullptr;
    LiquidBox& box = world.liquidBoxes[slot];
    box.count = 0;
    box.radius = radius;
    box.parent = parent;
    world.liquidBoxCount = slot;
    for (int i = 0; i < n; ++i) {
        if (!addLiquidParticle(world, random, box, type)) break;
    }
    return &box;
}

LiquidParticle* addLiquidParticle(World& world, core::Random& random, LiquidBox& box,
                                  const std::string& type) {
    if (box.count < 0 || box.count >= maxLiquidParticles || !box.parent) return nullptr;
    // A container whose centre is not a finite point has no place to pour into.
    const Vec2 centre = box.parent->centre;
    if (!finite(centre)) return nullptr;
    // Four draws in this order: position x, y, then previous position x, y.
    const int r1 = random.next(100);
    const int r2 = random.next(100);
    const int r3 = random.next(100);
    const int r4 = random.next(100);
    LiquidParticle& q = box.particles[++box.count];
    q.p = centre + Vec2{r1 / 100.0, r2 / 100.0};
    q.oldp = centre + Vec2{r3 / 100.0, r4 / 100.0};
    q.a = world.gravity;
    q.type = type;
    return &q;
}

void removeLiquidBox(World& world, int k) {
    const int32_t count = usedBoxes(world);
    if (k < 1 || k > count) return;
    for (int32_t i = k; i < count; ++i) world.liquidBoxes[i] = std::move(world.liquidBoxes[i + 1]);
    // The vacated slot is left empty, as clearWorld leaves every slot it empties.
    LiquidBox& vacated = world.liquidBoxes[count];
    vacated.count = 0;
    vacated.radius = 0.0;
    vacated.parent = nullptr;
    world.liquidBoxCount = count - 1;
}

// ---- Integrate ---------------------------------------------------------------------------------------

void integrate(const World& world, LiquidBox& box) {
    const float dt2 =
        f32(world.timeStep * world.timeStep); // timeStep² in single precision, as the step has it
    const int32_t n = usedParticles(box);
    for (int32_t i = 1; i <= n; ++i) {
        LiquidParticle& q = box.particles[i];
        const Vec2 t = q.p;
        Vec2 p = q.p * 2.0 - q.oldp + q.a * static_cast<double>(dt2);
        const Vec2 v = p - t;
        p = p - v * liquidDamping;
        if (finite(p)) {
            q.p = p;
            q.oldp = t;
        } else {
            // A step out of the finite numbers (a runaway acceleration): the particle stops where it is.
            q.oldp = q.p;
        }
    }
}

// ---- Keep inside ---------------------------------------------------------------------------------------

void keepInside(LiquidBox& box) {
    const Entity* parent = box.parent;
    if (!parent) return;
    std::size_t corners = parent->particles.size();
    // A body without a type is a circle, whose last particle is its centre rather than a rim point.
    if (parent->type.empty() && corners > 0) --corners;
    // Fewer than two points enclose nothing: the liquid is left alone.
    if (corners < 2) return;

    // The outline: the rim points sorted by bearing around the centre (clockwise on screen), by adjacent
    // swaps until none is out of order. The bearing of a point on the centre is 0, never NaN.
    std::vector<std::pair<double, Vec2>> outline;
    outline.reserve(corners);
    for (std::size_t i = 0; i < corners; ++i) {
        const Vec2 q = parent->particles[i]->p;
        outline.emplace_back(core::bearing(parent->centre, q), q);
    }
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t i = 0; i + 1 < corners; ++i) {
            if (outline[i].first > outline[i + 1].first) {
                std::swap(outline[i], outline[i + 1]);
                swapped = true;
            }
        }
    }

    // Each edge a->b; the last edge closes the outline. n is the normal of the signed distance from the
    // line a->b, computed once per edge exactly as core::signedDistance computes it for every point, and
    // u the unit vector a particle is pushed along.
    struct Edge {
        Vec2 a, n, u;
    };
    std::vector<Edge> edges;
    edges.reserve(corners);
    for (std::size_t i = 0; i < corners; ++i) {
        const Vec2 a = outline[i].second;
        const Vec2 b = outline[(i + 1) % corners].second;
        edges.push_back(
            {a, core::normalize({-(b.y - a.y), b.x - a.x}), core::normalize({a.y - b.y, b.x - a.x})});
    }

    const double w = liquidWallRadii * box.radius;
    const int32_t wall = roundToInt(w);
    const int32_t n = usedParticles(box);
    for (int32_t i = 1; i <= n; ++i) {
        LiquidParticle& q = box.particles[i];
        for (const Edge& e : edges) {
            const int32_t c = roundToInt(f32(core::dot(q.p - e.a, e.n))); // the signed distance, rounded
            if (c >= wall) continue;
            // Inwards until w from the edge; oldp stays, so the push also becomes velocity.
            const int32_t s = roundToInt(c - w);
            const Vec2 p = q.p - e.u * static_cast<double>(s);
            if (finite(p)) q.p = p;
        }
    }
}

// ---- Repel ---------------------------------------------------------------------------------------------

void repel(LiquidBox& box, int l, int m) {
    const int32_t n = usedParticles(box);
    if (l < 1 || l > n || m < 1 || m > n) return;
    Vec2 lp = box.particles[l].p;
    Vec2 mp = box.particles[m].p;
    if (!repelPositions(lp, mp, box.radius)) return;
    box.particles[l].p = lp;
    box.particles[m].p = mp;
}

void repelPairs(LiquidBox& box, PairWalk walk) {
    PairGrid grid;
    repelPairsWith(box, walk, grid);
}

// ---- The liquids frame ---------------------------------------------------------------------------------

void liquidsFrame(World& world, PairWalk walk) {
    const int32_t boxes = usedBoxes(world);
    if (world.threads > 1 && boxes > 1) {
        // Boxes touch nothing of each other's (their containers are only read), so each can be taken
        // through the whole frame on its own, by whichever lane is free next.
        Workers& workers = worldWorkers(world);
        std::vector<PairGrid> grids(static_cast<std::size_t>(workers.lanes()));
        std::atomic<int32_t> next{1};
        workers.run([&](int32_t lane) {
            for (int32_t k = next.fetch_add(1); k <= boxes; k = next.fetch_add(1)) {
                LiquidBox& box = world.liquidBoxes[k];
                integrate(world, box);
                keepInside(box);
                repelPairsWith(box, walk, grids[static_cast<std::size_t>(lane)]);
            }
        });
        return;
    }
    for (int32_t k = 1; k <= boxes; ++k) integrate(world, world.liquidBoxes[k]);
    for (int32_t k = 1; k <= boxes; ++k) keepInside(world.liquidBoxes[k]);
    PairGrid grid;
    for (int32_t k = 1; k <= boxes; ++k) repelPairsWith(world.liquidBoxes[k], walk, grid);
}

} // namespace physics
