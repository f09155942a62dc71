#include "AirPlaySetWidget.h"

#include <QLabel>
#include <QVBoxLayout>

AirPlaySetWidget::AirPlaySetWidget(QString sceneId, QString channelId, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_strSceneId(sceneId)
    , m_strChannelId(channelId)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Screen mirroring"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Screen mirroring"), this));
}

void AirPlaySetWidget::reportMirrorStarted(mirrorDataManager::mirrorType type)
{
    emit signal_StartMirror(m_strSceneId, m_strChannelId, type);
}
