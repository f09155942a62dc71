#pragma once

#include "vyocommonlib/vyocommonlib_global.h"

#include <QColor>
#include <QSlider>

// A horizontal slider for values that swing around the middle of the range:
// a grey tick marks the middle, and a coloured line runs from the tick to the
// handle's inner edge. The wheel passes to the parent unless enabled.
class VYOCOMMONLIB_EXPORT CustomBidirectionSlider : public QSlider
{
    Q_OBJECT

public:
    CustomBidirectionSlider(int lineWidth, int handleWidth, const QColor &lineColour, QWidget *parent = nullptr);

    void enableWheel(bool enable) { m_bWheelEnabled = enable; }

protected:
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The tick's x, and the x where the coloured line meets the handle (the
    // tick's x when no line shows).
    int middleX() const;
    int lineEndX() const;

    int m_iLineWidth;
    int m_iHandleWidth;
    QColor m_lineColour;
    bool m_bWheelEnabled = false;
};
