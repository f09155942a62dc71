#include "SKQuadCornerRules.h"

#include "SKGeometry.h"
#include "SKMatrix3.h"
#include "SKQuadFrame.h"

#include <array>
#include <cmath>

namespace SKQuadCornerRules {

namespace {

constexpr double kRhombusQuarterTurn = 1.5707963267948966;

// The dragged corner D and, following it, N, the opposite O and R.
struct CornerRoles
{
    CornerRoles(Corners &c, int index)
        : d(c[index % 4])
        , n(c[(index + 1) % 4])
        , o(c[(index + 2) % 4])
        , r(c[(index + 3) % 4])
    {
    }
    SKPoint &d;
    SKPoint &n;
    SKPoint &o;
    SKPoint &r;
};

// Which diagonal through the opposite corner the dragged square corner
// lands on, and whether it travels along u to reach it, by the signs of its
// sides against the lines through the opposite corner.
struct SquareRoute
{
    bool firstDiagonal; // (u - v) / sqrt 2, else (u + v) / sqrt 2
    bool testFirstDiagonal; // the side against the first diagonal, else the second
    bool alongUWhenNegative;
};

// Rows: the sides against v and u, both >= 0; >= 0 and < 0; < 0 and >= 0;
// both < 0.
const SquareRoute kSquareRoutes[4] = {
    {true, true, true},
    {false, false, false},
    {false, false, true},
    {true, true, false},
};

int sideAgainst(const SKPoint &p, const SKPoint &direction, const SKPoint &through)
{
    return SKGeometry::lineSideValue(p, SKGeometry::lineThroughPointWithDirection(direction, through));
}

// One step of a corner rule: the target corner becomes [along, across], or
// a copy of the along corner when across is kCopy.
struct CornerMove
{
    int target;
    int along;
    int across;
};
constexpr int kCopy = -1;

struct CornerMoves
{
    int count;
    std::array<CornerMove, 3> moves;
};

void applyMoves(Corners &c, const SKQuadFrame &f, const CornerMoves &steps)
{
    for (int i = 0; i < steps.count; ++i) {
        const CornerMove &move = steps.moves[i];
        c[move.target].moveTo(move.across == kCopy ? c[move.along] : f.alongOf(c[move.along], c[move.across]));
    }
}

// The right trapezoid dragged at P0 or P3: the corner below or above it
// follows, then by which parallel edges the drag crossed (none, the upper
// only, the lower only, both with P2 before P1, both otherwise) the edges
// are put back along u, a crossed one shrinking to a point.
struct RightTrapezoidDrag
{
    CornerMoves first;
    std::array<CornerMoves, 5> outcomes;
};

constexpr RightTrapezoidDrag kRightTrapezoidDrags[2] = {
    {{1, {{{3, 0, 2}}}},
     {{{1, {{{1, 1, 0}}}},
       {3, {{{0, 1, 0}, {1, 0, kCopy}, {3, 0, 2}}}},
       {3, {{{3, 2, 3}, {0, 2, 0}, {1, 1, 0}}}},
       {3, {{{0, 2, 0}, {3, 2, kCopy}, {1, 1, 0}}}},
       {3, {{{0, 1, 0}, {1, 0, kCopy}, {3, 1, 3}}}}}}},
    {{1, {{{0, 3, 1}}}},
     {{{1, {{{2, 2, 3}}}},
       {3, {{{3, 1, 3}, {0, 1, kCopy}, {2, 2, 3}}}},
       {3, {{{3, 2, 3}, {0, 2, 1}, {2, 3, kCopy}}}},
       {3, {{{3, 2, 3}, {2, 3, kCopy}, {0, 3, 1}}}},
       {3, {{{0, 1, kCopy}, {3, 1, 3}, {2, 2, 3}}}}}}},
};

} // namespace

void rectangle(Corners &c, const SKQuadFrame &frame, int index)
{
    CornerRoles q(c, index);
    q.n.moveTo(frame.alongOf(q.o, q.d));
    q.r.moveTo(frame.alongOf(q.d, q.o));
}

void square(Corners &c, const SKQuadFrame &frame, int index)
{
    CornerRoles q(c, index);
    const SKPoint &u = frame.u();
    const SKPoint &v = frame.v();
    const double root2 = std::sqrt(2.0);
    const SKPoint first((u.x - v.x) / root2, (u.y - v.y) / root2);
    const SKPoint second((u.x + v.x) / root2, (u.y + v.y) / root2);
    const int acrossV = sideAgainst(q.d, v, q.o);
    const int acrossU = sideAgainst(q.d, u, q.o);
    const SquareRoute &route = kSquareRoutes[(acrossV < 0 ? 2 : 0) + (acrossU < 0 ? 1 : 0)];
    const int test = sideAgainst(q.d, route.testFirstDiagonal ? first : second, q.o);
    const bool alongU = (test < 0) == route.alongUWhenNegative;
    q.d.moveTo(SKGeometry::intersectDirectionLines(alongU ? u : v, q.d, route.firstDiagonal ? first : second, q.o));
    const SKPoint middle = q.d.midpoint(q.o);
    q.n.moveTo(SKQuadFrame::quarterTurned(q.d, middle));
    q.r.moveTo(SKQuadFrame::quarterTurned(q.o, middle));
}

void rhombus(Corners &c, int index)
{
    CornerRoles q(c, index);
    const SKPoint middle = q.n.midpoint(q.r);
    const SKGeometry::Vec3 along = SKGeometry::directionVector3(q.n, q.r);
    SKMatrix3 quarter;
    quarter.rotate(kRhombusQuarterTurn);
    const SKMatrix3::Row across = quarter.mapVector(along[0], along[1], along[2]);
    const SKGeometry::Vec3 axis = SKGeometry::lineThroughPointWithDirection(SKPoint(across[0], across[1]), middle);
    // No axis when N and R coincide: the foot is not finite and the caller
    // refuses the edit.
    const SKGeometry::Vec3 foot = SKGeometry::footOnLine3(axis, q.d);
    q.d.moveTo(SKPoint(foot[0] / foot[2], foot[1] / foot[2]));
    q.o.moveTo(SKQuadFrame::mirroredThrough(q.d, middle));
}

void parallelogram(Corners &c, int index)
{
    CornerRoles q(c, index);
    q.o.moveTo(SKQuadFrame::mirroredThrough(q.d, q.n.midpoint(q.r)));
}

void trapezoid(Corners &c, const SKQuadFrame &f, int index)
{
    CornerRoles q(c, index);
    switch (index) {
    case 0:
        if (f.alongTest(q.d, q.n) >= 0) {
            q.d.moveTo(f.alongOf(q.n, q.d));
            q.n.moveTo(q.d);
            return;
        }
        if (f.alongTest(q.d, q.r) <= 0)
            q.r.moveTo(f.alongOf(q.d, q.o));
        q.n.moveTo(f.alongOf(q.n, q.d));
        return;
    case 1:
        if (f.alongTest(q.d, q.r) > 0) {
            if (f.alongTest(q.d, q.n) >= 0)
                q.n.moveTo(f.alongOf(q.d, q.o));
            q.r.moveTo(f.alongOf(q.r, q.d));
            return;
        }
        q.d.moveTo(f.alongOf(q.r, q.d));
        q.r.moveTo(q.d);
        return;
    case 2:
        if (f.alongTest(q.d, q.r) <= 0) {
            q.r.moveTo(f.alongOf(q.d, q.o));
            if (f.alongTest(q.r, q.o) <= 0) {
                q.d.moveTo(f.alongOf(q.o, q.d));
                q.r.moveTo(q.o);
            }
        }
        q.n.moveTo(f.alongOf(q.n, q.d));
        return;
    default:
        if (f.alongTest(q.d, q.n) >= 0) {
            q.n.moveTo(f.alongOf(q.d, q.o));
            if (f.alongTest(q.n, q.o) >= 0) {
                q.d.moveTo(f.alongOf(q.o, q.d));
                q.n.moveTo(q.o);
            }
        }
        q.r.moveTo(f.alongOf(q.r, q.d));
        return;
    }
}

void rightTrapezoid(Corners &c, const SKQuadFrame &f, int index)
{
    SKPoint &p0 = c[0];
    SKPoint &p1 = c[1];
    SKPoint &p2 = c[2];
    SKPoint &p3 = c[3];
    switch (index) {
    case 0:
    case 3: {
        const RightTrapezoidDrag &drag = kRightTrapezoidDrags[index == 0 ? 0 : 1];
        applyMoves(c, f, drag.first);
        const bool upperCrossed = f.alongTest(p0, p1) >= 0;
        const bool lowerCrossed = f.alongTest(p3, p2) >= 0;
        int outcome = upperCrossed ? 1 : 0;
        if (lowerCrossed)
            outcome = !upperCrossed ? 2 : f.alongTest(p2, p1) < 0 ? 3 : 4;
        applyMoves(c, f, drag.outcomes[outcome]);
        return;
    }
    case 2:
        if (f.alongTest(p2, p0) > 0) {
            p3.moveTo(f.alongOf(p0, p2));
        } else {
            p2.moveTo(f.alongOf(p0, p2));
            p3.moveTo(p2);
        }
        return;
    default:
        if (f.alongTest(p1, p0) > 0) {
            p0.moveTo(f.alongOf(p3, p1));
        } else {
            p1.moveTo(f.alongOf(p0, p1));
            p0.moveTo(p1);
        }
        return;
    }
}

namespace {

// The isosceles trapezoid's collapses when a dragged lower corner crosses:
// one edge shrinks to a point and the other is made symmetric about the
// v-line through it. dragged and other are the lower corners, upperNear the
// upper corner on the dragged one's side, upperFar the other upper corner.
void collapseLowerEdge(SKPoint &dragged, SKPoint &other, SKPoint &upperNear, const SKPoint &upperFar,
                       const SKQuadFrame &f)
{
    dragged.moveTo(f.alongOf(other, dragged));
    other.moveTo(dragged);
    upperNear.moveTo(SKQuadFrame::mirroredThrough(upperFar, f.alongOf(other, upperFar)));
}

void collapseUpperEdge(SKPoint &dragged, SKPoint &other, SKPoint &upperNear, const SKPoint &upperFar,
                       const SKQuadFrame &f)
{
    upperNear.moveTo(upperFar);
    other.moveTo(f.alongOf(other, dragged));
    dragged.moveTo(SKQuadFrame::mirroredThrough(other, f.alongOf(upperFar, dragged)));
}

// An upper corner of the isosceles trapezoid dragged: past the lower
// edge's middle it meets the other upper corner on the symmetry line, and
// the other one becomes its mirror image.
void upperCornerDragged(SKPoint &dragged, SKPoint &other, const SKPoint &lowerMiddle, bool crossed,
                        const SKQuadFrame &f)
{
    if (crossed) {
        dragged.moveTo(f.alongOf(lowerMiddle, dragged));
        other.moveTo(dragged);
    }
    other.moveTo(SKQuadFrame::mirroredThrough(dragged, f.alongOf(lowerMiddle, dragged)));
}

// A lower corner dragged: the upper corner on its side moves as far along
// as the dragged one left its symmetric place; then an edge the drag crossed
// shrinks to a point, or the other lower corner takes the dragged one's
// across-coordinate. sign is 1 for the left corner P3, -1 for P2.
void lowerCornerDragged(SKPoint &dragged, SKPoint &other, SKPoint &upperNear, const SKPoint &upperFar, int sign,
                        const SKQuadFrame &f)
{
    const SKPoint upperMiddle = upperNear.midpoint(upperFar);
    const SKPoint symmetric = SKQuadFrame::mirroredThrough(other, f.alongOf(upperMiddle, other));
    const SKPoint onLower = f.alongOf(dragged, other);
    upperNear.translate(onLower.x - symmetric.x, onLower.y - symmetric.y);
    const long long a = sign * static_cast<long long>(f.alongTest(upperNear, upperFar));
    const long long b = sign * static_cast<long long>(f.alongTest(dragged, other));
    const bool bothCrossed = a > 0 && b > 0;
    if ((b >= 0 && a < 0) || (bothCrossed && sign * static_cast<long long>(f.alongTest(other, upperFar)) < 0))
        collapseLowerEdge(dragged, other, upperNear, upperFar, f);
    else if ((a >= 0 && b < 0) || bothCrossed)
        collapseUpperEdge(dragged, other, upperNear, upperFar, f);
    else if (a != 0 || b != 0)
        other.moveTo(f.alongOf(other, dragged));
}

} // namespace

void isoscelesTrapezoid(Corners &c, const SKQuadFrame &f, int index)
{
    SKPoint &p0 = c[0];
    SKPoint &p1 = c[1];
    SKPoint &p2 = c[2];
    SKPoint &p3 = c[3];
    const SKPoint lowerMiddle = p3.midpoint(p2);
    switch (index) {
    case 0:
        upperCornerDragged(p0, p1, lowerMiddle, f.alongTest(p0, lowerMiddle) >= 0, f);
        return;
    case 1:
        upperCornerDragged(p1, p0, lowerMiddle, f.alongTest(p1, lowerMiddle) <= 0, f);
        return;
    case 3:
        lowerCornerDragged(p3, p2, p0, p1, 1, f);
        return;
    default:
        lowerCornerDragged(p2, p3, p1, p0, -1, f);
        return;
    }
}

} // namespace SKQuadCornerRules
