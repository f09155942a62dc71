/*
 * Paints over what lies outside a rounded rectangle, since the table below keeps its square
 * corners. The owner reports how tall the visible content is, and a paint cuts that shape out of
 * the whole widget and draws its outline.
 */
#include "StoryboardTableFrameOverlay.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kFrameRadius = 10;

} // namespace

StoryboardTableFrameOverlay::StoryboardTableFrameOverlay(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setProperty("frameColor", QStringLiteral("#E0E4EB"));
    setProperty("cornerRadius", int(kFrameRadius));
}

void StoryboardTableFrameOverlay::setContentHeight(int height)
{
    const int clamped = qBound(0, height, this->height());
    if (clamped == m_contentHeight)
        return;
    m_contentHeight = clamped;
    setProperty("contentHeight", m_contentHeight);
    update();
}

void StoryboardTableFrameOverlay::paintEvent(QPaintEvent *)
{
    if (m_contentHeight <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    // The half pixel puts the 1 px line on whole pixels: for a height of 100 the path runs from
    // 0.5 to 99.5 and covers rows 0 to 99.
    frame.addRoundedRect(QRectF(0.5, 0.5, width() - 1, m_contentHeight - 1), kFrameRadius, kFrameRadius);
    QPainterPath mask;
    mask.addRect(rect());
    painter.fillPath(mask.subtracted(frame), QColor("#F8F9FB"));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor("#E0E4EB"), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawPath(frame);
}
