#include "ContentTileColumn.h"

#include "studiodesk/contentmanager/ContentItemWidget.h"

#include <QVBoxLayout>

int ContentTileColumn::indexOf(const QString &sourceId) const
{
    for (int i = 0; i < m_tiles.size(); ++i) {
        if (m_tiles.at(i)->sourceId() == sourceId)
            return i;
    }
    return -1;
}

void ContentTileColumn::insert(int index, ContentItemWidget *tile)
{
    m_pLayout->insertWidget(index, tile, 0);
    m_tiles.insert(index, tile);
}

void ContentTileColumn::removeAt(int index)
{
    ContentItemWidget *tile = m_tiles.takeAt(index);
    m_pLayout->removeWidget(tile);
    tile->deleteLater();
}

void ContentTileColumn::clear()
{
    for (ContentItemWidget *tile : qAsConst(m_tiles)) {
        m_pLayout->removeWidget(tile);
        tile->deleteLater();
    }
    m_tiles.clear();
}

void ContentTileColumn::move(int from, int to)
{
    ContentItemWidget *tile = m_tiles.takeAt(from);
    m_pLayout->removeWidget(tile);
    m_pLayout->insertWidget(to, tile, 0);
    m_tiles.insert(to, tile);
    tile->hide();
    tile->show();
}

bool ContentTileColumn::shows(const QList<SourceData> &sources) const
{
    if (sources.size() != m_tiles.size())
        return false;
    for (int i = 0; i < sources.size(); ++i) {
        const SourceData shown = m_tiles.at(i)->sourceData();
        if (shown.sourceId != sources.at(i).sourceId || shown.name != sources.at(i).name)
            return false;
    }
    return true;
}
