/*
 * Turns mouse input on a ring into a step index and an angle, and paints the ring from them. The
 * event handler passes centred points to hitTest(), which updates the step, calls the subclass
 * hook and asks for a repaint that reads valueAngle(). A subclass must fill the hit area, step
 * areas and image paths; with an empty hit area no press picks a step.
 */
#include "circleSlider.h"

#include "SectorPattern.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

bool circleSlider::s_anyPressed = false;

circleSlider::circleSlider(double ringOuterRadius, double ringInnerRadius, double outerRadius, double scale,
                           QWidget *parent)
    : QWidget(parent)
    , m_ringOuterRadius(ringOuterRadius)
    , m_ringInnerRadius(ringInnerRadius)
    , m_outerRadius(outerRadius)
    , m_scale(scale)
{
    SectorPattern::setUpWidget(this, m_outerRadius);
}

bool circleSlider::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        s_anyPressed = true;
        m_pressed = true;
        hitTest(SectorPattern::centred(this, static_cast<QMouseEvent *>(event)->pos()));
        break;
    case QEvent::MouseButtonRelease:
        s_anyPressed = false;
        m_pressed = false;
        update();
        break;
    case QEvent::MouseMove:
        if (s_anyPressed) {
            m_pressed = true;
            hitTest(SectorPattern::centred(this, static_cast<QMouseEvent *>(event)->pos()));
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// A point outside the hit area changes nothing. If step areas overlap, the lowest index wins. The
// point and index are stored before onIndexChanged() runs, so the hook can read both.
void circleSlider::hitTest(const QPoint &p)
{
    if (!m_hitArea.contains(QPointF(p)))
        return;
    m_lastPoint = p;
    for (int i = 0; i < m_stepAreas.size(); ++i) {
        if (!m_stepAreas.at(i).contains(QPointF(p)))
            continue;
        if (i != m_index) {
            m_index = i;
            onIndexChanged();
        }
        break;
    }
    update();
}

// At rest this is the start angle plus the spans before the current step: start 10, spans 20, 20,
// 20 and index 2 give 50. While held, x 10 and y -10 give 45, kept within 10 to 70.
double circleSlider::valueAngle() const
{
    double total = 0;
    for (double span : m_spans)
        total += span;
    if (m_pressed && m_lastPoint.y() < 0) {
        const double v = std::atan(double(m_lastPoint.x()) / -m_lastPoint.y()) * 180 / 3.141592653589793;
        return std::max(std::min(v, m_startAngle + total), m_startAngle);
    }
    double v = m_startAngle;
    for (int i = 0; i < m_index && i < m_spans.size(); ++i)
        v += m_spans.at(i);
    return v;
}

void circleSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    SectorPattern::beginPaint(painter, this);
    const int r = int(m_outerRadius);
    const QRect square(-r, -r, int(2 * m_outerRadius), int(2 * m_outerRadius));
    QSvgRenderer(m_backgroundImage).render(&painter, QRectF(square));
    const double v = valueAngle();

    const qreal ratio = devicePixelRatioF();
    QImage track((QSizeF(square.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    track.fill(Qt::transparent);
    {
        QPainter tint(&track);
        tint.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(m_trackImage).render(&tint, QRectF(track.rect()));
        tint.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        tint.setPen(Qt::NoPen);
        tint.setBrush(QColor(QStringLiteral("#B0B0B0")));
        // Qt counts pie angles counterclockwise from three o'clock in sixteenths of a degree: v =
        // 30 starts at 480 * 2 = 960 and spans 480, ending at twelve o'clock.
        tint.drawPie(QRectF(track.rect()), int((90 - v) * 16), int(v * 16));
    }
    track.setDevicePixelRatio(ratio);
    painter.drawImage(square, track);

    for (int k = 0; k < m_normalImages.size(); ++k) {
        const QString &mark = k <= m_index && k < m_activeImages.size() ? m_activeImages.at(k) : m_normalImages.at(k);
        QSvgRenderer(mark).render(&painter, QRectF(square));
    }
    // The handle turns by its distance from the start angle, after the unturned layers are drawn.
    painter.rotate(v - m_startAngle);
    QSvgRenderer(m_handleImage).render(&painter, QRectF(square));
}
