#pragma once

#include "VyoPainterBase/viewbase/BoardFaceLink.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QRectF>

namespace VyoPainterBase {

class BaseItemData;
class BoardSceneFace;
class VyoPainter;

// The equal-sides marker: a dimension line in the strip above a square
// shape and one in the strip to its right, 9 screen pixels deep at any
// zoom. It follows the target's shape group once it finds one. Never moved:
// local coordinates are scene coordinates; its owner adds and removes it.
// GUI thread only.
class VyoViewContourLineView : public QGraphicsObject
{
    Q_OBJECT

public:
    static constexpr double kTickPixels = 9.0;
    // Above every board item, below the selection frame.
    static constexpr double kContourZValue = 999999999999995.0;

    VyoViewContourLineView(BaseItemData *target, VyoPainter *view, BoardSceneFace *scene);
    ~VyoViewContourLineView() override;

    // Recomputes the marker around the target and collects the old and new
    // areas for the next repaint.
    void updateContour();
    double tickLength() const { return m_tickLength; }
    QPointer<BaseItemData> target() const { return m_target; }
    // The six lines in the order they are drawn.
    QVector<QLineF> tickLines() const;
    // One screen pixel in scene units, truncated (0 draws a cosmetic pen).
    int penWidth() const;

    QRectF boundingRect() const override { return m_contourRect; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    double pixelWidth() const;

    QPointer<VyoPainter> m_view;
    BoardFaceLink<BoardSceneFace> m_scene;
    QPointer<BaseItemData> m_target;
    QRectF m_contourRect;
    double m_tickLength = kTickPixels;
};

} // namespace VyoPainterBase
