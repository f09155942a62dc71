#pragma once

#include "channelmanager/mirrorDataManager.h"
#include "shareScreenInfo.h"

#include <QString>
#include <QWidget>

// The share window of an area: screens, application windows and phone
// mirroring. Reports the confirmed target with its own area's ids; the
// window stays open until its area closes it.
class shareDesktopOrAppWidget : public QWidget
{
    Q_OBJECT

public:
    shareDesktopOrAppWidget(QString sceneId, QString channelId, QWidget *parent);

    QString sceneId() const { return m_strSceneId; }
    QString channelId() const { return m_strChannelId; }
    // The system-audio choice as the settings hold it.
    void refreshSystemAudioCheckBox();
    bool systemAudioChecked() const { return m_bSystemAudio; }
    // The user confirmed a target; an empty title reads "Share Screen".
    void confirmShare(shareScreenInfo info);
    void reportMirrorStarted(mirrorDataManager::mirrorType type);

signals:
    void signal_AddShareSoure(QString strSceneId, QString strChannelId, shareScreenInfo shareInfo);
    void signal_StartMirror(QString strSceneId, QString strChannelId, mirrorDataManager::mirrorType type);

private:
    QString m_strSceneId;
    QString m_strChannelId;
    bool m_bSystemAudio = false;
};
