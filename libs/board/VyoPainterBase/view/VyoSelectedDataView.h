#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QGraphicsObject>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRectF>

namespace VyoPainterBase {

class BaseItemData;

// The board's selection and the thin frame drawn around it. Locked items
// can be selected but never moved, so they are kept apart; the active set
// is the unlocked items when there are any. A stroke of a recognised shape
// is held through its shape group. Never moved: local coordinates are
// scene coordinates. The selection controller repaints what it reports.
// GUI thread only.
class VyoSelectedDataView : public QGraphicsObject
{
    Q_OBJECT

public:
    // One below the handles.
    static constexpr double kFrameZValue = 999999999999996.0;
    // The frame lies this far outside the selection.
    static constexpr double kFrameMargin = 1.5;

    VyoSelectedDataView();
    ~VyoSelectedDataView() override;

    void setItems(const QList<QPointer<BaseItemData>> &items);
    // As setItems, keeping one rectangle per locked item (while a band is
    // dragged).
    void setItemsKeepingLockedRects(const QList<QPointer<BaseItemData>> &items);
    void clear();
    // Puts the listed objects in place of the entries with the same keys
    // and rebuilds; false when none of them is selected.
    bool refreshItems(const QList<QPointer<BaseItemData>> &items);
    void removeUnlockedItems(const QList<QPointer<BaseItemData>> &items);
    bool containsAnyItem(const QList<QPointer<BaseItemData>> &items) const;
    QList<QPointer<BaseItemData>> getItems() const;
    QList<QPointer<BaseItemData>> getItemsExpanded() const;
    QList<VyoXUuid> getItemIds() const;
    int unlockedCount() const { return m_unlockedItems.size(); }
    int lockedCount() const { return m_lockedItems.size(); }
    void setFrameVisible(bool visible) { m_frameVisible = visible; }
    bool isFrameVisible() const { return m_frameVisible; }
    bool unlockedRectContains(const QPointF &point) const { return m_unlockedRect.contains(point); }
    bool canStartMoveAt(const QPointF &point) const;
    QPointF menuAnchorPoint() const;
    QRectF lockedRectsUnion() const;
    QRectF unlockedRect() const { return m_unlockedRect; }
    QRectF lockedRect() const { return m_lockedRect; }

    static QList<QPointer<BaseItemData>> expandShapeGroups(const QList<QPointer<BaseItemData>> &items);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    using ItemSet = QHash<QString, QPointer<BaseItemData>>;

    void fill(const QList<QPointer<BaseItemData>> &items);
    void addItem(BaseItemData *item);
    static bool insertEntry(ItemSet &set, BaseItemData *item);
    static QPair<QString, BaseItemData *> keyOf(BaseItemData *item);
    static QList<QPointer<BaseItemData>> liveValues(const ItemSet &set);

    ItemSet m_lockedItems;
    ItemSet m_unlockedItems;
    QRectF m_unlockedRect;
    QList<QRectF> m_lockedRects;
    QRectF m_lockedRect;
    bool m_frameVisible = true;
};

} // namespace VyoPainterBase
