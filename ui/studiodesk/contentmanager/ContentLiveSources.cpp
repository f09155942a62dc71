/*
 * Adds cameras, screen and window shares and device mirrors to one channel. The add methods first
 * look for the source by a key made from what identifies it and select the one already there, so
 * the same source is not added twice. Otherwise CaptureSourceRecords builds a record, and the area
 * stores and selects it in one step. The store answers lookups and takes new names, while the
 * shared managers keep track of windows and mirrors. A failed add is logged and not reported to
 * the caller.
 */
#include "ContentLiveSources.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "studiodesk/CaptureSourceRecords.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/share/shareAppHWndManager.h"
#include "studiodesk/share/shareSourceDataManager.h"
#include "studiodesk/share/WebCamSourceManager.h"
#include "studiodesk/SourceType.h"

#include <QDebug>

// The area is held by reference and the store by pointer, so both must outlive this object.
ContentLiveSources::ContentLiveSources(const QString &sceneId, const QString &channelId, EpisodeInfoManager *store,
                                       Area &area)
    : m_strSceneId(sceneId)
    , m_strChannelId(channelId)
    , m_pStore(store)
    , m_area(area)
{
}

// A device shows another camera under its old name when what it is changes
// (the file camera plays another file, a port holds another camera): the
// area's source takes the name it was just chosen by.
void ContentLiveSources::addLocalCamera(const QString &text, const QString &device)
{
    // The key comes from the device and not from the shown text, so a device with a new name still
    // finds its source.
    const QString key = CaptureSourceRecords::localCameraKey(device);
    QString held;
    // The rename has to come before the selection, because finding the key there ends the method.
    if (m_pStore->findSourceIdByMd5(m_strSceneId, m_strChannelId, key, held))
        takeDeviceName(held, text);
    if (m_area.selectSourceByKey(key))
        return;
    if (!m_area.storeAndSelectSource(CaptureSourceRecords::localCamera(text, device)))
        qInfo() << "add source to ini failed";
}

// The conditions run in order and stop at the first that fails: an empty name, an unknown source,
// an unchanged name or a failed write sends no signal. The store is written before the signal
// because the source's tile reads its data back from the store when it hears of the new name.
void ContentLiveSources::takeDeviceName(const QString &sourceId, const QString &name)
{
    SourceData source;
    if (name.isEmpty() || !m_pStore->getSourceData(m_strSceneId, m_strChannelId, sourceId, source)
        || source.name == name || !m_pStore->setSourceName(m_strSceneId, m_strChannelId, sourceId, name))
        return;
    emit BridgeConnector::getInstance()->signalUpdateTargetSourceName(sourceId, name);
}

void ContentLiveSources::addWebCamera(const QString &id)
{
    // For a web camera the id itself serves as the key.
    QString existing;
    if (m_pStore->findSourceIdByMd5(m_strSceneId, m_strChannelId, id, existing)) {
        m_area.showExistingSource(existing);
        // The lost check asks about the selected source, so the existing one must be shown first.
        // A lost camera is asked to restart instead of being added again.
        if (m_area.isSelectedSourceLost())
            emit BridgeConnector::getInstance()->signalWebCameraNeedRestart(m_strSceneId, m_strChannelId, existing);
        return;
    }
    WebCamInfo camera;
    // The camera's data is needed for a new record alone. An id the manager does not know adds
    // nothing.
    if (!WebCamSourceManager::getInstance()->getWebCamInfoById(id, camera)) {
        qInfo() << "can not find the web cam";
        return;
    }
    if (!m_area.storeAndSelectSource(CaptureSourceRecords::ipCamera(camera.id, camera.name, camera.url)))
        qInfo() << "add source failed";
}

// The flag belongs to this object, so the watch is requested once per instance, and later calls
// return at once.
void ContentLiveSources::registerOwnWindowsOnce()
{
    if (m_bOwnWindowsRegistered)
        return;
    shareSourceDataManager::getInstance()->watchWithStudioWindows();
    m_bOwnWindowsRegistered = true;
}

void ContentLiveSources::addShare(const shareScreenInfo &share)
{
    if (share.type == SourceType::SharedScreen) {
        // A screen is recognised by its name and a window by its handle, so two windows of the
        // same program count as different sources.
        if (m_area.selectSourceByKey(CaptureSourceRecords::desktopShareKey(share.name)))
            return;
        qInfo() << "--- @@@ --- The number of desktops added to the current channel is "
                << m_pStore->getSourceCountByType(m_strSceneId, m_strChannelId, SourceType::SharedScreen);
        const SourceData source = CaptureSourceRecords::share(share);
        if (!m_area.storeAndSelectSource(source)) {
            qInfo() << "add source to ini failed";
            return;
        }
        qInfo() << "(ShareDesktop) current add source id is:" << source.sourceId;
        return;
    }
    if (share.type != SourceType::SharedWindow)
        return;
    if (m_area.selectSourceByKey(CaptureSourceRecords::windowShareKey(share.target.hwnd)))
        return;
    const SourceData source = CaptureSourceRecords::share(share);
    // Registered before the source is stored, so the handle is already known when the area selects
    // the new source.
    shareAppHWndManager::getInstance()->addSharedWindow(share.target.hwnd);
    if (!m_area.storeAndSelectSource(source)) {
        qInfo() << "add source to ini failed";
        return;
    }
    qInfo() << "(ShareApp) current add source id is:" << source.sourceId;
}

void ContentLiveSources::addMirror(int type, const QString &logPrefix)
{
    if (m_area.selectSourceByKey(CaptureSourceRecords::mirrorKey(type)))
        return;
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    // Types other than AirPlay, Lumetra included, are counted on the Android side, both in this
    // check and in the registration below.
    const bool airPlay = type == mirrorDataManager::MirrorTypeAirPlay;
    const bool otherPresent = airPlay ? mirrors->hasAndroidMirrorChannel(m_strSceneId, m_strChannelId)
                                      : mirrors->hasAirPlayMirrorChannel(m_strSceneId, m_strChannelId);
    const SourceData source = CaptureSourceRecords::mirror(type, otherPresent);
    if (!m_area.storeAndSelectSource(source)) {
        qInfo() << "add source to ini failed";
        return;
    }
    qInfo().noquote() << logPrefix + QStringLiteral(" current add source id is:") << source.sourceId;
    // The channel is registered after the store has succeeded, so a failed add leaves no mark that
    // would make replaceAirPlayMirror skip its work.
    if (airPlay)
        mirrors->addAirPlayMirrorChannel(m_strSceneId, m_strChannelId);
    else
        mirrors->addAndroidMirrorChannel(m_strSceneId, m_strChannelId);
}

// Types other than these two are ignored without a log line.
void ContentLiveSources::startMirror(int type)
{
    if (type == mirrorDataManager::MirrorTypeLumetra)
        addMirror(type, QStringLiteral("(LumetraMirror)"));
    else if (type == mirrorDataManager::MirrorTypeAirPlay)
        addMirror(type, QStringLiteral("(AirplayMirror)"));
}

// Adds an AirPlay mirror when the channel is not registered with one yet; otherwise nothing
// happens, and the existing source is not selected either.
void ContentLiveSources::replaceAirPlayMirror()
{
    if (!mirrorDataManager::getInstance()->hasAirPlayMirrorChannel(m_strSceneId, m_strChannelId))
        addMirror(mirrorDataManager::MirrorTypeAirPlay, QStringLiteral("(AirplayMirror Replace)"));
}
