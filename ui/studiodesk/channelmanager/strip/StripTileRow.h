#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;
class SourceItem;
class TransitionNodeItem;

// The row of a channel strip's scene: the source tiles in order, then the
// transfer cards, then the add tile, side by side from the row's origin. The
// scene is kept as wide as the row (or the view) before an item is placed:
// tiles keep themselves inside it. The widths are running sums, so adding
// an item never walks the row; only closing a gap does. The strip connects
// the items' signals. GUI thread.
class StripTileRow
{
public:
    void setScene(QGraphicsScene *scene, const QGraphicsView *view)
    {
        m_pScene = scene;
        m_pView = view;
    }
    void fitSceneRect();
    void setOrigin(QPointF origin) { m_origin = origin; }
    // Where the first tile stands.
    QPointF firstItemPos() const { return m_origin; }

    // Into the scene after the last tile; the cards move right.
    void appendTile(SourceItem *tile);
    // Out of the scene, deleted later; the rest close the gap.
    void removeTileAt(int index);
    void clearTiles();
    void moveTile(int from, int to) { m_tiles.move(from, to); }
    // -1 when no tile has the id (compared with case).
    int indexOfTile(const QString &sourceId) const;

    void appendCard(TransitionNodeItem *card);
    // False when the row has no such card.
    bool removeCard(TransitionNodeItem *card);
    bool isCardPending(const QString &md5) const;
    int pendingCardCount() const;
    QStringList cardKeys() const;

    // The add tile ends the row; it is counted in the content width once set.
    void setAddTile(QGraphicsItem *addTile);
    void placeAddTile();

    const QList<SourceItem *> &tiles() const { return m_tiles; }
    const QList<TransitionNodeItem *> &cards() const { return m_cards; }
    // Tiles, cards and the add tile.
    int contentWidth() const { return m_iTilesWidth + m_iCardsWidth + m_iAddTileWidth; }
    int tilesWidth() const { return m_iTilesWidth; }
    // Forgets the items without touching them (the scene deletes them).
    void forget();

private:
    void layoutSourceItems();
    void layoutTransitionNodes();

    QGraphicsScene *m_pScene = nullptr;
    const QGraphicsView *m_pView = nullptr;
    QPointF m_origin;
    QList<SourceItem *> m_tiles;
    QList<TransitionNodeItem *> m_cards;
    QGraphicsItem *m_pAddTile = nullptr;
    int m_iTilesWidth = 0;
    int m_iCardsWidth = 0;
    int m_iAddTileWidth = 0;
};
