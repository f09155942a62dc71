/*
 * The button is painted in three passes: the style's frame with neither text nor icon, the SVG,
 * then the label to its right. setSvgIcon stores what the passes need and repeats it in dynamic
 * properties, iconRect works out the layout, and paintEvent builds on that. Labels get their
 * picture through a style sheet instead.
 */
#include "SvgIconButton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QSvgRenderer>

namespace {

constexpr int kIconTextSpacing = 4;
constexpr qreal kDisabledIconOpacity = 0.45;

} // namespace

SvgIconButton::SvgIconButton(const QString &text, QWidget *parent) : QPushButton(text, parent) {}

SvgIconButton::SvgIconButton(QWidget *parent) : QPushButton(parent) {}

void SvgIconButton::setSvgIcon(const QString &path, const QSize &size, Qt::Alignment alignment)
{
    m_svgPath = path;
    m_iconSize = size;
    m_iconAlignment = alignment;
    setProperty("svgIconPath", path);
    setProperty("svgIconSize", size);
    update();
}

QRect SvgIconButton::iconRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const int textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text());
    // The spacing counts when there is text: in contents 100 wide from 0, a 16 px icon and 30 px
    // of text make 50, so a centred x is 25.
    const int total = m_iconSize.width() + (textWidth > 0 ? textWidth + kIconTextSpacing : 0);
    const int x = m_iconAlignment.testFlag(Qt::AlignLeft) ? contents.left()
                                                          : contents.left() + (contents.width() - total) / 2;
    const int y = contents.top() + (contents.height() - m_iconSize.height()) / 2;
    return QRect(QPoint(x, y), m_iconSize);
}

void SvgIconButton::paintEvent(QPaintEvent *event)
{
    if (m_svgPath.isEmpty() || m_iconSize.isEmpty()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString label = option.text;
    // Left in, the text and icon would also be drawn by the style, under the ones painted below.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect icon = iconRect();
    QSvgRenderer svg(m_svgPath);
    if (svg.isValid()) {
        painter.save();
        if (!isEnabled())
            painter.setOpacity(kDisabledIconOpacity);
        svg.render(&painter, icon);
        painter.restore();
    }
    if (label.isEmpty())
        return;
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    QStyleOptionButton textOption = option;
    textOption.text = label;
    // QRect::right() is the last pixel inside, hence the 1: an icon from 25 to 40 puts the text at
    // 45.
    textOption.rect = QRect(icon.right() + 1 + kIconTextSpacing, contents.top(), fontMetrics().horizontalAdvance(label),
                            contents.height());
    painter.drawControl(QStyle::CE_PushButtonLabel, textOption);
}

void applySvgIconToLabel(QWidget *widget, const QString &path)
{
    widget->setProperty("svgIconPath", path);
    widget->setStyleSheet(QStringLiteral("QLabel { background: transparent; image: url(%1); }").arg(path));
}
