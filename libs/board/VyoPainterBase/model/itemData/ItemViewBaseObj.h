#pragma once

#include <QObject>
#include <QPointer>

class QGraphicsItem;
class QGraphicsObject;

namespace VyoPainterBase {

class BoardItemView;

// Ties an item view's lifetime to its item data: the item data owns this
// companion, and the companion deletes the view's graphics object when it
// goes. Every link is guarded, so either end may die first without a double
// delete.
class ItemViewBaseObj : public QObject
{
public:
    ItemViewBaseObj(BoardItemView *view, QGraphicsObject *graphicsObject);
    ~ItemViewBaseObj() override;

    // The view while its graphics object lives, else null.
    BoardItemView *getItemView() const;
    QGraphicsItem *getGraphicsItem() const;
    // The view is going: the companion no longer reaches it.
    void detachView();

private:
    BoardItemView *m_view;
    QPointer<QGraphicsObject> m_graphicsObject;
};

} // namespace VyoPainterBase
