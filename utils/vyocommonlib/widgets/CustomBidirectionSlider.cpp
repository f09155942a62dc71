/*
 * Lets QSlider draw the groove and handle from a style sheet, then paints the middle tick and the
 * coloured line over them. Both positions are recomputed from range, value and width at every
 * paint, so nothing has to be kept in step.
 */
#include "widgets/CustomBidirectionSlider.h"

#include <QPainter>
#include <QWheelEvent>

namespace {

// The margins of -9 centre the handle on the groove: (24 - 6) / 2 = 9. lineEndX works with the
// width given to the constructor, not with the 24 here, so the two need to be changed together.
const char kBidirectionStyle[] =
    "QSlider::groove:horizontal{height:6px; left:0px; right:0px; border:0px; border-radius:3px;"
    " background:#ebebeb;}"
    "QSlider::handle:horizontal{width:24px; height:24px; margin-top:-9px; margin-left:-4px; margin-bottom:-9px;"
    " margin-right:-4px; border-image:url(:/resources/channels/slider_handle.png);}";
const QColor kTickColour(0xE0E0E0);

} // namespace

CustomBidirectionSlider::CustomBidirectionSlider(int lineWidth, int handleWidth, const QColor &lineColour,
                                                 QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
    , m_iLineWidth(lineWidth)
    , m_iHandleWidth(handleWidth)
    , m_lineColour(lineColour)
{
    setStyleSheet(QLatin1String(kBidirectionStyle));
}

void CustomBidirectionSlider::wheelEvent(QWheelEvent *event)
{
    if (m_bWheelEnabled)
        QSlider::wheelEvent(event);
    else
        event->ignore();
}

// An empty range has no middle to measure from: the tick sits where the
// slider puts its only value, at the left.
int CustomBidirectionSlider::middleX() const
{
    if (maximum() <= minimum())
        return 0;
    // Integer division can put the middle off centre: for 0 to 5 it is 2, and at width 200 the
    // tick sits at 80.
    const int middle = (minimum() + maximum()) / 2;
    return int(double(middle - minimum()) / (maximum() - minimum()) * width());
}

int CustomBidirectionSlider::lineEndX() const
{
    const int x0 = middleX();
    const int middle = (minimum() + maximum()) / 2;
    const int v = value();
    // The last test prevents a division by zero below: for -1 to 0 the middle rounds towards zero
    // and equals the maximum.
    if (maximum() <= minimum() || v == middle || maximum() == middle)
        return x0;
    const int side = v < middle ? -1 : 1;
    // The pull back towards the middle starts at half a handle and grows to a whole one at the
    // maximum. With -100 to 100, width 200 and handle 24, value 50 gives 6 + 12 = 18 and x1 = 150
    // - 18 = 132.
    const double perUnit = (m_iHandleWidth / 2.0) / (maximum() - middle);
    const double offset = (v - middle) * perUnit + (side * m_iHandleWidth) / 2;
    const int x1 = int(double(v - minimum()) / (maximum() - minimum()) * width() - offset);
    // Near the middle the handle covers the tick: value 5 in that example gives 92, left of the
    // tick at 100, so no line is drawn.
    const bool towardsHandle = v > middle ? x1 > x0 : x1 < x0;
    return towardsHandle ? x1 : x0;
}

void CustomBidirectionSlider::paintEvent(QPaintEvent *event)
{
    QSlider::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kTickColour);
    const int x0 = middleX();
    painter.drawLine(x0, height() - 4, x0, height());
    const int x1 = lineEndX();
    if (x1 == x0)
        return;
    painter.setPen(QPen(m_lineColour, m_iLineWidth));
    painter.setBrush(m_lineColour);
    painter.drawLine(x1, height() / 2, x0, height() / 2);
}
