#pragma once

#include <QGraphicsObject>
#include <QRectF>

namespace VyoPainterBase {

// The rectangle a press on empty board space drags out; its coordinates are
// scene coordinates. It never repaints itself: its user repaints the
// rectangle it reports. GUI thread only.
class VyoRubberBandItem : public QGraphicsObject
{
public:
    VyoRubberBandItem();
    ~VyoRubberBandItem() override;

    void setStartPoint(const QPointF &point) { m_startPoint = point; }
    // The band from the start point to here, dragged left or up as negative
    // width or height.
    void setEndPoint(const QPointF &point);
    void clear();
    QRectF repaintRect() const { return m_repaintArea; }
    QRectF bandRect() const { return m_bandRect; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPointF m_startPoint;
    QRectF m_bandRect;
    QRectF m_repaintArea;
};

} // namespace VyoPainterBase
