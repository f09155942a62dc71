#include "ItemViewText.h"

#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/viewbase/BoardItemViewFace.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextBlockFormat>
#include <QTextCursor>

namespace VyoPainterBase {

ItemViewText *ItemViewText::of(const ItemDataText *text)
{
    return text ? dynamic_cast<ItemViewText *>(text->getItemView()) : nullptr;
}

ItemViewText::ItemViewText(ItemDataText *itemData)
    : ItemViewBase(itemData)
    , QGraphicsTextItem(nullptr)
{
    bindGraphicsObject(this);
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setFlag(QGraphicsItem::ItemAcceptsInputMethod, true);
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, true);
    setFlag(QGraphicsItem::ItemIsFocusable, false);
}

void ItemViewText::setText(const QString &text)
{
    const QFont before = font();
    applyFont();
    // The same text in the same font, as a gesture's last stage sends it
    // again: its layout stands.
    if (font() == before && text == toPlainText())
        return;
    // Width and line height are set on the empty box, so the text is laid
    // out once, and once more only where it wraps.
    setPlainText(QString());
    if (textWidth() >= 0)
        setTextWidth(-1);
    QTextCursor cursor(document());
    cursor.setBlockFormat(lineFormat());
    cursor.insertText(text);
    wrapAtTheBoardsEdge();
    setDefaultTextColor(m_param.textColor());
}

void ItemViewText::applyFont()
{
    if (BoardItemViewFace *board = getGraphicsView()) {
        m_font.setFontFilePath(board->getFontFilePath());
        m_font.setFontType(board->getFontType());
    }
    m_font.setFontSize(m_param.textSize());
    // Setting a font lays the whole text out again, even the same font.
    if (font() != m_font.font())
        setFont(m_font.font());
}

QTextBlockFormat ItemViewText::lineFormat() const
{
    QTextBlockFormat format;
    format.setLineHeight(m_font.lineHeight(), QTextBlockFormat::FixedHeight);
    return format;
}

void ItemViewText::setTextAndParam(const TextParam &param, const QString &tag)
{
    m_param = param;
    m_tag = tag;
    applyFont();
    wrapAtTheBoardsEdge();
    setDefaultTextColor(param.textColor());
    const QTextBlockFormat format = lineFormat();
    QTextCursor cursor = textCursor();
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(format);
    cursor.clearSelection();
    setTextCursor(cursor);
}

qreal ItemViewText::lineWidth() const
{
    BoardItemViewFace *board = getGraphicsView();
    return board ? BoardTextFont::lineWidth(board->painter()->sceneRect(), scenePos().x()) : kNoLine;
}

void ItemViewText::wrapAtTheBoardsEdge()
{
    BoardItemViewFace *board = getGraphicsView();
    if (!board || !m_wraps)
        return;
    m_wrappedWidth = lineWidth();
    BoardTextFont::wrapAtTheEdge(*this, board->painter()->sceneRect());
}

QVariant ItemViewText::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant result = QGraphicsTextItem::itemChange(change, value);
    // Wrapping the same text at the same width lays it out twice for the
    // layout it has.
    if ((change == ItemPositionHasChanged || change == ItemSceneHasChanged) && lineWidth() != m_wrappedWidth)
        wrapAtTheBoardsEdge();
    return result;
}

QPainterPath ItemViewText::textRectPath() const
{
    QPainterPath path;
    path.addRect(QGraphicsTextItem::boundingRect());
    return path;
}

QRectF ItemViewText::boundingRect() const
{
    const qreal frame = BoardTextFont::kFrameMargin;
    return QGraphicsTextItem::boundingRect().adjusted(-frame, -frame, frame, frame);
}

void ItemViewText::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (!m_shown || isErasedState())
        return;
    // On screen the painter paints the view's viewport, which is the widget.
    if (m_screenOnly && painter->device() != widget)
        return;
    painter->setClipRect(option->exposedRect, Qt::ReplaceClip);
    QStyleOptionGraphicsItem plain(*option);
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QGraphicsTextItem::paint(painter, &plain, widget);
}

} // namespace VyoPainterBase
