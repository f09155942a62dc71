#pragma once

#include <QList>
#include <QString>

class CustomImageNodeWidget;
class QGridLayout;
class QWidget;

// One tile grid of the camera settings window or the camera source dialog:
// the tiles in grid order, six (or the given count) to a row; a tile's index
// is its position, at row index / columns, column index % columns, centred.
// The grid layout and the tiles belong to the page.
class CameraSetTileGrid
{
public:
    static constexpr int kColumns = 6;

    explicit CameraSetTileGrid(int columns = kColumns) : m_iColumns(columns) {}

    // margins 0, 12, 0, 0 and spacing 2 on the page; packed: top-left.
    void build(QWidget *page, bool packed);
    // A grid laid out by its owner.
    void adopt(QGridLayout *grid) { m_pGrid = grid; }
    QGridLayout *layout() const { return m_pGrid; }

    int count() const { return m_tiles.size(); }
    CustomImageNodeWidget *at(int position) const;
    // The tile takes the next index and its grid cell.
    void append(CustomImageNodeWidget *tile);
    // Into the list only; relayoutFrom places it.
    void insert(int position, CustomImageNodeWidget *tile);
    CustomImageNodeWidget *takeAt(int position);
    // Every tile from position on gets its position as index and its cell.
    void relayoutFrom(int position);
    // The grid's items from position on leave it; their tiles stay listed
    // and on the page.
    void takeFromGridFrom(int position);
    // The first tile whose path (its second one when set) is path, letters
    // in any case; -1 for none.
    int find(const QString &path) const;
    void setSelected(int position, bool selected) const;
    // Selects the tile at position instead of the one at current, which
    // takes position; false, and nothing changed, for a position that names
    // no tile or is current already.
    bool moveSelection(int &current, int position) const;

private:
    void place(int position) const;

    int m_iColumns;
    QGridLayout *m_pGrid = nullptr;
    QList<CustomImageNodeWidget *> m_tiles;
};
