/*
 * Assembles a tile from two child items, a picture card and a number label, and forwards
 * thumbnails and selection to the card. Clicks come back through slotPageSelected, which emits the
 * page index and leaves the selection for the receiver to set.
 */
#include "PageItem.h"

#include "studiodesk/channelmanager/CustomImageNodeItem.h"
#include "studiodesk/channelmanager/CustomTextItem.h"

#include <QPainterPath>

PageItem::PageItem(int pageIndex, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_iPageIndex(pageIndex)
{
    m_pImageNode = new CustomImageNodeItem(QSize(176, 99), CustomImageNodeItem::PageCard, QString(), 8, this);
    // The card takes the press itself so that it sees the release and reports the click.
    m_pImageNode->setClickable(true);
    connect(m_pImageNode, &CustomImageNodeItem::signalItemClicked, this, &PageItem::slotPageSelected);
    connect(m_pImageNode, &CustomImageNodeItem::signalItemReClicked, this, &PageItem::slotPageSelected);
    m_pImageNode->setPos(0, 0);

    m_pLabel = new CustomTextItem(QSizeF(176, 17), this);
    // From y 119 the 17 high label ends at 136, the tile's full height.
    m_pLabel->setPos(9, 119);
    QFont font;
    font.setPixelSize(13);
    m_pLabel->setFont(font);
    m_pLabel->setColor(QColor(0x1F, 0x1F, 0x22));
    // Page index 0 reads "1"; the signal keeps the zero-based index.
    m_pLabel->setText(QStringLiteral("%1").arg(pageIndex + 1));
}

void PageItem::setThumbnailPath(const QString &path)
{
    if (m_pImageNode)
        m_pImageNode->setImagePath(path);
}

void PageItem::setThumbnailImage(const QImage &image)
{
    if (m_pImageNode)
        m_pImageNode->setImage(image);
}

void PageItem::setSelectedState(int state)
{
    // Any nonzero state selects the card.
    if (m_pImageNode)
        m_pImageNode->setSelectedState(state != 0);
    m_iSelectedState = state;
}

bool PageItem::isThumbnailEmpty() const
{
    return m_pImageNode && m_pImageNode->isImageEmpty();
}

QRectF PageItem::boundingRect() const
{
    return QRectF(0, 0, kWidth, kHeight);
}

QPainterPath PageItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

// Empty because the child items paint themselves.
void PageItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}

void PageItem::slotPageSelected()
{
    emit signalPageSelected(m_iPageIndex);
}
