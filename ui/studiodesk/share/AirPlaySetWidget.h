#pragma once

#include "channelmanager/mirrorDataManager.h"

#include <QString>
#include <QWidget>

// The phone-mirroring window of an area. Reports a started mirror with its
// own area's ids.
class AirPlaySetWidget : public QWidget
{
    Q_OBJECT

public:
    AirPlaySetWidget(QString sceneId, QString channelId, QWidget *parent);

    void reportMirrorStarted(mirrorDataManager::mirrorType type);

signals:
    void signal_StartMirror(QString strSceneId, QString strChannelId, mirrorDataManager::mirrorType type);

private:
    QString m_strSceneId;
    QString m_strChannelId;
};
