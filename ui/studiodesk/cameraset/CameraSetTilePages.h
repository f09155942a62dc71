#pragma once

#include "CameraSetBackgroundStore.h"
#include "CameraSetTileGrid.h"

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
    static constexpr int kUserBackgroundLimit = 20;

    // The lists behind the background grid, read once.
    CameraSetBackgroundStore &backgrounds() { return m_backgrounds; }
    const CameraSetBackgroundStore &backgrounds() const { return m_backgrounds; }
    const CameraSetTileGrid &backgroundTiles() const { return m_backgroundTiles; }
    const CameraSetTileGrid &stickerTiles() const { return m_stickerTiles; }
    CameraSetTileGrid &backgroundTiles() { return m_backgroundTiles; }
    CameraSetTileGrid &stickerTiles() { return m_stickerTiles; }

    // Each returns the tiles that choose something when clicked: all but
    // the upload tile, which the window wires itself.
    QList<CustomImageNodeWidget *> buildBackgroundPage(QWidget *content, bool chinese);
    QList<CustomImageNodeWidget *> buildStickerPage(QWidget *content, const QString &appDir);
    CustomImageNodeWidget *buildAvatarPage(QWidget *content);
    QList<CustomImageNodeWidget *> addStickerTiles(QWidget *parent, const QString &appDir);
    // Kind 1: a built-in picture whose tile answers its path from the
    // built-in folder on; kind 2: the user's own. Listed at position, placed
    // by the next relayout.
    CustomImageNodeWidget *addBackgroundTile(int position, const QString &picture, int kind, QWidget *parent,
                                             const QString &fullPath);

    // Takes a user picture's tile out (gone once control is back in the
    // event loop), its file and its entry of the list; renumbers the tiles
    // after it. False for a position that holds no user picture.
    bool removeUserBackground(int position);
    // Enabled below twenty user pictures.
    void updateUploadTileState();

private:
    QList<CustomImageNodeWidget *> addUserBackgroundTiles(QWidget *parent);
    QList<CustomImageNodeWidget *> addBuiltinBackgroundTiles(QWidget *parent, int first);

    CameraSetBackgroundStore m_backgrounds;
    CameraSetTileGrid m_backgroundTiles;
    CameraSetTileGrid m_stickerTiles;
    CameraSetTileGrid m_avatarTiles;
};
