/*
 * Draws a clickable tile in one of two ways: a rounded card with an icon and an optional caption,
 * or a single picture that changes with the widget's state. The constructor taking three icon
 * paths selects the picture form. Hover and selection come from CustomImageNodeWidget, while the
 * drawing here replaces that class's own. The setters store a value and request a repaint, and the
 * geometry is worked out again from the stored values on every paint.
 */
#include "CustomOperationNodeWidget.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kThinFrameColour(0xEBEBEB);
const QColor kSelectionColour(0x4257FF);

// Icons are drawn at half their file's pixel size.
QPixmap halvedIcon(const QString &path)
{
    // A path that can't be read gives a null pixmap, returned before scaling; its size of 0 by 0
    // still works in the layout sums.
    const QPixmap icon(path);
    if (icon.isNull())
        return icon;
    return icon.scaled(icon.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// The border and radii kept here are separate from the base's private fields of the same names, so
// base getters such as outerRadius() don't report them. The border is added on both sides: a
// 100x80 tile with border 4 makes a 108x88 widget.
CustomOperationNodeWidget::CustomOperationNodeWidget(const QString &iconPath, const QSize &size,
                                                     const QColor &fillColour, int border, int cornerRadius,
                                                     int outerRadius, int captionGap, const QString &caption,
                                                     QWidget *parent)
    : CustomImageNodeWidget(parent)
    , m_icon(halvedIcon(iconPath))
    , m_tileSize(size)
    , m_fillColour(fillColour)
    , m_iBorder(border)
    , m_iCornerRadius(cornerRadius)
    , m_iOuterRadius(outerRadius)
    , m_iCaptionGap(captionGap)
    , m_strCaption(caption)
{
    setFixedSize(size.width() + 2 * border, size.height() + 2 * border);
}

CustomOperationNodeWidget::CustomOperationNodeWidget(const QString &iconPath, const QString &activeIconPath,
                                                     const QString &disabledIconPath, const QSize &size,
                                                     QWidget *parent)
    : CustomImageNodeWidget(parent)
    , m_icon(halvedIcon(iconPath))
    , m_tileSize(size)
    , m_bImageMode(true)
    , m_activeIcon(halvedIcon(activeIconPath))
    , m_disabledIcon(halvedIcon(disabledIconPath))
{
    setFixedSize(size);
}

void CustomOperationNodeWidget::setIcon(bool disabled, const QString &iconPath)
{
    // Applied before the path check, so an empty path changes only the enabled state and keeps the
    // icon.
    setDisabled(disabled);
    if (iconPath.isEmpty())
        return;
    m_icon = halvedIcon(iconPath);
    update();
}

void CustomOperationNodeWidget::setBorderPen(const QPen &pen)
{
    m_borderPen = pen;
    // From here on the pen replaces the thin frame and also turns off the selection frame and the
    // plain hover outline; a hover image is still drawn.
    m_bCustomPen = true;
    update();
}

void CustomOperationNodeWidget::setHoverFrameImage(const QString &path)
{
    m_strHoverFrame = path;
    update();
}

void CustomOperationNodeWidget::setSelectedFrameImage(const QString &path)
{
    m_strSelectedFrame = path;
    update();
}

void CustomOperationNodeWidget::setTextStyle(const QFont &font, const QColor &colour)
{
    m_captionFont = font;
    m_captionColour = colour;
    update();
}

QRect CustomOperationNodeWidget::cardRect() const
{
    return QRect(QPoint(m_iBorder, m_iBorder), m_tileSize);
}

// Without a caption the icon is centred in the card; with one, the icon,
// the gap and a line of the caption font are centred as one block. A font
// given in points has pixel size -1, which the block takes as it is.
QRect CustomOperationNodeWidget::iconRect() const
{
    const QRect card = cardRect();
    const int x = (card.width() - m_icon.width()) / 2 + m_iBorder;
    if (m_iCaptionGap < 1)
        return QRect(x, (card.height() - m_icon.height()) / 2 + m_iBorder, m_icon.width(), m_icon.height());
    // With a card height of 80, border 4, icon height 24, gap 6 and a 14 pixel font, the total is
    // 44 and the icon's top is (80 - 44) / 2 + 4 = 22.
    const int total = m_icon.height() + m_iCaptionGap + m_captionFont.pixelSize();
    return QRect(x, (card.height() - total) / 2 + m_iBorder, m_icon.width(), m_icon.height());
}

QRect CustomOperationNodeWidget::captionRect() const
{
    const QRect inner = cardRect().adjusted(1, 1, -1, -1);
    // QRect::bottom() is the last row inside the icon: top 22 and height 24 give 45, so a gap of 6
    // starts the caption at 51.
    return QRect(inner.left(), iconRect().bottom() + m_iCaptionGap, inner.width(),
                 m_captionFont.pixelSize() + 2 * m_iBorder);
}

void CustomOperationNodeWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (!m_bImageMode) {
        paintCard(painter);
        return;
    }
    // Disabled wins over selected and hovered.
    const QPixmap &picture = !isEnabled() ? m_disabledIcon
                                          : (isSelected() || isHovered() ? m_activeIcon : m_icon);
    painter.drawPixmap(cardRect(), picture);
    // Ends painting before the base handler gets the widget. Calling QWidget directly skips the
    // tile painting of CustomImageNodeWidget.
    painter.end();
    QWidget::paintEvent(event);
}

void CustomOperationNodeWidget::paintCard(QPainter &painter)
{
    const QRect card = cardRect();
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), m_iOuterRadius, m_iOuterRadius);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(card), m_iCornerRadius, m_iCornerRadius);
    QPainterPath fill;
    fill.addRoundedRect(QRectF(card.adjusted(1, 1, -1, -1)), m_iCornerRadius, m_iCornerRadius);

    painter.strokePath(frame, m_bCustomPen ? m_borderPen : QPen(kThinFrameColour, 1));
    // Filled after the frame and one pixel inside it, so an opaque fill hides whatever a wide pen
    // draws further in.
    painter.fillPath(fill, m_fillColour);

    // Selection hides hover and shows even on a disabled tile, whereas hover needs an enabled one.
    if (isSelected() && !m_bCustomPen) {
        if (m_strSelectedFrame.isEmpty())
            painter.strokePath(outline, QPen(kSelectionColour, 1));
        else
            painter.drawPixmap(rect(), QPixmap(m_strSelectedFrame));
    } else if (isHovered() && isEnabled()) {
        if (!m_strHoverFrame.isEmpty())
            painter.drawPixmap(rect(), QPixmap(m_strHoverFrame));
        else if (!m_bCustomPen)
            painter.strokePath(outline, QPen(kThinFrameColour, 1));
    }

    painter.drawPixmap(iconRect().topLeft(), m_icon);
    // The gap, not the text, decides whether there is a caption, matching the test in iconRect().
    if (m_iCaptionGap <= 0)
        return;
    painter.setPen(m_captionColour);
    painter.setFont(m_captionFont);
    painter.drawText(captionRect(), Qt::AlignCenter, m_strCaption);
}
