#pragma once

#include "VyoPainterBase/interface/TextParam.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/view/BoardTextFont.h"
#include "VyoPainterBase/view/itemView/ItemViewBase.h"

#include <QGraphicsTextItem>
#include <QTextBlockFormat>

#include <limits>

namespace VyoPainterBase {


// A text box's view: the text in the board's font and fixed line height,
// wrapped at the board's right edge (BoardTextFont::lineWidth).
// The board's editor types the text; the view never edits itself and paints
// nothing while the editor sits over it. GUI thread only.
class ItemViewText : public ItemViewBase, public QGraphicsTextItem, public ItemDataText::View
{
public:
    explicit ItemViewText(ItemDataText *itemData);

    // The view of the text; null without the text or once its view is gone.
    static ItemViewText *of(const ItemDataText *text);

    // Keeps the parameters and tag last applied; the text is laid out once,
    // and once more where it wraps.
    void setText(const QString &text) override;
    // Needs the board (setGraphicsView) for the font folder and language;
    // the tag is passed on, the board's language chooses the font.
    void setTextAndParam(const TextParam &param, const QString &tag) override;
    QString toPlainText() const override { return QGraphicsTextItem::toPlainText(); }
    void setShown(bool shown) override { m_shown = shown; update(); }
    // A board text wraps at the board's right edge; the editor's prompt
    // does not (the editor makes room for it).
    void setWrapsAtTheEdge(bool wraps) { m_wraps = wraps; }
    // The editor's prompt shows on the board's screen only, never in a
    // picture rendered of the board (the outputs, thumbnails).
    void setScreenOnly(bool screenOnly) { m_screenOnly = screenOnly; }
    bool isShown() const { return m_shown; }
    TextParam getTextParam() const { return m_param; }
    QString getTag() const { return m_tag; }
    const BoardTextFont &getTextFont() const { return m_font; }
    // The text's own rectangle, not grown.
    QPainterPath textRectPath() const;

    QPainterPath viewShape() const override { return shape(); }
    // Grown by 1.5 on every side.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override { Q_UNUSED(event) }
    // Wraps again at the board's edge where it moves or enters a board.
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void wrapAtTheBoardsEdge();
    // The board's font at the parameters' size, set when it changed.
    void applyFont();
    // The width a line has on the board at the box's place; kNoLine off a
    // board.
    qreal lineWidth() const;
    QTextBlockFormat lineFormat() const;

    TextParam m_param;
    QString m_tag;
    bool m_shown = true;
    bool m_wraps = true;
    bool m_screenOnly = false;
    BoardTextFont m_font;
    static constexpr qreal kNoLine = -2;
    // The line width of the last wrap; none yet.
    qreal m_wrappedWidth = std::numeric_limits<qreal>::quiet_NaN();
};

} // namespace VyoPainterBase
