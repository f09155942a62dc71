/*
 * Tracks what happens to a channel's shared window or monitor and passes it to the current source,
 * the thumbnails or listeners. The share's kind, target and source are read afresh from the
 * channel's state and source slot on every call, so only the lost flag and a timer are kept here.
 * Close and hide events name a window and act only when ownWindowSource matches it to this share.
 * For a desktop share, watchDesktop has to run before later studio windows are announced through
 * filterWindowsChanged.
 */
#include "ChannelShareWatch.h"

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelSourceSlot.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelThumbnailFeed.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "VyoUtils.h"
#include "capture/CSSCaptureType.h"
#include "msgTransManager.h"
#include "studiodesk/share/shareAppHWndManager.h"
#include "studiodesk/share/shareSourceDataManager.h"

#include <QDebug>

namespace {

const int kScreenSettleMs = 500;

} // namespace

ChannelShareWatch::ChannelShareWatch(const ChannelItemState &state, const ChannelSourceSlot &sources,
                                     ChannelThumbnailFeed &thumbnails)
    : m_state(state)
    , m_sources(sources)
    , m_thumbnails(thumbnails)
{
    m_screenTimer.setSingleShot(true);
    m_screenTimer.setInterval(kScreenSettleMs);
    connect(&m_screenTimer, &QTimer::timeout, this, [this] { m_thumbnails.requestKeepingWait(); });
}

bool ChannelShareWatch::isWindowHidden() const
{
    // A lost window answers false here, so lost and hidden are not reported together; during a
    // switch animation the answer is false too.
    if (m_state.sourceKind != SourceType::SharedWindow || m_state.switchAnimationRunning || m_bWindowLost)
        return false;
    const QSharedPointer<CFileBase> source = m_sources.current();
    return source && source->hideState();
}

// One restored at start finds the studio's windows not yet learnt, as no
// share was added in this session, and learns them here.
void ChannelShareWatch::watchDesktop(CSSCaptureType *share)
{
    shareSourceDataManager *watcher = shareSourceDataManager::getInstance();
    if (watcher->getWindowIds().empty())
        watcher->watchWithStudioWindows();
    share->updateExcludedWids(watcher->getWindowIds());
    // The unique connection keeps a second call from announcing each new window twice.
    connect(msgTransManager::getInstance(), &msgTransManager::signalAddFilterWidgetToRecordScreen, this,
            &ChannelShareWatch::onFilterWindowAdded, Qt::UniqueConnection);
}

void ChannelShareWatch::onFilterWindowAdded(quint64 window)
{
    shareSourceDataManager *watcher = shareSourceDataManager::getInstance();
    // Added before the list is read, so the emitted list holds the new window as well.
    watcher->addWindowId(window);
    std::vector<quint64> windows = watcher->getWindowIds();
    emit filterWindowsChanged(windows);
}

QSharedPointer<CFileBase> ChannelShareWatch::ownWindowSource(quint64 window) const
{
    // Null for another kind of share, another window or an empty slot, so callers need a single
    // test.
    if (m_state.sourceKind != SourceType::SharedWindow || m_state.m_shareInfo.target.hwnd != window)
        return {};
    return m_sources.current();
}

void ChannelShareWatch::windowClosed(quint64 window)
{
    const QSharedPointer<CFileBase> source = ownWindowSource(window);
    if (!source)
        return;
    // With WGC support the process test is skipped and the picture is cleared at once.
    if (!SettingsDataManager::Instance()->isSupportWGCCapture() && VyoUtils::checkProcessIsRunningByWndId(window))
        return;
    source->clearImage();
}

void ChannelShareWatch::windowHidden(quint64 window)
{
    const QSharedPointer<CFileBase> source = ownWindowSource(window);
    if (source && SettingsDataManager::Instance()->isSupportWGCCapture())
        source->hideAppWindow();
}

void ChannelShareWatch::showWindow()
{
    if (m_state.m_shareInfo.type != SourceType::SharedWindow)
        return;
    // A failed activation is only logged; the capture is resumed all the same.
    if (!bringWindowToForeground(m_state.m_shareInfo.target.hwnd))
        qInfo() << "channel item: shared window" << m_state.m_shareInfo.target.hwnd
                << "could not be brought to the front";
    const QSharedPointer<CFileBase> source = m_sources.current();
    if (source && SettingsDataManager::Instance()->isSupportWGCCapture())
        source->resumeCapture();
}

void ChannelShareWatch::screensChanged()
{
    // Each start begins the wait anew: changes at 0, 200 and 400 ms give one request at 900 ms.
    if (m_state.sourceKind == SourceType::SharedScreen)
        m_screenTimer.start();
}
