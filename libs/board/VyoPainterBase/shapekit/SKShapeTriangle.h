#pragma once

#include "SKBaseShape.h"

// A triangle (types 2300 to 2305): vertices 0 to 2, then its centre (the
// middle of their box, not a vertex), all relative to the shape's position.
// The type names the rule that keeps the triangle's kind while one vertex
// is dragged; 2305 has none and sends nothing.
class SKShapeTriangle : public SKBaseShape
{
public:
    enum Type : int {
        TypeFree = 2300,
        TypeRight = 2301,
        TypeIsosceles = 2302,
        TypeIsoscelesRight = 2303,
        TypeEquilateral = 2304,
        TypeNone = 2305
    };
    static bool isTriangleType(int shapeType) { return shapeType >= TypeFree && shapeType <= TypeNone; }

    void build() override;
    void buildWithPoints(double x, double y, double w, double h, Points *points, int movedIndex, float rotation,
                         const ItemIds *itemIds) override;
    void rotate(double x, double y, double w, double h, Points *points, int unused, double previousRotation,
                float newRotation, const ItemIds *itemIds) override;

private:
    // The type's rule on the vertices in content pixels; false when the
    // figure has no finite result (coinciding vertices).
    bool applyRule(Points &vertices, int movedIndex) const;
    void sendFigure(const Points &absoluteVertices, const SKData *strokeId);
};
