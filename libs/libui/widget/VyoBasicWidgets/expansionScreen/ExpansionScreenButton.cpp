/*
 * Paints a dark disc with one of two pictures on it. Both pictures are rendered once, in the
 * constructor, and onExpansionDataChanged only switches which of them paintEvent draws. A press
 * anywhere on the widget emits sigClientScreenClicked at once, without waiting for the release.
 */
#include "ExpansionScreenButton.h"

#include <QPainter>
#include <QSvgRenderer>

ExpansionScreenButton::ExpansionScreenButton(QWidget *parent)
    : QFrame(parent)
{
    setFixedSize(48, 48);
    m_normalImage = getImage(QStringLiteral(":/images/expansionScreen/exten_show.svg"));
    m_messageImage = getImage(QStringLiteral(":/images/expansionScreen/exten_message_show.svg"));
    m_currentImage = m_normalImage;
    update();
    setFocus(Qt::ActiveWindowFocusReason);
}

void ExpansionScreenButton::onExpansionDataChanged(bool dataChanged, bool)
{
    m_currentImage = dataChanged ? m_messageImage : m_normalImage;
    update();
}

QImage ExpansionScreenButton::getImage(const QString &path) const
{
    // Physical pixels: a ratio of 1.5 gives a 51 x 51 image, which paintEvent fits back into 34
    // logical pixels.
    const int side = int(34 * devicePixelRatioF());
    QImage image(side, side, QImage::Format_ARGB32);
    // A new QImage has uninitialized pixels, so without the fill the parts the SVG leaves open
    // would show garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(path).render(&painter, QRectF(image.rect()));
    return image;
}

void ExpansionScreenButton::mousePressEvent(QMouseEvent *)
{
    emit sigClientScreenClicked();
}

void ExpansionScreenButton::enterEvent(QEvent *event)
{
    QFrame::enterEvent(event);
}

void ExpansionScreenButton::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
}

void ExpansionScreenButton::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QStringLiteral("#404040")));
    painter.drawEllipse(rect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPoint c = rect().center();
    painter.drawImage(QRect(c.x() - 17, c.y() - 17, 34, 34), m_currentImage);
    painter.end();
    QWidget::paintEvent(event);
}
