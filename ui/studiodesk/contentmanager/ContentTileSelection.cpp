/*
 * Keeps one pointer to the current tile and works out the rest from that tile's place in the
 * area's list. The list is held by reference, so it must outlive this object and its changes are
 * seen at once. The pointer is plain: clear it or select another tile before the current tile is
 * destroyed.
 */
#include "ContentTileSelection.h"

#include "studiodesk/contentmanager/ContentItemWidget.h"

ContentTileSelection::ContentTileSelection(const QList<ContentItemWidget *> &tiles)
    : m_tiles(tiles)
{
}

int ContentTileSelection::select(ContentItemWidget *tile)
{
    int direction = 0;
    if (m_pSelectedItem) {
        m_pSelectedItem->saveSourceStatus();
        m_pSelectedItem->setSelectedState(false);
        if (m_tiles.indexOf(tile) < m_tiles.indexOf(m_pSelectedItem))
            direction = 1;
    }
    tile->setSelectedState(true);
    m_pSelectedItem = tile;
    return direction;
}

ContentItemWidget *ContentTileSelection::neighbour(int step) const
{
    if (!m_pSelectedItem)
        return nullptr;
    const int index = m_tiles.indexOf(m_pSelectedItem) + step;
    return index >= 0 && index < m_tiles.size() ? m_tiles.at(index) : nullptr;
}

QString ContentTileSelection::survivorOf(int index) const
{
    // With three tiles, index 0 gives tile 1 and index 2 gives tile 1; a lone tile gives -1, hence
    // the empty id.
    const int survivor = index + 1 < m_tiles.size() ? index + 1 : index - 1;
    return survivor >= 0 ? m_tiles.at(survivor)->sourceId() : QString();
}

QRect ContentTileSelection::currentRect(int minHeight) const
{
    if (!m_pSelectedItem)
        return QRect();
    int y = 1;
    for (ContentItemWidget *tile : m_tiles) {
        if (tile == m_pSelectedItem)
            break;
        // Heights of 50 and 80 with minHeight 60 put the third tile at 1 + 61 + 81 = 143.
        y += qMax(tile->height(), minHeight) + 1;
    }
    return QRect(18, y, m_pSelectedItem->width(), qMax(m_pSelectedItem->height(), minHeight));
}
