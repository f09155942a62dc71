/*
 * Keeps the tiles, the cards and the add tile edge to edge on one line, working from running
 * widths instead of measuring the row again. An added item goes through fixed steps: its x is
 * known, its width is counted, the scene rect is fitted, and then it enters the scene and is
 * placed. Whatever stands to its right is shifted last. setScene has to come before items are
 * added or removed, since only fitSceneRect checks the scene pointer.
 */
#include "StripTileRow.h"

#include "studiodesk/channelmanager/SourceItem.h"
#include "studiodesk/channelmanager/strip/StripScrolling.h"
#include "studiodesk/channelmanager/TransitionNodeItem.h"

#include <QGraphicsScene>

namespace {

// Drops any fraction, so an item 196.7 wide counts as 196. Removal subtracts what this returns at
// that time, so an item's width must not change while it is in the row.
int rowItemWidth(const QGraphicsItem *item)
{
    return static_cast<int>(item->boundingRect().width());
}

} // namespace

void StripTileRow::fitSceneRect()
{
    if (m_pScene && m_pView)
        StripScrolling::fitSceneRect(m_pScene, m_pView, contentWidth());
}

void StripTileRow::appendTile(SourceItem *tile)
{
    // Read before the sum grows: with the origin at x 10 and two tiles of 196, the third tile
    // stands at 402.
    const qreal x = m_origin.x() + m_iTilesWidth;
    m_iTilesWidth += rowItemWidth(tile);
    fitSceneRect();
    m_pScene->addItem(tile);
    tile->setPos(x, m_origin.y());
    m_tiles.append(tile);
    layoutTransitionNodes();
    placeAddTile();
}

void StripTileRow::removeTileAt(int index)
{
    // The index must be valid, as takeAt does not report a bad one.
    SourceItem *tile = m_tiles.takeAt(index);
    m_iTilesWidth -= rowItemWidth(tile);
    fitSceneRect();
    // removeItem hands ownership back to the caller, so the tile is deleted here, and later, so
    // that a handler of its own signal can still finish.
    m_pScene->removeItem(tile);
    tile->deleteLater();
    layoutSourceItems();
    layoutTransitionNodes();
    placeAddTile();
}

void StripTileRow::clearTiles()
{
    for (SourceItem *tile : qAsConst(m_tiles)) {
        m_pScene->removeItem(tile);
        tile->deleteLater();
    }
    m_tiles.clear();
    m_iTilesWidth = 0;
    fitSceneRect();
    layoutTransitionNodes();
    placeAddTile();
}

int StripTileRow::indexOfTile(const QString &sourceId) const
{
    for (int i = 0; i < m_tiles.size(); ++i) {
        if (m_tiles.at(i)->sourceId() == sourceId)
            return i;
    }
    return -1;
}

void StripTileRow::appendCard(TransitionNodeItem *card)
{
    const qreal x = m_origin.x() + m_iTilesWidth + m_iCardsWidth;
    m_iCardsWidth += rowItemWidth(card);
    fitSceneRect();
    m_pScene->addItem(card);
    card->setPos(x, m_origin.y());
    m_cards.append(card);
    placeAddTile();
}

bool StripTileRow::removeCard(TransitionNodeItem *card)
{
    const int index = m_cards.indexOf(card);
    if (index < 0)
        return false;
    // Reached only for a card of this row; a foreign one must not change the width sum.
    m_iCardsWidth -= rowItemWidth(card);
    fitSceneRect();
    m_pScene->removeItem(card);
    m_cards.removeAt(index);
    card->deleteLater();
    layoutTransitionNodes();
    placeAddTile();
    return true;
}

bool StripTileRow::isCardPending(const QString &md5) const
{
    for (const TransitionNodeItem *card : m_cards) {
        if (card->isPendingFor(md5))
            return true;
    }
    return false;
}

int StripTileRow::pendingCardCount() const
{
    int count = 0;
    for (const TransitionNodeItem *card : m_cards)
        count += card->isInTransfer() ? 1 : 0;
    return count;
}

QStringList StripTileRow::cardKeys() const
{
    QStringList keys;
    for (const TransitionNodeItem *card : m_cards)
        keys << card->md5();
    return keys;
}

void StripTileRow::setAddTile(QGraphicsItem *addTile)
{
    m_pAddTile = addTile;
    // Assigned, not added to a sum, so the add tile counts once.
    m_iAddTileWidth = rowItemWidth(addTile);
    fitSceneRect();
    m_pScene->addItem(addTile);
    addTile->setPos(m_origin.x() + m_iTilesWidth + m_iCardsWidth, m_origin.y());
}

void StripTileRow::placeAddTile()
{
    if (m_pAddTile)
        m_pAddTile->setX(m_origin.x() + m_iTilesWidth + m_iCardsWidth);
}

void StripTileRow::forget()
{
    m_tiles.clear();
    m_cards.clear();
    m_pAddTile = nullptr;
}

void StripTileRow::layoutSourceItems()
{
    qreal x = m_origin.x();
    for (SourceItem *tile : qAsConst(m_tiles)) {
        tile->setX(x);
        x += rowItemWidth(tile);
    }
}

void StripTileRow::layoutTransitionNodes()
{
    qreal x = m_origin.x() + m_iTilesWidth;
    for (TransitionNodeItem *card : qAsConst(m_cards)) {
        card->setX(x);
        x += rowItemWidth(card);
    }
}
