#pragma once

#include <QPainterPath>
#include <QRectF>

namespace VyoPainterBase {

// The area and hit-test outline an item's data hands the views that answer
// boundingRect and shape with what the data last set. GUI thread only.
class BoardOutlineView
{
public:
    virtual void setBoundingRect(const QRectF &rect) = 0;
    // The hit-test outline.
    virtual void setShapePath(const QPainterPath &path) = 0;
    // The hit-test outline as the path widened to width.
    virtual void setShapeOutline(const QPainterPath &path, double width) = 0;

protected:
    ~BoardOutlineView() = default;
};

} // namespace VyoPainterBase
