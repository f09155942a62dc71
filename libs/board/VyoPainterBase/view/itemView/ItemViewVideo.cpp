/*
 * Draws a video's card in stages: a picture is cropped to the mask's aspect, cut to the mask's
 * outline and kept, and each paint stretches it over the bounding rectangle, then adds the play
 * icon and the duration. The setters feed that paint: the rectangle places the card, the cover
 * takes over from the background picture, and the duration is stored as ready text.
 */
#include "ItemViewVideo.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace VyoPainterBase {

namespace {

const int kTextPixelSize = 14;
const QColor kTextShadow(0, 0, 0, 77);
const QColor kTextColour(0xFF, 0xFF, 0xFF);

} // namespace

ItemViewVideo::ItemViewVideo(BaseItemData *itemData)
    : ItemViewObject(itemData)
    , m_playIcon(QStringLiteral(":/images/homework/videoplay.png"))
    , m_mask(QStringLiteral(":/images/homework/vmask.png"))
    , m_backgroundPath(QStringLiteral(":/images/homework/videoshortbg.svg"))
{
    // A mask that did not load has height 0; the default ratio then stands and the division is
    // avoided.
    if (m_mask.height() > 0)
        m_aspect = double(m_mask.width()) / m_mask.height();
}

void ItemViewVideo::setRect(const QRectF &rect)
{
    setBoundingRect(rect);
    QPainterPath outline;
    outline.addRect(rect);
    setShapePath(outline);
}

void ItemViewVideo::setDuration(double seconds)
{
    // Fractions are dropped, so 0.9 seconds becomes 0 and shows as "--:--".
    m_duration = int(seconds);
    m_durationText = formatDuration(m_duration);
    update();
}

QString ItemViewVideo::formatDuration(int seconds)
{
    if (seconds <= 0)
        return QStringLiteral("--:--");
    return clockText(seconds, seconds > 3600);
}

QPixmap ItemViewVideo::cropToAspect(const QPixmap &picture, double aspect)
{
    if (aspect <= 0.1 || picture.isNull())
        return {};
    const double w = picture.width();
    const double h = picture.height();
    // Too wide for the ratio: the full height stays and the sides go. At ratio 2, a 400 x 100
    // picture is cut from x 100 to 200 x 100; a 200 x 200 one takes the other branch and is cut
    // from y 50 to 200 x 100.
    if (w / aspect >= h)
        return picture.copy(int((w - h * aspect) / 2), 0, int(h * aspect), int(h));
    return picture.copy(0, int((h - w / aspect) / 2), int(w), int(w / aspect));
}

QRect ItemViewVideo::shadowRect(const QRectF &card, double kx, double ky)
{
    return QRect(int(card.x() + 81 * kx), int(card.y() + 58 * ky), int(76 * kx), int(22 * ky));
}

QRect ItemViewVideo::textRect(const QRectF &card, double kx, double ky)
{
    // One reference unit up and left of the shadow: on a card at (10, 20) with both scales 2, the
    // shadow starts at (172, 136) and the text at (170, 134).
    return QRect(int(card.x() + 80 * kx), int(card.y() + 57 * ky), int(76 * kx), int(22 * ky));
}

QPixmap ItemViewVideo::masked(const QPixmap &picture) const
{
    if (picture.isNull() || m_mask.isNull())
        return picture;
    const QPixmap scaled = picture.scaled(m_mask.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage flat(m_mask.size(), QImage::Format_RGB32);
    // White under the picture makes see-through parts of a cover opaque, so the card's alpha comes
    // from the mask alone.
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.drawPixmap(0, 0, scaled);
    }
    QImage card(m_mask.size(), QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::transparent);
    QPainter painter(&card);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawPixmap(0, 0, m_mask);
    // SourceIn keeps the picture's colours only where the mask drawn before has alpha; the mask's
    // own colours disappear.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.drawImage(0, 0, flat);
    painter.end();
    return QPixmap::fromImage(card);
}

void ItemViewVideo::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(widget)
    painter->setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing | QPainter::Antialiasing);
    if (option && !option->exposedRect.isEmpty())
        painter->setClipRect(option->exposedRect, Qt::ReplaceClip);
    painter->save();
    const QRectF card = boundingRect();
    const QRect target(int(card.x()), int(card.y()), int(card.width()), int(card.height()));
    if (m_cover.isNull()) {
        if (m_cardPicture.isNull())
            m_cardPicture = masked(cropToAspect(QPixmap(m_backgroundPath), m_aspect));
    } else if (!m_coverUsed || m_cardPicture.isNull()) {
        // The first cover that arrives stays the card's picture.
        m_cardPicture = masked(cropToAspect(m_cover, m_aspect));
        // Stays false when no picture could be made, so the next paint tries the cover again.
        m_coverUsed = !m_cardPicture.isNull();
    }
    if (!m_cardPicture.isNull())
        painter->drawPixmap(target, m_cardPicture, m_cardPicture.rect());
    if (!m_playIcon.isNull())
        painter->drawPixmap(target, m_playIcon, m_playIcon.rect());
    const double kx = getItemWidth() / kReferenceWidth;
    const double ky = getItemHeight() / kReferenceHeight;
    QFont font = painter->font();
    // An item height of 180 gives ky 2 and 28 pixel text; the floor of 1 is there because Qt
    // rejects pixel sizes of 0 or less.
    font.setPixelSize(qMax(1, int(kTextPixelSize * ky)));
    painter->setFont(font);
    painter->setPen(kTextShadow);
    painter->drawText(shadowRect(card, kx, ky), Qt::AlignRight, m_durationText);
    painter->setPen(kTextColour);
    painter->drawText(textRect(card, kx, ky), Qt::AlignRight, m_durationText);
    painter->restore();
}

} // namespace VyoPainterBase
