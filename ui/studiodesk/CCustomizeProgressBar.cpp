#include "CCustomizeProgressBar.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const char kProgressBackground[] = ":/surface/resources/surface/usher/progress_bg.png";
const char kProgressSlider[] = ":/surface/resources/surface/usher/progress_slider.png";
} // namespace

CCustomizeProgressBar::CCustomizeProgressBar(QWidget *parent)
    : QWidget(parent)
    , m_sliderPicture(QLatin1String(kProgressSlider))
{
}

void CCustomizeProgressBar::setRange(int minimum, int maximum)
{
    if (minimum < 0 || minimum > maximum)
        return;
    m_iMinimum = minimum;
    m_iMaximum = maximum;
}

void CCustomizeProgressBar::setValue(int value)
{
    if (value >= 0)
        m_iValue = value;
    repaint();
}

void CCustomizeProgressBar::setRadius(int radius)
{
    if (radius > 0)
        m_iRadius = radius;
    repaint();
}

void CCustomizeProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), QPixmap(QLatin1String(kProgressBackground)));
    // Without a maximum there is no share of the width to fill.
    if (m_iMaximum <= 0)
        return;
    // A value past the maximum fills past the right edge, which clips it.
    const int fillWidth = int(qMin(qint64(width()) * m_iValue / m_iMaximum, qint64(width()) + m_iRadius));
    QPainterPath fill;
    fill.addRoundedRect(QRectF(0, 0, fillWidth, height()), m_iRadius, m_iRadius);
    painter.setBrush(QBrush(m_sliderPicture));
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPath(fill);
}
