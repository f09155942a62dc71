/*
 * Paints the slider in layers: the groove and its tint are composed in an off-screen image, then
 * that image, the handle and the optional mark go onto the widget. Each paint first gives the base
 * class the track and the step width for the present range. Only then are the handle's centre and
 * the mark's place read or worked out from them.
 */
#include "HorizontalSlider.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

const int kSliderWidth = 206;
const QSize kHandleSize(14, 14);

} // namespace

HorizontalSlider::HorizontalSlider(QWidget *parent, bool bidirectional, bool zeroMark, int zeroGap, QSize zeroSize)
    : SkinSliderBase(QStringLiteral(":/images/images/hslider/"), QColor(0xAB, 0xAD, 0xBF), kHandleSize, parent)
    , m_bidirectional(bidirectional)
    , m_zeroMark(zeroMark)
    , m_zeroGap(zeroGap)
    , m_zeroSize(zeroSize)
{
    // With the default gap and mark the height is 3 + 14 + 4 = 21, without the mark 14.
    const int height = zeroMark ? zeroGap + kHandleSize.height() + zeroSize.height() : kHandleSize.height();
    setFixedSize(kSliderWidth, height);
}

void HorizontalSlider::showZeroFlag()
{
    m_zeroMark = true;
    update();
}

void HorizontalSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);

    const int handleHeight = handleSize().height();
    const int grooveY = ((m_zeroMark ? handleHeight : height()) - grooveHeight()) / 2;
    const QRect groove(0, grooveY, width(), grooveHeight());
    const int steps = maximum() - minimum();
    // A range of 0 to 100 gives (206 - 14) / 100 = 1.92 pixels a step; an empty range gives 0
    // instead of a division by zero.
    setTrack(QRectF(groove).adjusted(halfHandle(), 0, -halfHandle(), 0),
             steps != 0 ? double(groove.width() - handleSize().width()) / steps : 0.0);

    const qreal ratio = devicePixelRatioF();
    QImage image((QSizeF(groove.size()) * ratio).toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter imagePainter(&image);
    imagePainter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QSvgRenderer(skinFile(QStringLiteral("groove"))).render(&imagePainter, QRectF(image.rect()));

    const double handleX = handleCentre();
    QRectF tint(image.rect());
    // The image is in device pixels, so widget coordinates are multiplied by the ratio: a centre
    // at 50 becomes 100 at ratio 2.
    tint.setRight(tint.left() + handleX * ratio);
    if (m_bidirectional) {
        const int mid = (minimum() + maximum()) / 2;
        QRectF middle(image.rect());
        middle.setRight(middle.left() + (halfHandle() + stepWidth() * (mid - minimum())) * ratio);
        if (value() < mid)
            tint = QRectF(tint.right(), tint.top(), middle.right() - tint.right(), tint.height());
        else
            tint = QRectF(middle.right(), tint.top(), tint.right() - middle.right(), tint.height());
    }
    // SourceAtop colours only pixels the groove has already drawn, so the tint keeps the groove's
    // outline; this needs the transparent fill above.
    imagePainter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    imagePainter.fillRect(tint, valueColor());
    imagePainter.end();

    painter.drawImage(QRectF(groove), image, QRectF(image.rect()));
    setHandleCentre(handleX);
    QSvgRenderer(skinFile(QStringLiteral("handle"))).render(&painter, handleRect());
    if (m_zeroMark) {
        const int mid = (minimum() + maximum()) / 2;
        const double markX = halfHandle() + stepWidth() * (mid - minimum()) - m_zeroSize.width() / 2;
        QSvgRenderer(skinFile(QStringLiteral("zero")))
            .render(&painter, QRectF(markX, handleHeight + m_zeroGap, m_zeroSize.width(), m_zeroSize.height()));
    }
}
