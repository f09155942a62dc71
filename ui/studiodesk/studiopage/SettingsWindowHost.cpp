/*
 * Creates the studio page's settings windows on first use, then fills, shows and places them on
 * request. Requests come from the message hub once connectHub has run, or by direct call. The left
 * pane and the scene area are reached through lookup functions called at the moment of use, so
 * they need not exist when this object is built. Channel settings pass through bindChannelPanel,
 * which enforces the auto-record lock, and changed media settings go to the episode store first
 * and then to the scene area.
 */
#include "SettingsWindowHost.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "SettingsDataManager.h"
#include "studiodesk/cameraset/CameraSetWindow.h"
#include "studiodesk/cameraset/V3DInfoManager.h"
#include "studiodesk/channelmanager/NewAVSettingWindow.h"
#include "studiodesk/channelmanager/NewChannelSettingWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/share/AddWebcamWidget.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardUtils.h"
#include "studiodesk/toolbar/NewVoiceSettingWidget.h"
#include "vyocommonlib/totalcommon.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

const int kChannelPanelTop = 10;

} // namespace

// The lookups are stored here, not called. The page is the QObject parent of this object and the
// widget parent of the windows it creates, so it ends the life of them all.
SettingsWindowHost::SettingsWindowHost(QWidget *page, std::function<QWidget *()> leftPane,
                                       std::function<CSceneShowWidget *()> sceneArea)
    : QObject(page)
    , m_pPage(page)
    , m_leftPane(std::move(leftPane))
    , m_sceneArea(std::move(sceneArea))
{
}

void SettingsWindowHost::connectHub()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalShowChannelSettings, this, &SettingsWindowHost::slotShowChannelSettings);
    connect(hub, &BridgeConnector::signalShowAVSettingWindow, this, &SettingsWindowHost::slotShowAVSettingWindow);
    connect(hub, &BridgeConnector::signalShowMicrophoneSettngsWid, this,
            &SettingsWindowHost::slot_showMicrophoneSetWid);
    connect(hub, &BridgeConnector::signalNewIPCamera, this, &SettingsWindowHost::slot_showAddWebCamWidget);
}

void SettingsWindowHost::tellCameraLost() const
{
    // No tip is sent while the camera window is on screen or before it has been created. A window
    // created but not yet shown counts as hidden, so the tip does go out then.
    if (m_pCameraSetWindow && m_pCameraSetWindow->isHidden())
        emit BridgeConnector::getInstance()->signalToShowCameraLostTip();
}

void SettingsWindowHost::createCameraSetWindow()
{
    if (m_pCameraSetWindow)
        return;
    m_pCameraSetWindow = new CameraSetWindow(m_pPage);
    m_pCameraSetWindow->hide();
}

void SettingsWindowHost::deleteCameraSetWindow()
{
    // Deleting clears the QPointer, so the next createCameraSetWindow builds a fresh window, and a
    // call without a window does nothing. The delete is immediate, so this must not be called from
    // a slot that the camera window's own code is still running.
    delete m_pCameraSetWindow.data();
}

void SettingsWindowHost::showCameraSourceSettings(const QString &sceneId, const QString &channelId,
                                                  const QString &sourceId)
{
    if (SettingsDataManager::Instance()->getV3DSupportState())
        emit V3DInfoManager::getInstance()->signalRequestV3dDataList();
    createCameraSetWindow();
    // The scene area has to exist by this point, as its engine id is read straight from the
    // lookup. The window is filled before it is shown, so it does not appear with the previous
    // source's data.
    m_pCameraSetWindow->setCameraInfo(m_sceneArea()->getCurrentSceneEngineId(), sceneId, channelId, sourceId);
    m_pCameraSetWindow->show();
}

void SettingsWindowHost::showMainCameraSettings()
{
    createCameraSetWindow();
    if (SettingsDataManager::Instance()->getV3DSupportState())
        emit V3DInfoManager::getInstance()->signalRequestV3dDataList();
    m_pCameraSetWindow->setMainCameraInfo(m_sceneArea()->getCurrentSceneEngineId());
    m_pCameraSetWindow->show();
}

