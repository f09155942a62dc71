/*
 * Paints a page marker from the rectangle, picture, kind and tip that were last set. The
 * background goes first, then the emblem or line for the kind, and the tip text on top.
 */
#include "ItemViewExtremePage.h"

#include <QPainter>

namespace VyoPainterBase {

namespace {

const QString kFirstPageEmblem = QStringLiteral(":/images/extremepagefirst.png");
const QString kLastPageLine = QStringLiteral(":/images/extremepagelast.png");

} // namespace

ItemViewExtremePage::ItemViewExtremePage(BaseItemData *itemData)
    : ItemViewBase(itemData)
{
    // Done here and not in ItemViewBase, whose constructor runs before the QGraphicsObject part
    // exists.
    bindGraphicsObject(this);
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
}

void ItemViewExtremePage::setContent(const QPixmap &picture, int kind, const QString &tip)
{
    m_picture = picture;
    m_kind = kind;
    m_tip = tip;
    update();
}

void ItemViewExtremePage::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(m_pageRect.toRect(), m_picture);
    const int width = int(m_pageRect.width());
    // Default place of the tip, 10 below the middle of the page: a page with top 0 and height 720
    // puts it at 370.
    QRect tip(0, int(m_pageRect.top() + m_pageRect.height() / 2 + 10), width, 20);
    if (m_kind == FirstPage) {
        const QRect emblem(0, int(m_pageRect.top()), 1280, 500);
        painter->drawPixmap(emblem, QPixmap(kFirstPageEmblem));
        // The tip moves directly under the emblem: with page top 0 it starts at 499, since QRect's
        // bottom is top + height - 1.
        tip = QRect(0, emblem.bottom(), width, 20);
    } else if (m_kind == LastPage) {
        painter->drawPixmap(QRect((width - 200) / 2, tip.bottom() + 20, 200, 1), QPixmap(kLastPageLine));
    }
    QFont font(QStringLiteral("Microsoft YaHei UI"));
    font.setPixelSize(14);
    painter->setFont(font);
    painter->setPen(QColor(226, 226, 226, 255));
    painter->drawText(tip, Qt::AlignHCenter | Qt::AlignVCenter, m_tip);
}

} // namespace VyoPainterBase
