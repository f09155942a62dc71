#pragma once

#include "V3DAvatarInfo.h"

#include <QList>
#include <QString>

// The 3D avatar a camera look shows in the camera settings window: the
// catalogue as it was when the look was loaded, the avatar of the look (none
// when the catalogue does not list it), its model file and the poster shown
// while the model loads.
class CameraSetAvatarChoice
{
public:
    // Reads the catalogue again; circle picks the round poster.
    void load(const QString &virtualId, bool circle);

    // The grid's tile of an avatar: its catalogue position plus one (tile 0
    // is "no avatar"); -1 for an empty or unknown id.
    int tileOf(const QString &virtualId) const;
    QString avatarId() const { return m_avatarId; }
    QString modelFile() const { return m_modelFile; }
    QString posterFile() const { return m_posterFile; }

    // On OK: where another source of the scene holds an avatar, it gets it
    // back when this look chose none, and loses it when this look chose one.
    void settleOthers(const QString &sceneId, const QString &channelId, const QString &sourceId) const;

private:
    QList<V3DAvatarInfo> m_avatarList;
    QString m_avatarId;
    QString m_modelFile;
    QString m_posterFile;
};
