#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVector>

#include <functional>

class QPainterPath;

namespace VyoPainterBase {

class BaseItemData;

// Which of the board's items meet an area: a rectangle or the alignment
// probes under the group rule, a printed page band, an eraser path. Holds
// the eraser's index of the items, rebuilt when marked stale. It stands
// alone because it only reads the item tables, which the data manager
// keeps and hands over at construction. Interface thread only.
class BoardItemAreas
{
public:
    using Items = QHash<QString, QPointer<BaseItemData>>;

    // items: every item by id text; secondItems: what the alignment
    // guides look at. Both outlive the queries.
    BoardItemAreas(const Items &items, const Items &secondItems);

    // Items whose bounding rectangle meets (or, with containOnly, lies
    // inside) the rectangle and meets the limit.
    QList<QPointer<BaseItemData>> inRect(const QRectF &rect, bool containOnly, const QRectF &limit) const;
    // Appends to lines[i] each shape, text, picture or group in the visible
    // area that probes[i] meets, once per list.
    void alignLines(const QVector<QRectF> &probes, const QRectF &visible,
                    QVector<QList<QPointer<BaseItemData>>> &lines) const;
    QVector<QPointer<BaseItemData>> inBand(const QPainterPath &band) const;
    QList<QPointer<BaseItemData>> inPath(const QPainterPath &path) const;
    QRectF bounds() const;
    // An item came, went or changed its geometry: the eraser's index is
    // read afresh at its next query.
    void markStale() { m_eraseIndexStale = true; }

private:
    // What the eraser's query needs of the items, kept side by side so that
    // a move of the eraser passes quickly over the strokes it does not meet.
    struct EraseBounds
    {
        double left, top, right, bottom;
    };

    void refreshEraseIndex() const;
    // Tests the item, or under the group rule each registered member of its
    // group, and returns what a hit yields: the item, its group, or null.
    QPointer<BaseItemData> groupRuleHit(const QPointer<BaseItemData> &item,
                                        const std::function<bool(const QRectF &)> &hit) const;

    const Items &m_items;
    const Items &m_secondItems;
    mutable QVector<EraseBounds> m_eraseStrokeBounds;
    mutable QVector<QPointer<BaseItemData>> m_eraseStrokes;
    // Shapes and texts, met by their outline.
    mutable QVector<QPointer<BaseItemData>> m_eraseShapes;
    mutable bool m_eraseIndexStale = true;
};

} // namespace VyoPainterBase
