#include "CloudDiskSington.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

CloudDiskSington *CloudDiskSington::getInstance()
{
    static CloudDiskSington *const instance = new CloudDiskSington;
    return instance;
}

CloudDiskSington::CloudDiskSington()
{
    createWindow();
}

// The window's body comes with the cloud disk itself.
void CloudDiskSington::createWindow()
{
    m_pWindow = new QWidget(nullptr, Qt::Window);
    m_pWindow->setWindowTitle(tr("From Drive"));
    auto *layout = new QVBoxLayout(m_pWindow);
    layout->addWidget(new QLabel(tr("From Drive"), m_pWindow));
}

void CloudDiskSington::setSelectFileType(int fileType)
{
    if (m_pWindow)
        m_iSelectFileType = fileType;
}

void CloudDiskSington::setTargetChannel(QString sceneId, QString channelId)
{
    if (!m_pWindow)
        return;
    m_strSceneId = sceneId;
    m_strChannelId = channelId;
}

void CloudDiskSington::showCloudDiskWindow(bool modal)
{
    if (!m_pWindow) {
        qInfo() << "cloud disk window is destroyed by something wrong";
        createWindow();
        m_pWindow->show();
        return;
    }
    if (modal)
        m_pWindow->setWindowModality(Qt::WindowModal);
    m_pWindow->show();
    m_pWindow->raise();
    m_pWindow->activateWindow();
    emit signalCloudDiskStateChanged(true, m_pWindow);
}

bool CloudDiskSington::containsPointFor(QString sceneId, QString channelId, QPoint point) const
{
    return m_pWindow && m_pWindow->isVisible() && sceneId == m_strSceneId && channelId == m_strChannelId
           && m_pWindow->geometry().contains(point);
}

void CloudDiskSington::reportPick(int type, QString fileName, QString description, QString suffix, QString uniqueUrl)
{
    emit signalCloudFileSelected(m_strSceneId, m_strChannelId, type, fileName, description, suffix, uniqueUrl);
}