void SettingsWindowHost::setAutoRecordLocked(bool locked)
{
    // The flag makes bindChannelPanel refuse new requests, while setEnabled freezes a panel that
    // is already open. A panel cannot be created during the lock, so a new one needs no disabling.
    m_bAutoRecordLocked = locked;
    if (m_pChannelSettingWidget)
        m_pChannelSettingWidget->setEnabled(!locked);
}

void SettingsWindowHost::slotShowChannelSettings(QString sceneId, QString channelId)
{
    if (bindChannelPanel(sceneId, channelId))
        showChannelSettingWidget(true);
}

// Beside the editor's gear, on the screen under the gear's centre.
void SettingsWindowHost::slotShowStoryboardChannelSettings(QString sceneId, QString channelId,
                                                           QRect anchorGlobalRect)
{
    // Once binding has succeeded the panel exists and shows this channel, so it is used below
    // without a null check.
    if (!bindChannelPanel(sceneId, channelId))
        return;
    // Shown before it is moved, because the position depends on size(), which may not be final
    // until the first show has laid the window out.
    m_pChannelSettingWidget->show();
    m_pChannelSettingWidget->raise();
    // screenAt returns null when the gear's centre lies on no screen, and the primary screen then
    // stands in. With no screen at all, an empty rectangle is passed on.
    QScreen *screen = QGuiApplication::screenAt(anchorGlobalRect.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    m_pChannelSettingWidget->move(
        popupPositionNearAnchor(anchorGlobalRect, m_pChannelSettingWidget->size(), available));
}

// Gives true with the panel created and set to the channel, or false with the panel untouched. The
// lock is tested first, so a refused request is traced even for a channel that does not exist.
bool SettingsWindowHost::bindChannelPanel(const QString &sceneId, const QString &channelId)
{
    if (m_bAutoRecordLocked) {
        CurrentSceneAutoRecordTraceContext context;
        context.sceneId = sceneId;
        context.channelId = channelId;
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("manual-action-rejected"), context,
                                             {{QStringLiteral("reason"), QStringLiteral("auto-record-active")},
                                              {QStringLiteral("action"), QStringLiteral("channel-settings")}});
        return false;
    }
    ChannelData channel;
    // The data read here serves just as proof that the channel exists; the panel is given the ids,
    // not this copy.
    if (!EpisodeInfoManager::getInstance()->getChannelData(sceneId, channelId, channel)) {
        qInfo() << "area settings for an area the scenario does not have:" << sceneId << channelId;
        return false;
    }
    if (!m_pChannelSettingWidget)
        m_pChannelSettingWidget = new NewChannelSettingWidget(m_pPage);
    m_pChannelSettingWidget->setCurrentChannel(sceneId, channelId);
    return true;
}

void SettingsWindowHost::showChannelSettingWidget(bool show)
{
    // Hiding a panel that was never created is a no-op; creation is left to bindChannelPanel.
    if (!m_pChannelSettingWidget)
        return;
    if (!show) {
        m_pChannelSettingWidget->close();
        return;
    }
    m_pChannelSettingWidget->show();
    m_pChannelSettingWidget->raise();
    QWidget *leftPane = m_leftPane();
    // The panel's top left corner goes to the pane's right edge, 10 pixels down. A pane 300 wide
    // at global (100, 50) gives (400, 60).
    m_pChannelSettingWidget->move(leftPane ? leftPane->mapToGlobal(QPoint(leftPane->width(), kChannelPanelTop))
                                           : QPoint(0, 0));
}

