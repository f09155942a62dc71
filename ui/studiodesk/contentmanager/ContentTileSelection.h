#pragma once

#include <QList>
#include <QRect>
#include <QString>

class ContentItemWidget;

// Which tile of a content area's strip is current, and where it lies in the
// strip. The tile list stays the area's. GUI thread.
class ContentTileSelection
{
public:
    explicit ContentTileSelection(const QList<ContentItemWidget *> &tiles);

    ContentItemWidget *current() const { return m_pSelectedItem; }
    void clear() { m_pSelectedItem = nullptr; }
    // The old tile saves its source's status and loses the selection; the
    // result is 1 when the new tile lies before the old one, else 0.
    int select(ContentItemWidget *tile);
    // The tile step places after the current one; null past either end or
    // without a current tile.
    ContentItemWidget *neighbour(int step) const;
    // The source a removal of the tile at index leaves current: the next
    // tile's, else the previous one's; empty for none.
    QString survivorOf(int index) const;
    // The current tile's rectangle in the strip, every tile counted at least
    // minHeight tall; null without a current tile.
    QRect currentRect(int minHeight) const;

private:
    const QList<ContentItemWidget *> &m_tiles;
    ContentItemWidget *m_pSelectedItem = nullptr;
};
