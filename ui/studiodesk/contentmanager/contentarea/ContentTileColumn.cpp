/*
 * Keeps a list of tiles and the front of a box layout in step. Each change is made to both with
 * the same index, so tile i of the list is also item i of the layout; this holds only while the
 * tiles come before all other items. A layout must be set before the first change.
 */
#include "ContentTileColumn.h"

#include "studiodesk/contentmanager/ContentItemWidget.h"

#include <QVBoxLayout>

int ContentTileColumn::indexOf(const QString &sourceId) const
{
    for (int i = 0; i < m_listContentItems.size(); ++i) {
        if (m_listContentItems.at(i)->sourceId() == sourceId)
            return i;
    }
    return -1;
}

void ContentTileColumn::insert(int index, ContentItemWidget *tile)
{
    m_pSourceLayout->insertWidget(index, tile, 0);
    m_listContentItems.insert(index, tile);
}

void ContentTileColumn::removeAt(int index)
{
    // The index must be valid, as takeAt does not check it in release builds.
    ContentItemWidget *tile = m_listContentItems.takeAt(index);
    m_pSourceLayout->removeWidget(tile);
    tile->deleteLater();
}

void ContentTileColumn::clear()
{
    for (ContentItemWidget *tile : qAsConst(m_listContentItems)) {
        m_pSourceLayout->removeWidget(tile);
        tile->deleteLater();
    }
    m_listContentItems.clear();
}

void ContentTileColumn::move(int from, int to)
{
    // The target index counts after the tile is taken out: moving 0 to 2 in A B C gives B C A.
    ContentItemWidget *tile = m_listContentItems.takeAt(from);
    m_pSourceLayout->removeWidget(tile);
    m_pSourceLayout->insertWidget(to, tile, 0);
    m_listContentItems.insert(to, tile);
    tile->hide();
    tile->show();
}

bool ContentTileColumn::shows(const QList<SourceData> &sources) const
{
    // Equal sizes also keep the index below valid for both lists.
    if (sources.size() != m_listContentItems.size())
        return false;
    for (int i = 0; i < sources.size(); ++i) {
        const SourceData shown = m_listContentItems.at(i)->sourceData();
        if (shown.sourceId != sources.at(i).sourceId || shown.name != sources.at(i).name)
            return false;
    }
    return true;
}
