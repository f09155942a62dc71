#pragma once

#include <QGraphicsObject>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QVector>

// The playback-speed menu of a channel item's control bar: five rows from
// 0.5x to 2.0x. The channel item routes the mouse to it through the three
// handlers; a release reports the chosen speed in tenths.
class CustomSpeedMenuItem : public QGraphicsObject
{
    Q_OBJECT

public:
    enum { Type = UserType + 13 };

    explicit CustomSpeedMenuItem(const QRectF &rect, QGraphicsItem *parent = nullptr);

    // Shows this speed (in tenths) as selected, without a signal.
    void setSpeed(int tenths);
    int speed() const { return m_speed; }

    // Points in the parent's coordinates, as the owning channel item routes them.
    void handleCustomMousePress(const QPointF &point);
    void handleCustomMouseMove(const QPointF &point);
    void handleCustomeMouseRelease(const QPointF &point);

    QRectF boundingRect() const override { return m_rect; }
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;
    int type() const override { return Type; }

signals:
    void valueChanged(int val);

protected:
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    int rowAt(const QPointF &point) const;
    void setHoverRow(int row);

    QRectF m_rect;
    bool m_pressed = false;
    QPointF m_pressPoint;
    int m_speed = 0;
    QVector<QRectF> m_rows;
    QPixmap m_background;
    QPixmap m_rowHighlight;
    int m_hoverRow = -1;
    int m_pressedRow = -1;
};
