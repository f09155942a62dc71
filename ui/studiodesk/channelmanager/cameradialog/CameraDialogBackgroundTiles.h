#pragma once

#include "studiodesk/cameraset/CameraSetBackgroundStore.h"
#include "studiodesk/cameraset/CameraSetTileGrid.h"
#include "studiodesk/channelmanager/cameradialog/CameraBackgroundTileSlots.h"

#include <QList>
#include <QSize>
#include <QString>

class CustomImageNodeWidget;
class QGridLayout;
class QWidget;

// The background tiles of the camera source dialog, three to a row: none,
// upload, blur, transparent, then the user's pictures, then the shipped
// ones. Opening makes at most six tiles; the rest come on "More". The
// pictures with tiles are always the first ones of each list, so a picture
// never gets two tiles. The lists are the shared user-background store's.
// Every builder hands back the tiles it made for the dialog to connect.
// Main thread.
class CameraDialogBackgroundTiles : public CameraBackgroundTileSlots
{
public:
    static constexpr int kFirstViewTiles = 6;
    static constexpr int kUserPictureLimit = CameraSetBackgroundStore::kMaxUserPictures;

    CameraDialogBackgroundTiles();

    // Every tile of the dialog shows 80 x 48 inside a 2 px border.
    static QSize tileSize() { return QSize(80, 48); }

    // The user's background folder (made when missing) and its list below
    // cacheDir, the shipped pictures below appDir; both lists read once.
    void prepare(const QString &cacheDir, const QString &appDir);
    CameraSetBackgroundStore &store() { return m_store; }
    CameraSetTileGrid &grid() { return m_grid; }
    const CameraSetTileGrid &grid() const { return m_grid; }

    // The four fixed tiles and the first view, placed in grid.
    QList<CustomImageNodeWidget *> build(QWidget *section, QGridLayout *grid, bool chinese);
    // Every picture without a tile gets one.
    QList<CustomImageNodeWidget *> loadRemaining(QWidget *section);
    // A copied-in picture's tile at the head of the user's, placed by placeFrom.
    CustomImageNodeWidget *addUploaded(QWidget *section, const QString &copy);
    void placeFrom(int position);
    // Enabled below twenty user pictures; false when no more may be added.
    bool updateUploadTile();

    // Takes the user picture at that tile position out: its tile, its file
    // and its entry. False when the position holds no user picture.
    bool removeUserTile(int position);
    // After a removal from a first view of countBefore tiles: the first view
    // filled up again, user pictures first; the tiles from position placed.
    QList<CustomImageNodeWidget *> refillAfterRemoval(QWidget *section, int position, int countBefore);

    int shownUserCount() const { return m_iShownUserCount; }
    int shownDefaultCount() const { return m_iShownDefaultCount; }

private:
    CustomImageNodeWidget *createTile(int position, const QString &path, int nodeKind, QWidget *parent);
    QList<CustomImageNodeWidget *> loadUserTiles(QWidget *parent, bool firstView, int from);
    QList<CustomImageNodeWidget *> loadDefaultTiles(QWidget *parent, bool firstView, int from);
    QList<CustomImageNodeWidget *> loadTiles(QWidget *parent, bool firstView, int from, bool user);

    CameraSetBackgroundStore m_store;
    CameraSetTileGrid m_grid;
    QString m_strAppDir;
    int m_iShownUserCount = 0;
    int m_iShownDefaultCount = 0;
};
