/*
 * Paints its own image and label over a QToolButton, choosing both by the enabled, checked and
 * hover state. The setters store images, text, font and spacing; getImageRect and getTextRect then
 * place them by the tool button style and contents margins on each paint. The size does not follow
 * by itself: after changing text, font, image size, padding, margins or style, call adjustWidth
 * and adjustHeight again.
 */
#include "VyoToolButton.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

VyoToolButton::VyoToolButton(QWidget *parent)
    : QToolButton(parent)
{
    setAttribute(Qt::WA_Hover);
}

void VyoToolButton::setImages(const QString &normal, const QString &hover, const QString &disabled,
                              const QString &checked, const QString &checkedHover, const QString &extra)
{
    // The position gives the meaning: getImage reads 0 normal, 1 hover, 2 disabled, 3 checked and
    // 4 checked with hover. The shorter overloads all end here, so a filled list has six entries.
    m_images = QStringList{normal, hover, disabled, checked, checkedHover, extra};
    repaint();
}

void VyoToolButton::setImages(const QString &a, const QString &b, const QString &c, const QString &d)
{
    // Here the third image is the checked one and the fourth its hover form; a disabled button
    // shows the normal image.
    setImages(a, b, a, c, d, a);
}

void VyoToolButton::setImages(const QString &a, const QString &b, const QString &c)
{
    // With three images the third is for the disabled state, unlike in the four-image form. A
    // checked button shows the normal image, hovered or not.
    setImages(a, b, c, a, a, a);
}

void VyoToolButton::setImages(const QString &a, const QString &b)
{
    setImages(a, b, a);
}

void VyoToolButton::setImages(const QString &a)
{
    setImages(a, a);
}

void VyoToolButton::setShowText(const QString &text, int pixelSize)
{
    m_text = text;
    m_fontPixelSize = pixelSize;
}

void VyoToolButton::setImageSize(const QSize &size)
{
    m_imageSize = size;
}

void VyoToolButton::setPaddingImageFont(int padding)
{
    m_paddingImageFont = padding;
}

// Hides QWidget::setFont and leaves the widget's font alone; only the pixel size and the normal
// text colour change.
void VyoToolButton::setFont(int pixelSize, const QColor &color)
{
    m_fontPixelSize = pixelSize;
    m_normalTextColor = color;
}

void VyoToolButton::setFontColor(const QColor &normal, const QColor &checked, const QColor &hover,
                                 const QColor &disabled)
{
    m_normalTextColor = normal;
    m_checkedTextColor = checked;
    m_hoverTextColor = hover;
    m_disabledTextColor = disabled;
}

void VyoToolButton::setTextAlign(Qt::Alignment align)
{
    m_textAlign = align;
}

// Used for both measuring and drawing, so the adjusted size fits the font that is painted.
QFont VyoToolButton::textFont() const
{
    QFont f = font();
    // A pixel size below 1 is refused by QFont; keep the widget's size then.
    if (m_fontPixelSize > 0)
        f.setPixelSize(m_fontPixelSize);
    return f;
}

// Fixes the width from the image and the label's first line. With a 24 px image, 40 px of text,
// padding 6 and side margins of 2, text under the icon gives 40 + 4 = 44 and text beside it 24 +
// 40 + 6 + 4 = 74. A style not listed leaves the width unchanged.
void VyoToolButton::adjustWidth()
{
    const QFontMetrics metrics(textFont());
    const int tw = m_text.isEmpty() ? 0 : metrics.horizontalAdvance(m_text.section(QLatin1Char('\n'), 0, 0));
    const int iw = m_imageSize.width();
    int w = 0;
    switch (toolButtonStyle()) {
    case Qt::ToolButtonTextUnderIcon: w = std::max(iw, tw); break;
    case Qt::ToolButtonTextBesideIcon: w = iw + tw + m_paddingImageFont; break;
    case Qt::ToolButtonIconOnly: w = iw; break;
    case Qt::ToolButtonTextOnly: w = tw; break;
    default: return;
    }
    const QMargins m = contentsMargins();
    setFixedWidth(m.left() + w + m.right());
}

// Counts all lines of the label. Two lines of 15 px with a 24 px image, padding 6 and no margins
// give 60 under the icon, but only max(24, 30) = 30 beside it, where padding runs sideways.
void VyoToolButton::adjustHeight()
{
    const QFontMetrics metrics(textFont());
    // An empty text still takes one (empty) line.
    const int th = m_text.split(QLatin1Char('\n')).size() * metrics.height();
    const int ih = m_imageSize.height();
    int h = 0;
    switch (toolButtonStyle()) {
    case Qt::ToolButtonTextUnderIcon: h = th + ih + m_paddingImageFont; break;
    case Qt::ToolButtonTextBesideIcon: h = std::max(ih, th); break;
    case Qt::ToolButtonIconOnly: h = ih; break;
    case Qt::ToolButtonTextOnly: h = th; break;
    default: return;
    }
    const QMargins m = contentsMargins();
    setFixedHeight(m.top() + h + m.bottom());
}

