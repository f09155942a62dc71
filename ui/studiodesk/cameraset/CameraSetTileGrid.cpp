/*
 * Keeps tiles in a list whose order decides each tile's index and its cell in the grid layout.
 * append() updates list and layout together, but insert() and takeAt() touch the list alone, so
 * relayoutFrom() must follow to bring indexes and cells back in line. Positions outside the list
 * give null or do nothing in at(), takeAt() and the selection methods.
 */
#include "CameraSetTileGrid.h"

#include "studiodesk/channelmanager/CustomImageNodeWidget.h"

#include <QGridLayout>
#include <QLayoutItem>

void CameraSetTileGrid::build(QWidget *page, bool packed)
{
    m_pGrid = new QGridLayout(page);
    m_pGrid->setContentsMargins(0, 12, 0, 0);
    m_pGrid->setHorizontalSpacing(2);
    m_pGrid->setVerticalSpacing(2);
    if (packed)
        m_pGrid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

CustomImageNodeWidget *CameraSetTileGrid::at(int position) const
{
    return position >= 0 && position < m_tiles.size() ? m_tiles.at(position) : nullptr;
}

void CameraSetTileGrid::append(CustomImageNodeWidget *tile)
{
    m_tiles.append(tile);
    place(m_tiles.size() - 1);
}

// The position is clamped: 9 in a list of four tiles puts the new one at the end, as position 4.
void CameraSetTileGrid::insert(int position, CustomImageNodeWidget *tile)
{
    m_tiles.insert(qBound(0, position, m_tiles.size()), tile);
}

CustomImageNodeWidget *CameraSetTileGrid::takeAt(int position)
{
    return position >= 0 && position < m_tiles.size() ? m_tiles.takeAt(position) : nullptr;
}

void CameraSetTileGrid::relayoutFrom(int position)
{
    for (int i = qMax(position, 0); i < m_tiles.size(); ++i)
        place(i);
}

// Takes at the same position each time, because the later items move down to fill the gap.
void CameraSetTileGrid::takeFromGridFrom(int position)
{
    if (!m_pGrid)
        return;
    // The tiles keep their page as parent, so none becomes a window of its own.
    while (QLayoutItem *item = m_pGrid->takeAt(position))
        delete item;
}

int CameraSetTileGrid::find(const QString &path) const
{
    for (int i = 0; i < m_tiles.size(); ++i) {
        if (m_tiles.at(i)->effectiveImagePath().compare(path, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void CameraSetTileGrid::setSelected(int position, bool selected) const
{
    if (CustomImageNodeWidget *tile = at(position))
        tile->setSelected(selected);
}

bool CameraSetTileGrid::moveSelection(int &current, int position) const
{
    CustomImageNodeWidget *tile = at(position);
    if (!tile || position == current)
        return false;
    // A current of -1 is passed over, so this also makes a first selection.
    setSelected(current, false);
    tile->setSelected(true);
    current = position;
    return true;
}

// With six columns, position 14 goes to row 2, column 2, both counted from 0. Without a layout the
// tile still gets its index.
void CameraSetTileGrid::place(int position) const
{
    CustomImageNodeWidget *tile = m_tiles.at(position);
    tile->setIndex(position);
    if (m_pGrid)
        m_pGrid->addWidget(tile, position / m_iColumns, position % m_iColumns, Qt::AlignCenter);
}