// An open window is shown again where asked, unchanged.
void SettingsWindowHost::slotShowAVSettingWindow(QString sceneID, QString channelID, QString sourceID, QPoint &ptPos)
{
    if (!m_pAVSettingWindow) {
        m_pAVSettingWindow = new NewAVSettingWindow(sceneID, channelID, sourceID, m_pPage);
        // Connected inside the creation branch, so reopening the window adds no second connection
        // and a change is handled once.
        connect(m_pAVSettingWindow, &NewAVSettingWindow::signalAVSetttingChanged, this,
                &SettingsWindowHost::slotAVSettingChanged);
    }
    m_pAVSettingWindow->show();
    QPoint movePt = ptPos;
    if (QScreen *screen = totalcommon::getScreen(ptPos)) {
        // The window is moved up when it would pass the bottom of the usable screen area. With
        // bottom 1039, height 400 and a requested y of 800, the end would be at 1200, so y becomes
        // 639. The x position is not adjusted.
        const int bottom = screen->availableGeometry().bottom();
        if (ptPos.y() + m_pAVSettingWindow->height() > bottom)
            movePt.setY(bottom - m_pAVSettingWindow->height());
    }
    qInfo() << "AAAAA---slotShowAVSettingWindow:---ptPos:" << ptPos << "---movePt:" << movePt;
    m_pAVSettingWindow->move(movePt);
    m_pAVSettingWindow->raise();
    m_pAVSettingWindow->activateWindow();
}

// A repeated announcement writes nothing again; the channel takes the
// values whatever it had, which leaves it as it was.
void SettingsWindowHost::slotAVSettingChanged(QString sceneID, QString channelID, QString sourceID, QString speed,
                                              int volume, bool bLoopBack)
{
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    SourceData source;
    // An unknown source stops the whole update, so neither the store nor the scene area hears of
    // it.
    if (!store->getSourceData(sceneID, channelID, sourceID, source)) {
        qInfo() << "media settings for a source the scenario does not have:" << sourceID;
        return;
    }
    const AvSettings &stored = source.avsettings;
    // One differing value is enough to write all three. With a stored volume of 80 and an
    // announced 60, speed and loop are written again with it.
    if (stored.speed != speed || stored.volumn != volume || stored.loopPlay != bLoopBack) {
        store->setSourceSpeed(sceneID, channelID, sourceID, speed);
        store->setSourceVolume(sceneID, channelID, sourceID, volume);
        store->setSourceLoopPlay(sceneID, channelID, sourceID, bLoopBack);
    }
    // The store is updated first, so code in the scene area that reads it during this call finds
    // the new values. Without a scene area, the stored values are all that changes.
    if (CSceneShowWidget *sceneArea = m_sceneArea())
        sceneArea->slot_AVSettingChanged(sceneID, channelID, sourceID, speed, volume, bLoopBack);
}

void SettingsWindowHost::createVoiceSettingWidget()
{
    if (m_pVoiceSettingWidget)
        return;
    m_pVoiceSettingWidget = new NewVoiceSettingWidget(m_pPage);
    m_pVoiceSettingWidget->hide();
}

void SettingsWindowHost::slot_showMicrophoneSetWid(QPoint pos)
{
    createVoiceSettingWidget();
    // Works as a toggle: a request while the window is visible closes it instead of moving it.
    if (m_pVoiceSettingWidget->isVisible()) {
        m_pVoiceSettingWidget->close();
        return;
    }
    m_pVoiceSettingWidget->setMicBtnRect(pos);
    m_pVoiceSettingWidget->show();
    m_pVoiceSettingWidget->raise();
    m_pVoiceSettingWidget->move(NewVoiceSettingWidget::popupPosition(pos));
    m_pVoiceSettingWidget->activateWindow();
}

// An open window keeps the area it was opened for.
void SettingsWindowHost::slot_showAddWebCamWidget(QString sceneId, QString channelId, bool bNewChannel)
{
    // The ids and the new-channel flag are handed over in the constructor alone, so they have no
    // effect while a window exists.
    if (!m_pAddWebCamWidget)
        m_pAddWebCamWidget = new AddWebcamWidget(sceneId, channelId, m_pPage, bNewChannel);
    m_pAddWebCamWidget->show();
    m_pAddWebCamWidget->raise();
    // Centred on the page in global coordinates, with the size read after show. A page centre of
    // (960, 540) and a 400 by 300 window give (760, 390).
    const QPoint centre = m_pPage->mapToGlobal(m_pPage->rect().center());
    m_pAddWebCamWidget->move(centre - QPoint(m_pAddWebCamWidget->width() / 2, m_pAddWebCamWidget->height() / 2));
}
