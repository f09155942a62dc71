#pragma once

#include "QCustomToolTip.h"

#include <QColor>
#include <QMargins>
#include <QPoint>
#include <QRect>

class QPainter;
class QWidget;

// The look both tool tips share: a rounded background with an optional
// arrow towards the anchor, placed by a QCustomToolTip::Direction.
class TipBubble
{
public:
    static bool isKnownDirection(int direction);
    // An unknown value (logged) is taken as Bottom.
    static QCustomToolTip::Direction directionOf(int direction);

    void setShape(QCustomToolTip::Direction direction, bool showArrow, int radius);
    // The text's margins grown by the arrow on the edge that faces the anchor.
    QMargins withArrow(const QMargins &margins) const;
    // The tip's top-left corner for a tip of size at the anchor.
    QPoint topLeftFor(const QPoint &anchor, const QSize &size) const;
    // Where a tip of size tip may lie: the screen's free area, within the
    // width of the owner's window where the tip fits there.
    static QRect screenAreaFor(const QPoint &anchor, const QWidget *widget, const QSize &tip);
    void paint(QPainter &painter, const QRect &rect, const QColor &background) const;

private:
    QRect bodyRect(const QRect &rect) const;
    QPoint arrowTip(const QSize &size) const;

    QCustomToolTip::Direction m_direction = QCustomToolTip::Bottom;
    bool m_bShowArrow = false;
    int m_iRadius = 0;
};
