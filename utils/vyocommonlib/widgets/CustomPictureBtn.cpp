/*
 * Paints an icon and a text on top of a push button, choosing image, font and colour from the
 * button's state at each paint. The setters store values and request a repaint; paintEvent() asks
 * the state functions what to draw and layOut() where to draw it. A text rectangle that is already
 * valid is the mark that the layout is settled, so later changes of text metrics, span or size do
 * not move it. The enter and leave handlers keep the hover flag that the state functions read.
 */
#include "widgets/CustomPictureBtn.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter;

int textWidth(const QFont &font, const QString &text)
{
    // Rounded up so the last glyph is not cut: an advance of 40.2 gives 41.
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}
} // namespace

CustomPictureBtn::CustomPictureBtn(QWidget *parent)
    : QPushButton(parent)
{
}

CustomPictureBtn::CustomPictureBtn(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
    , m_text(text)
{
}

CustomPictureBtn::CustomPictureBtn(const QIcon &icon, const QString &text, QWidget *parent)
    : QPushButton(icon, text, parent)
{
}

// The one image serves the normal, disabled and checked states until a setter replaces it. The
// hover image stays null, which makes stateImage() fall back to the normal one.
CustomPictureBtn::CustomPictureBtn(const QImage &image, const QString &text, int span, QWidget *parent, bool fit)
    : QPushButton(parent)
    , m_normalImage(image)
    , m_disabledImage(image)
    , m_text(text)
    , m_span(span)
    , m_checkedImage(image)
{
    if (!text.isEmpty() && fit)
        resizeWithIconAndText();
}

void CustomPictureBtn::setCustomImg(const QString &imagePath, const QRect &iconRect)
{
    // A failed load leaves a null normal image, and paintEvent() then draws no icon in any state.
    // The disabled and checked images are not touched by a new path.
    if (!imagePath.isEmpty() && !m_normalImage.load(imagePath))
        qWarning() << "CustomPictureBtn: cannot read image" << imagePath;
    m_iconRect = iconRect;
    update();
}

void CustomPictureBtn::setCustomText(const QString &text, const QRect &textRect)
{
    m_text = text;
    // An invalid rectangle reopens the layout: the next paint computes one from the icon rectangle
    // and the span.
    m_textRect = textRect;
    // The text is painted, not the button's own: readers of the screen get it.
    setAccessibleName(text);
    update();
}

void CustomPictureBtn::setFontColor(const QColor &color)
{
    setFontColor(color, color, color, color);
}

void CustomPictureBtn::setFontColor(const QColor &normal, const QColor &hover, const QColor &checked,
                                    const QColor &disabled)
{
    m_normalColor = normal;
    m_hoverColor = hover;
    m_checkedColor = checked;
    m_disabledColor = disabled;
    update();
}

// Hides QWidget::setFont(): the fonts used for painting change, the widget's font property does
// not.
void CustomPictureBtn::setFont(const QFont &font)
{
    setFont(font, font, font, font);
}

void CustomPictureBtn::setFont(const QFont &normal, const QFont &hover, const QFont &checked, const QFont &disabled)
{
    m_normalFont = normal;
    m_hoverFont = hover;
    m_checkedFont = checked;
    m_disabledFont = disabled;
    update();
}

void CustomPictureBtn::setDisabledIcon(const QImage &image)
{
    m_disabledImage = image;
    update();
}

void CustomPictureBtn::setCheckedIcon(const QImage &image)
{
    m_checkedImage = image;
    update();
}

void CustomPictureBtn::setHoverIcon(const QImage &image)
{
    m_hoverImage = image;
    update();
}

void CustomPictureBtn::adjustIconRect(const QRect &iconRect)
{
    m_iconRect = iconRect;
    update();
}

void CustomPictureBtn::setSpan(int span)
{
    // Counts only where a position is still to be computed, in layOut() or
    // resizeWithIconAndText().
    m_span = span;
    update();
}

void CustomPictureBtn::resizeWithIconAndText()
{
    const QFont &font = stateFont();
    // QFont::pixelSize() is -1 for a font set in points, in which case the icon height decides.
    // With a 16 x 16 icon, a 14 px font, span 4 and a text 41 wide, the size becomes 61 x 16.
    const int height = std::max(font.pixelSize(), m_normalImage.height());
    setFixedSize(m_normalImage.width() + m_span + textWidth(font, m_text), height);
    update();
}

void CustomPictureBtn::enterEvent(QEvent *event)
{
    m_hovered = true;
    update();
    QPushButton::enterEvent(event);
}

void CustomPictureBtn::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QPushButton::leaveEvent(event);
}

// Checked wins over disabled, disabled over hovered.
const QFont &CustomPictureBtn::stateFont() const
{
    if (isChecked())
        return m_checkedFont;
    if (!isEnabled())
        return m_disabledFont;
    return m_hovered ? m_hoverFont : m_normalFont;
}

// A null disabled or hover image falls through to the next choice. A null checked image is
// returned as it is, so a checked button then shows no icon.
const QImage &CustomPictureBtn::stateImage() const
{
    if (isChecked())
        return m_checkedImage;
    if (!isEnabled() && !m_disabledImage.isNull())
        return m_disabledImage;
    if (m_hovered && !m_hoverImage.isNull())
        return m_hoverImage;
    return m_normalImage;
}

const QColor &CustomPictureBtn::stateColor() const
{
    if (isChecked())
        return m_checkedColor;
    if (!isEnabled())
        return m_disabledColor;
    return m_hovered ? m_hoverColor : m_normalColor;
}

// The first paint settles the rectangles the caller left open; later paints
// reuse them, also after a resize.
void CustomPictureBtn::layOut(const QFont &font)
{
    if (m_textRect.isValid())
        return;
    // Only the icon was placed by the caller: the text starts one span to its right and takes the
    // full height.
    if (m_iconRect.isValid()) {
        m_textRect = QRect(m_iconRect.left() + m_iconRect.width() + m_span, 0, textWidth(font, m_text), height());
        return;
    }
    const int width = QFontMetricsF(font).boundingRect(QRectF(rect()), kTextFlags, m_text).toAlignedRect().width();
    // In a 100 x 30 button, a 16 x 16 icon, span 4 and a text 40 wide make 60, so the icon goes to
    // (20, 7) and the text starts at x = 40.
    const int total = m_normalImage.width() + m_span + width;
    m_iconRect = QRect((this->width() - total) / 2, (height() - m_normalImage.height()) / 2, m_normalImage.width(),
                       m_normalImage.height());
    m_textRect = QRect(m_iconRect.left() + m_iconRect.width() + m_span, 0, width, height());
}

void CustomPictureBtn::paintEvent(QPaintEvent *event)
{
    // The base button is drawn first, so that icon and text end up on top of it.
    QPushButton::paintEvent(event);

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setFont(stateFont());
    // Needs the state font set on the painter above, because the text is measured with it.
    layOut(painter.font());

    const QImage &image = stateImage();
    if (!m_normalImage.isNull() && !m_iconRect.isNull() && !image.isNull())
        painter.drawImage(m_iconRect, image);

    if (!m_text.isEmpty() && !m_textRect.isNull()) {
        painter.setPen(stateColor());
        painter.drawText(m_textRect, kTextFlags, m_text);
    }
}
