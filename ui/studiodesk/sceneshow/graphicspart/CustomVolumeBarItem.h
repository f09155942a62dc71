#pragma once

#include "studiodesk/channelmanager/customslideritem/CustomRangeItem.h"

#include <optional>

// The vertical volume bar of a channel item's volume popup. Pictures come from
// a folder: "groove_vertical.svg", and "handle_vertical.svg" or
// "handle_vertical.png". The handle position is its distance from the
// groove's starting edge: the bottom, or the top in top-down mode.
class CustomVolumeBarItem : public CustomRangeItem
{
    Q_OBJECT

public:
    enum { Type = UserType + 12 };

    CustomVolumeBarItem(const QRectF &rect, const QString &pictureFolder, const QSize &handleSize, int grooveWidth,
                        QGraphicsItem *parent = nullptr);

    // Off: the bar fills from the bottom, as the channel item uses it.
    void setTopDown(bool on);

    QRectF handleRect() const override;

    int type() const override { return Type; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

    qreal along(const QPointF &point) const override { return point.y(); }
    qreal alongLength() const override { return m_rect.height(); }
    QRectF handlePressRect() const override;
    qreal positionForValue() const override;
    void dragStep(const QPointF &point) override;
    void jumpTo(const QPointF &point) override;

private:
    QRectF grooveRect() const;
    qreal pixelsPerStep() const;
    qreal grooveLength() const { return qMax<qreal>(0, grooveRect().height()); }
    QPointF handleCentre() const;
    qreal distanceAt(qreal y) const;
    std::optional<int> valueAtDistance(qreal distance) const;
    void followHandle();

    bool m_topDown = true;
};
