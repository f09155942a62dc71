/*
 * Chooses and draws the image of a menu entry from its checked, hover and enabled state. Plain
 * entries are given their image paths directly; a colour entry derives them from its colour, which
 * is snapped to the palette and looked up in a table of icon numbers. Painting then loads
 * whichever path the state selects at that moment, so a state change needs only a repaint.
 */
#include "VyoMenuItemDefault.h"

#include "VyoPainterBase/model/utils/PaletteUtils.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <array>

namespace VyoPainterBase {

namespace {

// The icon number of each snapped colour; white, pure red and pure yellow
// name the same icons as their palette neighbours.
struct ColorIcon
{
    QRgb first;
    QRgb second;
};

// The position in this table is the number in the icon's file name, so the order must not change:
// 0xFFFF6E00 stands at index 5 and selects the icons ending in "_5.svg".
constexpr std::array<ColorIcon, 12> kOpaqueIcons{{
    {0xFFFFFFFF, 0xFFCDD1D3}, {0xFF9B9B9B, 0xFF9B9B9B}, {0xFF2E3037, 0xFF2E3037}, {0xFF000000, 0xFF000000},
    {0xFFFF0000, 0xFFF33B1F}, {0xFFFF6E00, 0xFFFF6E00}, {0xFFFFD400, 0xFFF9BD10}, {0xFF98CD46, 0xFF98CD46},
    {0xFF00D7D1, 0xFF00D7D1}, {0xFF0097F0, 0xFF0097F0}, {0xFF8B6DC2, 0xFF8B6DC2}, {0xFFFF9B9E, 0xFFFF9B9E},
}};
constexpr int kTransparentIcon = 12;

int iconNumber(const QColor &snapped)
{
    // Qt's transparent is black with zero alpha. The comparison includes alpha, so opaque black
    // does not match here and goes on to index 3.
    if (snapped == QColor(Qt::transparent))
        return kTransparentIcon;
    for (int n = 0; n < int(kOpaqueIcons.size()); ++n) {
        if (snapped == QColor::fromRgba(kOpaqueIcons[n].first) || snapped == QColor::fromRgba(kOpaqueIcons[n].second))
            return n;
    }
    return -1;
}

} // namespace

VyoMenuItemDefault::VyoMenuItemDefault()
{
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, false);
    setFlag(QGraphicsItem::ItemIsFocusable, false);
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, true);
}

void VyoMenuItemDefault::setImages(const QString &checked, const QString &normal, const QString &checkedHover,
                                   const QString &hover)
{
    m_checkedImage = checked;
    m_normalImage = normal;
    m_checkedHoverImage = checkedHover;
    m_hoverImage = hover;
}

void VyoMenuItemDefault::setUnusableImages(const QString &checkedUnusable, const QString &unusable)
{
    m_checkedUnusableImage = checkedUnusable;
    m_unusableImage = unusable;
}

// The paths are built from the kind held now, so setColorKind must come first; changing the kind
// later leaves the old images until a colour is set again.
void VyoMenuItemDefault::setItemColor(const QColor &color)
{
    VyoMenuItem::setItemColor(color);
    const bool border = isBorderKind();
    setImages(colorImagePath(border, color, true, false), colorImagePath(border, color, false, false),
              colorImagePath(border, color, true, true), colorImagePath(border, color, false, true));
}

void VyoMenuItemDefault::updateUI()
{
    update();
}

// Disabled outranks hover: a disabled entry looks the same with or without the pointer over it.
QString VyoMenuItemDefault::currentImage() const
{
    if (!isEnable())
        return isChecked() ? m_checkedUnusableImage : m_unusableImage;
    if (isChecked())
        return isHover() ? m_checkedHoverImage : m_checkedImage;
    return isHover() ? m_hoverImage : m_normalImage;
}

void VyoMenuItemDefault::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QString path = currentImage();
    // An image left unset draws nothing, so an entry without disabled images goes blank when
    // disabled.
    if (path.isEmpty())
        return;
    if (path.contains(QLatin1String(".svg"))) {
        QSvgRenderer renderer(path);
        if (renderer.isValid())
            renderer.render(painter, boundingRect());
        return;
    }
    const QImage image(path);
    if (!image.isNull())
        painter->drawImage(boundingRect(), image, QRectF(image.rect()));
}

// A border entry that is on, hovered and snapped to 0xFFFF0000 (index 4) gives
// ":/images/blackboard/fontbox/color_border_on_hover_4.svg".
QString VyoMenuItemDefault::colorImagePath(bool border, const QColor &color, bool on, bool hover)
{
    const int number = iconNumber(nearestPaletteColor(color));
    if (number < 0)
        return QString();
    return QStringLiteral(":/images/%1/fontbox/color_%2_%3%4_%5.svg")
        .arg(QStringLiteral("blackboard"), border ? QStringLiteral("border") : QStringLiteral("fill"),
             on ? QStringLiteral("on") : QStringLiteral("off"), hover ? QStringLiteral("_hover") : QString(),
             QString::number(number));
}

} // namespace VyoPainterBase
