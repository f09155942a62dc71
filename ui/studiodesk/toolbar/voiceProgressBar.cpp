/*
 * Paints a segmented level bar in layers: a green field, white gaps that cut it into segments, and
 * grey over the segments above the level. slotSetCurValue stores the level and requests the
 * repaint.
 */
#include "voiceProgressBar.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

QPen segmentPen(const QColor &color)
{
    QPen pen(color, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

} // namespace

voiceProgressBar::voiceProgressBar(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(m_iWidth, m_iHeight);
}

void voiceProgressBar::slotSetCurValue(float fValue)
{
    // Scaled by 100, so 0.5 is kept as 50.
    m_fCurValue = fValue * 100;
    update();
}

void voiceProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QColor green(0, 204, 102);
    QLinearGradient gradient(0, 0, m_iWidth, m_iHeight);
    gradient.setColorAt(0, green);
    gradient.setColorAt(1, green);
    gradient.setSpread(QGradient::PadSpread);
    painter.setPen(segmentPen(QColor(255, 255, 255, 0)));
    painter.setBrush(gradient);
    painter.drawRect(0, 0, m_iWidth, m_iHeight);

    painter.setPen(segmentPen(Qt::white));
    painter.setBrush(Qt::white);
    for (int x = m_iSegmentWidth; x < m_iWidth; x += m_iGapWidth + m_iSegmentWidth)
        painter.drawRect(x, 0, m_iGapWidth, m_iSegmentHeight);

    // Out-of-range levels need no clamp: the loop below lights none or all.
    const float ratio = m_fCurValue / (m_fMaximum - m_fMinimum);
    const int fill = static_cast<int>(m_iWidth * ratio);
    painter.setBrush(QColor(187, 185, 183));
    // Walks the segments' right edges from the right and greys those beyond the fill, so a partly
    // reached segment stays grey. With segments of 4, gaps of 2 and a width of 22, half level
    // gives fill = 11: edges 22 and 16 turn grey, 10 and 4 stay green.
    for (int x = m_iWidth; x > fill; x -= m_iGapWidth + m_iSegmentWidth)
        painter.drawRect(x - m_iSegmentWidth, 0, m_iSegmentWidth, m_iSegmentHeight);
}
