#pragma once

#include "SKBaseShape.h"

class SKQuadFrame;

// A four-cornered figure (types 2306 to 2313): corners P0 to P3 relative to
// the shape's position. The type names what an edit keeps: right angles,
// equal sides, parallel or symmetric edges, in the frame of the shape's
// rotation. An edit without a finite figure (a rhombus whose neighbours of
// the dragged corner coincide), too few corners or a corner index outside
// 0 to 3 leaves the shape as it was and sends nothing.
class SKShapeQuardangle : public SKBaseShape
{
public:
    enum Type : int {
        TypeFree = 2306,
        TypeRectangle = 2307,
        TypeSquare = 2308,
        TypeRhombus = 2309,
        TypeParallelogram = 2310,
        TypeTrapezoid = 2311,
        TypeRightTrapezoid = 2312,
        TypeIsoscelesTrapezoid = 2313
    };
    static constexpr int kCorners = 4;
    static bool isQuadrangleType(int shapeType) { return shapeType >= TypeFree && shapeType <= TypeIsoscelesTrapezoid; }

    void build() override;
    void buildWithPoints(double x, double y, double w, double h, Points *points, int movedIndex, float rotation,
                         const ItemIds *itemIds) override;
    void rotate(double x, double y, double w, double h, Points *points, int unused, double previousRotation,
                float newRotation, const ItemIds *itemIds) override;

private:
    // The type's rule on the corners in absolute content pixels; false when
    // it has no finite result.
    bool applyRule(Points &corners, const SKQuadFrame &frame, int index) const;
    // The centre the figure turns about, normalised like the corners.
    bool turningCentre(const Points &corners, SKPoint &centre) const;
    // Sends the corners, relative to the shape's position, as a closed
    // outline, then the shape's description.
    void sendFigure(const Points &corners, const ItemIds *itemIds);
};
