#pragma once

#include "studiodesk/SourceData.h"

#include <QList>
#include <QString>

class ContentItemWidget;
class QVBoxLayout;

// A content area's column of source tiles in the scenario's order. The
// column's layout also holds the transfer cards after the tiles and, last,
// the add tile.
class ContentTileColumn
{
public:
    void setLayout(QVBoxLayout *layout) { m_pSourceLayout = layout; }
    QVBoxLayout *layout() const { return m_pSourceLayout; }
    // The selection and the drag read the tiles through this list.
    const QList<ContentItemWidget *> &tiles() const { return m_listContentItems; }
    int count() const { return m_listContentItems.size(); }
    bool isEmpty() const { return m_listContentItems.isEmpty(); }
    ContentItemWidget *at(int index) const { return m_listContentItems.at(index); }
    int indexOf(const QString &sourceId) const;
    int indexOf(ContentItemWidget *tile) const { return m_listContentItems.indexOf(tile); }
    void insert(int index, ContentItemWidget *tile);
    // Out of the column; deleted on a later pass of the event loop.
    void removeAt(int index);
    void clear();
    // Moves a tile from one position to another and shows it again there.
    void move(int from, int to);
    // The tiles show these sources, by id and name, in this order.
    bool shows(const QList<SourceData> &sources) const;

private:
    QVBoxLayout *m_pSourceLayout = nullptr;
    QList<ContentItemWidget *> m_listContentItems;
};
