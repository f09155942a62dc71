/*
 * Paints a slider of a size chosen by its maker, with a second set of skins for the disabled
 * state. Each paint renews the base class's track from the present range, composes groove and tint
 * in an image, and draws the handle last. The enabled flag decides the skins and the tint colour,
 * and through takesMouse() whether the mouse is taken.
 */
#include "NewHorizontalSlider.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

NewHorizontalSlider::NewHorizontalSlider(QSize size, QSize handleSize, bool bidirectional, QWidget *parent)
    : SkinSliderBase(QStringLiteral(":/images/images/hslider2/"), QColor(0x4B, 0x66, 0xEB), handleSize, parent)
    , m_bidirectional(bidirectional)
    , m_sliderSize(size)
{
    setFixedSize(m_sliderSize);
    // Gives the base class a track before the first paint; paintEvent replaces the step of 1.0
    // with the real one.
    setTrack(QRectF(halfHandle(), 0, m_sliderSize.width() - 2 * halfHandle(), m_sliderSize.height()), 1.0);
}

void NewHorizontalSlider::setSliderEnabled(bool enabled)
{
    // Sets the slider's own flag only; QWidget's enabled state is left as it is.
    m_enabled = enabled;
    update();
}

QString NewHorizontalSlider::skin(const char *name) const
{
    // A disabled "groove_bidirection" becomes "groove_bidirection_disabled".
    return skinFile(QLatin1String(name) + (m_enabled ? QString() : QStringLiteral("_disabled")));
}

void NewHorizontalSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);

    const QRect groove(QPoint(0, 0), m_sliderSize);
    const QRectF track = QRectF(groove).adjusted(halfHandle(), 0, -halfHandle(), 0);
    const int steps = maximum() - minimum();
    setTrack(track, steps != 0 ? track.width() / steps : 0.0);

    QImage image(m_sliderSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter imagePainter(&image);
    imagePainter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QSvgRenderer(skin(m_bidirectional ? "groove_bidirection" : "groove")).render(&imagePainter, QRectF(groove));

    const double handleX = handleCentre();
    QRectF tint(image.rect());
    tint.setRight(tint.left() + handleX);
    if (m_bidirectional) {
        const int mid = (minimum() + maximum()) / 2;
        // For a width of 200, a handle 20 wide and a range of 0 to 100, a step is 1.8 and the
        // middle lies at 10 + 1.8 * 50 = 100.
        const double middleX = halfHandle() + stepWidth() * (mid - minimum());
        QRectF middle(image.rect());
        middle.setRight(middle.left() + middleX);
        if (value() < mid)
            tint = QRectF(tint.right(), tint.top(), middle.right() - tint.right(), tint.height());
        else
            tint = QRectF(middle.right(), tint.top(), tint.right() - middle.right() - halfHandle(), tint.height());
    }
    imagePainter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    imagePainter.fillRect(tint, m_enabled ? valueColor() : m_disabledColor);
    imagePainter.end();

    painter.drawImage(groove, image);
    setHandleCentre(handleX);
    QSvgRenderer(skin("handle")).render(&painter, handleRect());
}
