#pragma once

#include "SKPoint.h"

#include <vector>

class SKQuadFrame;

// What an edit of one corner keeps of each kind of quadrangle. The corners
// are P0 to P3 in absolute content pixels and change in place, keeping
// their kind of point; index (0 to 3) is the dragged corner. Collapsing
// figures are allowed (an edge shrinks to a point); a result that is not
// finite is left for the caller to refuse.
namespace SKQuadCornerRules {

using Corners = std::vector<SKPoint>;

// Edges along the frame's axes, the dragged corner and its opposite kept.
void rectangle(Corners &c, const SKQuadFrame &frame, int index);
// The dragged corner onto its quadrant's diagonal through the opposite one;
// the others by quarter turns about their middle.
void square(Corners &c, const SKQuadFrame &frame, int index);
// Diagonals perpendicular and bisecting each other.
void rhombus(Corners &c, int index);
// Diagonals bisecting each other.
void parallelogram(Corners &c, int index);
// P0-P1 and P3-P2 along u; P0-P1 never reaches beyond P3-P2.
void trapezoid(Corners &c, const SKQuadFrame &frame, int index);
// As the trapezoid, with P0-P3 along v.
void rightTrapezoid(Corners &c, const SKQuadFrame &frame, int index);
// Both parallel edges centred on one v-line.
void isoscelesTrapezoid(Corners &c, const SKQuadFrame &frame, int index);

} // namespace SKQuadCornerRules
