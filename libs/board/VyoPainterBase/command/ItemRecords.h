#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QVector>

namespace VyoPainterBase {

class BaseItemData;

// A value beside the item it belongs to.
template <typename Info>
struct ItemRecord
{
    QPointer<BaseItemData> item;
    Info info;
};

// An item beside a position. Kept in a list, not a map keyed by the guard:
// a destroyed item's guard reads null and would reorder a map.
struct ItemPosition
{
    QPointer<BaseItemData> item;
    QPointF position;
};
using ItemPositions = QVector<ItemPosition>;

// The per-item tables of a geometry command and its twins: at most one
// record per item, in the order the items were first stored.
template <typename Info>
class ItemRecords : public QVector<ItemRecord<Info>>
{
public:
    // Replaces the record of the same item.
    void store(const QPointer<BaseItemData> &item, const Info &info)
    {
        for (ItemRecord<Info> &record : *this) {
            if (record.item == item) {
                record.info = info;
                return;
            }
        }
        this->append({item, info});
    }

    // The items still alive.
    QList<QPointer<BaseItemData>> items() const
    {
        QList<QPointer<BaseItemData>> alive;
        for (const ItemRecord<Info> &record : *this) {
            if (record.item)
                alive.append(record.item);
        }
        return alive;
    }

    // Whether an undo or redo would still change an item: one alive and
    // neither locked nor size-locked. Used where the item class is known.
    bool anyChangeable() const
    {
        for (const ItemRecord<Info> &record : *this) {
            if (record.item && !record.item->isLocked() && !record.item->isSizeLocked())
                return true;
        }
        return false;
    }
};

} // namespace VyoPainterBase