// Lets the owner set the hover look without the mouse; the next enter or leave event overwrites
// it.
void VyoToolButton::setButtonHovered(bool hovered)
{
    m_hovered = hovered;
    update();
}

void VyoToolButton::enterEvent(QEvent *event)
{
    m_hovered = true;
    update();
    QToolButton::enterEvent(event);
}

void VyoToolButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QToolButton::leaveEvent(event);
}

void VyoToolButton::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so the image and label lie on top of its frame and background.
    QToolButton::paintEvent(event);
    QPainter painter(this);
    drawImag(painter);
    drawText(painter);
}

QString VyoToolButton::getImage() const
{
    if (m_images.isEmpty())
        return QString();
    // Disabled wins over checked, and hover only picks between the two images of the remaining
    // state.
    if (!isEnabled())
        return m_images.at(2);
    if (isChecked())
        return m_images.at(m_hovered ? 4 : 3);
    return m_images.at(m_hovered ? 1 : 0);
}

QRect VyoToolButton::getImageRect() const
{
    const QMargins m = contentsMargins();
    const int iw = m_imageSize.width();
    const int ih = m_imageSize.height();
    switch (toolButtonStyle()) {
    case Qt::ToolButtonTextUnderIcon: return QRect(QPoint((width() - iw) / 2, m.top()), m_imageSize);
    // Centred in the full height, then moved up (not down) by the top margin.
    case Qt::ToolButtonTextBesideIcon: return QRect(QPoint(m.left(), (height() - ih) / 2 - m.top()), m_imageSize);
    case Qt::ToolButtonIconOnly: return QRect(QPoint((width() - iw) / 2, (height() - ih) / 2), m_imageSize);
    // Text-only and unlisted styles get a null rectangle, which makes drawImag skip the image.
    default: return QRect();
    }
}

QRect VyoToolButton::getTextRect(int lineCount, int lineIndex) const
{
    // Also keeps the divisions below from dividing by zero.
    if (lineCount < 1)
        return QRect();
    const QMargins m = contentsMargins();
    const int iw = m_imageSize.width();
    const int ih = m_imageSize.height();
    const int p = m_paddingImageFont;
    const int w = width() - m.left() - m.right();
    const int fullHeight = height() - m.top() - m.bottom();
    switch (toolButtonStyle()) {
    case Qt::ToolButtonTextUnderIcon: {
        // The height left below the image is shared equally: at height 60 with no margins, image
        // 24, padding 6 and two lines, each gets 15 and the second starts at 45. Any remainder of
        // the division stays at the bottom.
        const int line = (fullHeight - ih - p) / lineCount;
        return QRect(m.left(), m.top() + ih + p + lineIndex * line, w, line);
    }
    case Qt::ToolButtonTextBesideIcon: {
        const int line = fullHeight / lineCount;
        return QRect(m.left() + iw + p, m.top() + lineIndex * line, w - iw - p, line);
    }
    case Qt::ToolButtonTextOnly: {
        const int line = fullHeight / lineCount;
        return QRect(m.left() + p, m.top() + lineIndex * line, w, line);
    }
    default: return QRect();
    }
}

void VyoToolButton::drawImag(QPainter &painter)
{
    const QRect target = getImageRect();
    const QString path = getImage();
    if (path.isEmpty() || target.isEmpty())
        return;
    // An SVG is rendered straight at the target size; one that fails to load draws nothing and is
    // not tried as a QImage.
    if (path.contains(QLatin1String(".svg"))) {
        QSvgRenderer renderer(path);
        if (renderer.isValid())
            renderer.render(&painter, QRectF(target));
        return;
    }
    const QImage image(path);
    if (!image.isNull())
        painter.drawImage(target, image);
}

void VyoToolButton::drawText(QPainter &painter)
{
    if (m_text.isEmpty())
        return;
    painter.setFont(textFont());
    // The same precedence as in getImage, except that a checked button keeps its checked text
    // colour while hovered.
    QColor colour = m_normalTextColor;
    if (!isEnabled())
        colour = m_disabledTextColor;
    else if (isChecked())
        colour = m_checkedTextColor;
    else if (m_hovered)
        colour = m_hoverTextColor;
    painter.setPen(colour);
    const QStringList lines = m_text.split(QLatin1Char('\n'));
    // Each line is drawn in its own rectangle, so the alignment applies within that line's strip
    // and not to the label as a block.
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(getTextRect(lines.size(), i), static_cast<int>(m_textAlign), lines.at(i));
}
