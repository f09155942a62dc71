#pragma once

#include <QGraphicsItem>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSvgRenderer>

namespace VyoPainterBase {

class VyoPainter;

// The marker beside the pointer while the selection turns: the rotation icon
// and a grey label with the angle in whole degrees. Display only; the view
// control feeds it the snapped angle and the pointer. It keeps 32 pixels on
// screen at any zoom. Interface thread only.
class VyoViewRotateView : public QGraphicsItem, public QObject
{
public:
    static constexpr double kIconSize = 32.0;
    static constexpr double kZValue = 999999999999999.0;

    explicit VyoViewRotateView(QPointer<VyoPainter> view);
    ~VyoViewRotateView() override;

    // Announces the change of its bounds to the scene before the rectangles
    // change, so no trace of the old marker stays behind.
    void setAngle(double angle);
    double angle() const { return m_angle; }
    // Scene position; drawn at 1 / zoom.
    void moveTo(double x, double y);
    // The icon and label rectangles recomputed; their union, item coordinates.
    QRectF updateRects();
    QRectF labelRectFor(const QRectF &iconRect) const;
    QRectF iconRect() const { return m_iconRect; }
    QRectF labelRect() const { return m_labelRect; }
    QString angleText() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPointer<VyoPainter> m_view;
    double m_angle = 0.0;
    QPointF m_position;
    QRectF m_iconRect;
    QRectF m_labelRect;
    QSvgRenderer m_icon;
};

} // namespace VyoPainterBase
