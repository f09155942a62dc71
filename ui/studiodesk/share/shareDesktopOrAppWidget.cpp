#include "shareDesktopOrAppWidget.h"

#include "SettingsDataManager.h"

#include <QLabel>
#include <QVBoxLayout>

shareDesktopOrAppWidget::shareDesktopOrAppWidget(QString sceneId, QString channelId, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_strSceneId(sceneId)
    , m_strChannelId(channelId)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Share Screen"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Share Screen"), this));
}

void shareDesktopOrAppWidget::refreshSystemAudioCheckBox()
{
    m_bSystemAudio = SettingsDataManager::Instance()->isRecordBySystemAudio();
}

void shareDesktopOrAppWidget::confirmShare(shareScreenInfo info)
{
    if (info.target.title.isEmpty())
        info.target.title = tr("Share Screen");
    emit signal_AddShareSoure(m_strSceneId, m_strChannelId, info);
}

void shareDesktopOrAppWidget::reportMirrorStarted(mirrorDataManager::mirrorType type)
{
    emit signal_StartMirror(m_strSceneId, m_strChannelId, type);
}
