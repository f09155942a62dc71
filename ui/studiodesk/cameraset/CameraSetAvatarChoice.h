#pragma once

#include "studiodesk/cameraset/V3DAvatarInfo.h"

#include <QList>
#include <QString>

class CameraSetTileGrid;

// The 3D avatar a camera look shows in the camera settings window and the
// state of the avatar page behind it: the catalogue as last fetched (tile i
// from 1 shows entry i - 1; tile 0 is "no avatar"), the selected tile, the
// tile last asked for (an avatar whose download finishes is applied only
// when it is that one), the avatar's id, model file and the poster shown
// while the model loads.
class CameraSetAvatarChoice
{
public:
    // Reads the catalogue again and takes the look's avatar (none when the
    // catalogue does not list it); circle picks the round loading picture.
    void load(const QString &virtualId, bool circle);
    // Reads the catalogue again; the selection stays as it was.
    void refreshList();
    const QList<V3DAvatarInfo> &list() const { return m_avatarList; }

    // The grid's tile of an avatar: its catalogue position plus one (tile 0
    // is "no avatar"); -1 for an empty or unknown id.
    int tileOf(const QString &virtualId) const;
    QString avatarId() const { return m_strAvatarId; }
    QString modelFile() const { return m_modelFile; }
    QString posterFile() const { return m_posterFile; }

    // Marks tile index selected and takes its avatar: none for tile 0, which
    // keeps the last poster. False for a negative index, the tile already
    // selected or one the grid lacks. restoring only marks the tile: the
    // look's own model and poster stay.
    bool select(const CameraSetTileGrid &tiles, int index, bool restoring);
    // After the tiles were rebuilt: the selected tile again, or tile 0 when
    // the list became shorter.
    void reselect(const CameraSetTileGrid &tiles);
    int currentIndex() const { return m_iCurAvatarIndex; }
    int pendingIndex() const { return m_iPendingAvatarIndex; }
    void setPendingIndex(int index) { m_iPendingAvatarIndex = index; }
    // The pending request is dropped.
    void dropPending() { m_iPendingAvatarIndex = m_iCurAvatarIndex; }
    // A tile clicked: it becomes the one asked for; true when it is to be
    // selected now (no avatar, or an avatar on disk).
    bool clicked(const CameraSetTileGrid &tiles, int index);
    // A tile asks for its model: fetched once, for an avatar not on disk.
    void requestDownload(int index);
    void showProgress(const CameraSetTileGrid &tiles, const QString &virtualID, int percent) const;
    // A model arrived: its tile shows it downloaded. The tile to select when
    // it is the one asked for and the window shows, else -1 (a hidden window
    // drops the request).
    int downloaded(const CameraSetTileGrid &tiles, const QString &virtualID, bool visible);
    // The tile can ask again; the request is dropped.
    void downloadFailed(const CameraSetTileGrid &tiles, const QString &virtualID);

    // On OK: where another source of the scene holds an avatar, it gets it
    // back when this look chose none, and loses it when this look chose one.
    void settleOthers(const QString &sceneId, const QString &channelId, const QString &sourceId) const;

private:
    QList<V3DAvatarInfo> m_avatarList;
    QString m_strAvatarId;
    QString m_modelFile;
    QString m_posterFile;
    int m_iCurAvatarIndex = -1;
    int m_iPendingAvatarIndex = -1;
};
