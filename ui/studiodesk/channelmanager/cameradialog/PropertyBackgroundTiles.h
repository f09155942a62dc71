#pragma once

#include "studiodesk/cameraset/CameraSetBackgroundStore.h"
#include "studiodesk/cameraset/CameraSetTileGrid.h"
#include "studiodesk/channelmanager/cameradialog/CameraBackgroundTileSlots.h"

#include <QList>
#include <QString>

class CustomImageNodeWidget;
class QGridLayout;
class QWidget;

// The background tiles of a camera channel's property panel, two to a row:
// none, upload, blur, transparent, then the user's pictures (newest first),
// then the shipped ones, all of them at once. The pictures are the shared
// user-background store's, kept in the same order as the user tiles. Every
// builder hands back the tiles it made for the panel to connect. Main thread.
class PropertyBackgroundTiles : public CameraBackgroundTileSlots
{
public:
    static constexpr int kColumns = 2;

    PropertyBackgroundTiles();

    // The user's folder and list below cacheDir (the folder made when
    // missing), the shipped pictures below appDir.
    void prepare(const QString &cacheDir, const QString &appDir);
    CameraSetBackgroundStore &store() { return m_store; }
    CameraSetTileGrid &grid() { return m_grid; }
    const CameraSetTileGrid &grid() const { return m_grid; }

    // The four fixed tiles, placed in grid.
    QList<CustomImageNodeWidget *> buildFixed(QWidget *section, QGridLayout *grid, bool chinese);
    // Reads both lists and gives every picture its tile, placed.
    QList<CustomImageNodeWidget *> loadPictures(QWidget *section);
    // A copied-in picture's tile at the head of the user's; placeFrom places it.
    CustomImageNodeWidget *addUploaded(QWidget *section, const QString &copy);
    void placeFrom(int position) { m_grid.relayoutFrom(position); }
    // Enabled below the store's limit; false when no more may be added.
    bool updateUploadTile();
    // Takes the user picture at that tile position out: its tile, its file
    // and its entry; the tiles behind it move up. False when the position
    // holds no user picture.
    bool removeUserTile(int position);
    bool isUserTile(int position) const;

private:
    CustomImageNodeWidget *createTile(int position, const QString &path, int nodeKind, QWidget *parent);

    CameraSetBackgroundStore m_store;
    CameraSetTileGrid m_grid;
};
