#include "WebCamSourceManager.h"

#include "BridgeConnector.h"
#include "EpisodeInfoManager.h"
#include "MoreOperationWindow.h"
#include "contentmanager/CaptureSourceRecords.h"

#include <QDebug>

WebCamSourceManager *WebCamSourceManager::getInstance()
{
    static WebCamSourceManager *const manager = new WebCamSourceManager;
    return manager;
}

WebCamSourceManager::WebCamSourceManager()
{
    m_pListWindow = new MoreOperationWindow(nullptr);
    m_pListWindow->setCloseOnOutsideClick(false);
    connect(m_pListWindow, &MoreOperationWindow::signalSelectContent, this, [this](QString, QVariant data) {
        const QString id = data.toString();
        if (id.isEmpty())
            emit signalNewIPCamera(m_strSceneId, m_strChannelId);
        else
            emit signalSelectWebCam(m_strSceneId, m_strChannelId, id);
    });
    connect(m_pListWindow, &MoreOperationWindow::signalMouseLeave, this, &WebCamSourceManager::signalMouseLeaveWindow);
    fillListWindow();
    m_pListWindow->hide();
}

// The saved cameras, then the entry for a new one (no id).
void WebCamSourceManager::fillListWindow()
{
    if (!m_pListWindow)
        return;
    m_pListWindow->clearOperations();
    for (const WebCamInfo &camera : qAsConst(m_cameras))
        m_pListWindow->addOperationWithData(camera.name, camera.id, true);
    m_pListWindow->addOperationWithData(tr("Add IP Camera"), QString(), true);
}

void WebCamSourceManager::showWebCamListWindow(QString sceneId, QString channelId, QPoint pos)
{
    m_strSceneId = sceneId;
    m_strChannelId = channelId;
    if (!m_pListWindow)
        return;
    m_pListWindow->show();
    m_pListWindow->move(pos);
    m_pListWindow->raise();
}

MoreOperationWindow *WebCamSourceManager::webCamListWindow() const
{
    return m_pListWindow;
}

void WebCamSourceManager::hideWebCamListWindow()
{
    if (m_pListWindow && m_pListWindow->isVisible())
        m_pListWindow->hide();
}

bool WebCamSourceManager::getWebCamInfoById(QString id, WebCamInfo &out) const
{
    for (const WebCamInfo &camera : m_cameras) {
        if (camera.id == id) {
            out = camera;
            return true;
        }
    }
    return false;
}

bool WebCamSourceManager::containsPointFor(QString sceneId, QString channelId, QPoint point) const
{
    return m_pListWindow && m_pListWindow->isVisible() && sceneId == m_strSceneId && channelId == m_strChannelId
           && m_pListWindow->geometry().contains(point);
}

void WebCamSourceManager::addWebCamToChannel(WebCamInfo info, QString sceneId, QString channelId, bool bNewChannel,
                                             EpisodeInfoManager *store)
{
    if (!bNewChannel) {
        emit signalSelectWebCam(sceneId, channelId, info.id);
        return;
    }
    const ChannelData area = ChannelData::newContentArea(
        channelId, tr("Area"), {CaptureSourceRecords::ipCamera(info.id, info.name, info.url)});
    if (!(store ? store : EpisodeInfoManager::getInstance())->addChannel(sceneId, area)) {
        qInfo() << "add channel to ini failed";
        return;
    }
    emit BridgeConnector::getInstance()->signalAddChannelById(sceneId, channelId);
}

QString WebCamSourceManager::openingAddress(const QString &key, const QString &storedAddress) const
{
    WebCamInfo camera;
    if (getWebCamInfoById(key, camera) && !camera.url.isEmpty())
        return camera.url;
    return storedAddress;
}

void WebCamSourceManager::saveWebCam(const WebCamInfo &info)
{
    removeWebCam(info.id);
    m_cameras.append(info);
    fillListWindow();
}

void WebCamSourceManager::removeWebCam(const QString &id)
{
    for (int i = m_cameras.size() - 1; i >= 0; --i) {
        if (m_cameras.at(i).id == id)
            m_cameras.removeAt(i);
    }
    fillListWindow();
}
