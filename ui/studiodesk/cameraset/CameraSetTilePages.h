#pragma once

#include "studiodesk/cameraset/CameraSetBackgroundStore.h"
#include "studiodesk/cameraset/CameraSetTileGrid.h"
#include "studiodesk/cameraset/V3DAvatarInfo.h"

#include <QList>
#include <QString>

class CustomImageNodeWidget;
class QWidget;

// The tiles of the camera settings window's background, sticker and avatar
// pages. Background grid: none, upload, transparent, blur, the user's
// pictures, then the built-in ones; sticker grid: none, then one tile per
// sticker file in plain string order; avatar grid: none. The window connects
// the tiles each builder hands back.
class CameraSetTilePages
{
public:
    static constexpr int kFirstListTile = 4;
    static constexpr int kUploadTile = 1;
    static constexpr int kTransparentTile = 2;
    static constexpr int kBlurTile = 3;
    static constexpr int kUserBackgroundLimit = CameraSetBackgroundStore::kMaxUserPictures;

    // The lists behind the background grid, read once.
    CameraSetBackgroundStore &backgrounds() { return m_backgrounds; }
    const CameraSetBackgroundStore &backgrounds() const { return m_backgrounds; }
    const CameraSetTileGrid &backgroundTiles() const { return m_backgroundTiles; }
    const CameraSetTileGrid &stickerTiles() const { return m_stickerTiles; }
    CameraSetTileGrid &backgroundTiles() { return m_backgroundTiles; }
    CameraSetTileGrid &stickerTiles() { return m_stickerTiles; }
    const CameraSetTileGrid &avatarTiles() const { return m_avatarTiles; }

    // Each returns the tiles that choose something when clicked: all but
    // the upload tile, which the window wires itself.
    QList<CustomImageNodeWidget *> buildBackgroundPage(QWidget *content, bool chinese);
    QList<CustomImageNodeWidget *> buildStickerPage(QWidget *content, const QString &appDir);
    CustomImageNodeWidget *buildAvatarPage(QWidget *content);
    // One tile per avatar after the present ones, its poster from the cache folder.
    QList<CustomImageNodeWidget *> addAvatarTiles(QWidget *page, const QList<V3DAvatarInfo> &avatars,
                                                  const QString &cacheDir);
    // Every avatar tile leaves the grid and is deleted; "no avatar" stays.
    void removeAvatarTiles();
    QList<CustomImageNodeWidget *> addStickerTiles(QWidget *parent, const QString &appDir);
    // Kind 1: a built-in picture whose tile answers its path from the
    // built-in folder on; kind 2: the user's own. Listed at position, placed
    // by the next relayout.
    CustomImageNodeWidget *addBackgroundTile(int position, const QString &picture, int kind, QWidget *parent,
                                             const QString &fullPath);

    // The file dialog of "add pictures".
    static QStringList chooseUserPictures(QWidget *window);
    // Shows the notices of an upload over window (the limit once, then one
    // per file over 5 MiB), then copies the pictures in, first to last while
    // fewer than twenty user pictures are listed; each copy's tile comes
    // first of the user's, and the list file is rewritten. Too large,
    // non-pictures and failed copies are skipped. Returns the new tiles.
    QList<CustomImageNodeWidget *> uploadUserPictures(QWidget *window, const QStringList &files);

    // Takes a user picture's tile out (gone once control is back in the
    // event loop), its file and its entry of the list; renumbers the tiles
    // after it. False for a position that holds no user picture.
    bool removeUserBackground(int position);
    // Enabled below twenty user pictures.
    void updateUploadTileState();

private:
    QStringList uploadNotices(const QStringList &files) const;
    // refused: a notice for each file that was no picture or had too many pixels.
    QList<CustomImageNodeWidget *> addUserPictures(const QStringList &files, QWidget *parent, QStringList &refused);
    QList<CustomImageNodeWidget *> addUserBackgroundTiles(QWidget *parent);
    QList<CustomImageNodeWidget *> addBuiltinBackgroundTiles(QWidget *parent, int first);

    CameraSetBackgroundStore m_backgrounds;
    CameraSetTileGrid m_backgroundTiles;
    CameraSetTileGrid m_stickerTiles;
    CameraSetTileGrid m_avatarTiles;
};
