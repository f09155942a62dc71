/*
 * Paints a progress ring in two strokes, the full track first and the arc over it; setValue stores
 * the span as given, without a range check, and schedules the repaint.
 */
#include "CircularProgressWidget.h"

#include <QPainter>
#include <QPen>

CircularProgressWidget::CircularProgressWidget(const QSize &size, int lineWidth, const QColor &trackColour,
                                               const QColor &progressColour, QWidget *parent, double trackOpacity)
    : QWidget(parent)
    , m_iLineWidth(lineWidth)
    , m_trackColour(trackColour)
    , m_progressColour(progressColour)
    , m_dTrackOpacity(trackOpacity)
{
    setFixedSize(size);
}

void CircularProgressWidget::setValue(int degrees)
{
    m_iValue = degrees;
    update();
}

void CircularProgressWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The pen is centred on the arc's path, so half the line width is kept free on each side: a
    // width of 6 insets the ring by 3.
    const int inset = m_iLineWidth / 2;
    const QRect ring = rect().adjusted(inset, inset, -inset, -inset);

    QColor track = m_trackColour;
    track.setAlphaF(m_dTrackOpacity);
    painter.setPen(QPen(track, m_iLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawArc(ring, 0, 360 * 16);

    // A round cap would draw a dot for an empty arc.
    if (m_iValue != 0) {
        painter.setPen(QPen(m_progressColour, m_iLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // drawArc counts in sixteenths of a degree from three o'clock: 90 * 16 = 1440 is the top,
        // and a value of -90 sweeps -1440, down to three o'clock.
        painter.drawArc(ring, 90 * 16, m_iValue * 16);
    }
    QWidget::paintEvent(event);
}
