#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/itemData/BoardItemView.h"
#include "VyoPainterBase/viewbase/BoardFaceLink.h"

#include <QPainterPath>
#include <QPointer>

class QGraphicsItem;
class QGraphicsObject;
class QPainter;

namespace VyoPainterBase {

class BaseItemData;
class ItemViewBaseObj;
class BoardItemViewFace;

// The side all item views share. The item data computes every path and
// rectangle and pushes them in through the views' setters; a view stores
// them, answers boundingRect and shape from them, and paints. Every accessor
// answers a neutral value once the item data is gone. GUI thread only.
class ItemViewBase : public BoardItemView
{
public:
    // mm:ss, or h:mm:ss when hours are asked for (media durations).
    static QString clockText(int seconds, bool withHours);

    explicit ItemViewBase(BaseItemData *itemData);
    ItemViewBase(const ItemViewBase &) = delete;
    ItemViewBase &operator=(const ItemViewBase &) = delete;
    ~ItemViewBase() override;

    // What a view class offers; the stroke views decline some.
    virtual bool capability1() const { return true; }
    virtual bool capability2() const { return true; }
    virtual bool capability3() const { return true; }
    virtual bool capability4() const { return true; }
    virtual bool capability5() const { return true; }
    virtual bool capability6() const { return true; }
    virtual bool capability7() const { return true; }
    QPainterPath viewShape() const override { return QPainterPath(); }

    // Creates the companion for the graphics object; a second call keeps the
    // first.
    void bindGraphicsObject(QGraphicsObject *graphicsObject);
    QPointer<ItemViewBaseObj> getBaseObj() const override { return m_baseObj; }
    QGraphicsItem *getGraphicsItem() const;

    QPointer<BaseItemData> getItemData() const override { return m_itemData; }
    // The board the view belongs to; null until set.
    void setGraphicsView(BoardItemViewFace *view);
    BoardItemViewFace *getGraphicsView() const { return m_graphicsView.get(); }
    BoardItemViewFace *boardView() const { return getGraphicsView(); }
    VyoXUuid getItemId() const override;
    bool isItemLocked() const;
    QPointF getItemPos() const;
    double getItemWidth() const;
    double getItemHeight() const;
    double getItemRotation() const;
    int getItemZValue() const;
    quint32 getItemFillColorValue() const;
    bool isItemUseCache() const;
    // True without item data.
    bool isItemModified() const;
    QPainterPath getItemErasedPath() const;

    void setViewZValue(int zValue) override;
    QPainterPath itemShape() const override;
    // Fills with the item's fill colour unless it is transparent; of a group
    // of shape 2316 only the arc is filled.
    void fillItemPath(const QPainterPath &path, QPainter *painter) const;

protected:
    // Part of the item was erased and the erase is not yet committed; a
    // locked item is never in this state.
    bool isErasedState() const;
    // Antialiasing, and in the erased state a clip to the view's rectangle
    // minus the erased area.
    void beginStrokePainting(QPainter *painter) const;

private:
    QPointer<BaseItemData> m_itemData;
    QPointer<ItemViewBaseObj> m_baseObj;
    BoardFaceLink<BoardItemViewFace> m_graphicsView;
};

} // namespace VyoPainterBase
