#include "ContentTileSelection.h"

#include "studiodesk/contentmanager/ContentItemWidget.h"

ContentTileSelection::ContentTileSelection(const QList<ContentItemWidget *> &tiles)
    : m_tiles(tiles)
{
}

int ContentTileSelection::select(ContentItemWidget *tile)
{
    int direction = 0;
    if (m_pCurrent) {
        m_pCurrent->saveSourceStatus();
        m_pCurrent->setSelectedState(false);
        if (m_tiles.indexOf(tile) < m_tiles.indexOf(m_pCurrent))
            direction = 1;
    }
    tile->setSelectedState(true);
    m_pCurrent = tile;
    return direction;
}

ContentItemWidget *ContentTileSelection::neighbour(int step) const
{
    if (!m_pCurrent)
        return nullptr;
    const int index = m_tiles.indexOf(m_pCurrent) + step;
    return index >= 0 && index < m_tiles.size() ? m_tiles.at(index) : nullptr;
}

QString ContentTileSelection::survivorOf(int index) const
{
    const int survivor = index + 1 < m_tiles.size() ? index + 1 : index - 1;
    return survivor >= 0 ? m_tiles.at(survivor)->sourceId() : QString();
}

QRect ContentTileSelection::currentRect(int minHeight) const
{
    if (!m_pCurrent)
        return QRect();
    int y = 1;
    for (ContentItemWidget *tile : m_tiles) {
        if (tile == m_pCurrent)
            break;
        y += qMax(tile->height(), minHeight) + 1;
    }
    return QRect(18, y, m_pCurrent->width(), qMax(m_pCurrent->height(), minHeight));
}
