#include "LiveStudio.h"

#include "BenchRatio.h"
#include "QueueWatcher.h"
#include "StudioBench.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/MainHandleUI.h"
#include "studiodesk/NewMainWindowHandler.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/SupportedFileType.h"
#include "studiodesk/contentmanager/CaptureSourceRecords.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/share/shareDesktopOrAppWidget.h"
#include "studiodesk/studiopage/RecordSession.h"

#include <QElapsedTimer>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>

namespace {

using StudioBench::channelShowing;
using StudioBench::fileSource;

const int kWaitMs = 60000;
constexpr double kSourceFps = 30;

recordVideoManager *recorder()
{
    return recordVideoManager::getInstance();
}

SourceData loopingVideo(const QString &video)
{
    SourceData looping = fileSource(SourceType::Video, SupportedFileType::Video, video);
    looping.avsettings.loopPlay = true;
    return looping;
}

// The first monitor's entry of the share page, as a click on its tile adds it.
SourceData sharedScreen()
{
    QStringList names;
    for (QScreen *screen : QGuiApplication::screens())
        names.append(screen->name());
    return CaptureSourceRecords::share(shareDesktopOrAppWidget::buildShareEntries(names, {}).constFirst());
}

} // namespace

QRect LiveStudio::videoArea720()
{
    return QRect(80, 60, 960, 540);
}

QRect LiveStudio::mixedVideoArea720()
{
    return QRect(40, 40, 640, 360);
}

QRect LiveStudio::mixedScreenArea720()
{
    return QRect(700, 40, 544, 306);
}

QRect LiveStudio::mixedPictureArea720()
{
    return QRect(400, 420, 480, 270);
}

LiveStudio::LiveStudio()
    : m_watcher(std::make_unique<QueueWatcher>())
{
}

LiveStudio::~LiveStudio()
{
    m_window.reset();
}

MainHandleUI *LiveStudio::page() const
{
    return m_window ? m_window->findChild<MainHandleUI *>() : nullptr;
}

QString LiveStudio::open(const QString &video, const QString &picture)
{
    const SourceData looping = loopingVideo(video);
    const QString scene = StudioBench::addScene({channelShowing(looping, videoArea720())});
    const SourceData mixedVideo = loopingVideo(video);
    const SourceData still = fileSource(SourceType::Picture, SupportedFileType::Picture, picture);
    m_mixedScene = StudioBench::addScene({channelShowing(mixedVideo, mixedVideoArea720()),
                                          channelShowing(sharedScreen(), mixedScreenArea720()),
                                          channelShowing(still, mixedPictureArea720())});
    m_mixedVideoId = mixedVideo.sourceId;
    EpisodeInfoManager::getInstance()->setCurrentSceneId(scene);

    // The studio's window is the new surface, as the application makes it.
    SettingsDataManager::Instance()->setNewSurface(true);
    m_window = std::make_unique<NewMainWindowHandler>();
    m_window->resize(1600, 900);
    m_window->show();
    page()->recordSession()->setPlateSoundPath(QString());
    auto *area = page()->findChild<CSceneShowWidget *>();
    area->switchToShowItemByID(scene);
    if (!StudioBench::waitFor([area, scene] { return area->getCurrentSceneId() == scene; }, kWaitMs))
        return QStringLiteral("the video's scene did not show");
    if (!StudioBench::waitFor([this] { return !previewSize().isEmpty(); }, kWaitMs))
        return QStringLiteral("the canvas view got no size");
    m_videoId = looping.sourceId;
    return {};
}

QString LiveStudio::showMixedScene()
{
    auto *area = page()->findChild<CSceneShowWidget *>();
    area->slot_currentSceneChanged(m_mixedScene);
    if (!StudioBench::waitFor([this, area] { return area->getCurrentSceneId() == m_mixedScene; }, kWaitMs))
        return QStringLiteral("the mixed scene did not show");
    m_videoId = m_mixedVideoId;
    const QRectF screen = mixedScreenArea720();
    m_watcher->setArea(QRectF(screen.x() / 1280, screen.y() / 720, screen.width() / 1280, screen.height() / 720));
    return {};
}

QString LiveStudio::chooseOutput(bool fullHd)
{
    page()->recordSession()->slot_resolutionChanged(fullHd ? QStringLiteral("1080p*30FPS")
                                                           : QStringLiteral("720p*30FPS"));
    const QSize wanted = fullHd ? QSize(1920, 1080) : QSize(1280, 720);
    if (!StudioBench::waitFor([this, wanted] { return m_watcher->frameSize() == wanted; }, kWaitMs))
        return QStringLiteral("the virtual camera carried no %1x%2 frames").arg(wanted.width()).arg(wanted.height());
    // What the play button of the video's tile sends.
    emit BridgeConnector::getInstance()->signalPauseOrPlay(m_videoId, true);
    m_watcher->setCounting(true);
    const bool playing = StudioBench::waitFor([this] { return m_watcher->changes() > 0; }, kWaitMs);
    m_watcher->setCounting(false);
    return playing ? QString() : QStringLiteral("the video does not play in the virtual camera");
}

QSize LiveStudio::previewSize() const
{
    const CSceneShowItemWidget *shown = page()->findChild<CSceneShowWidget *>()->currentShowItem();
    return shown ? shown->graphicsView()->viewport()->size() : QSize();
}

QString LiveStudio::measure(int ms, Figures &figures)
{
    const double readerBefore = m_watcher->cpuSeconds();
    const double before = BenchRatio::processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    m_watcher->setCounting(true);
    StudioBench::stay(ms);
    m_watcher->setCounting(false);
    const double seconds = clock.elapsed() / 1000.0;
    const double used = BenchRatio::processCpuSeconds() - before - (m_watcher->cpuSeconds() - readerBefore);
    figures.cpuPerSecond = used / seconds;
    figures.changes = m_watcher->changes();
    figures.screenChanges = m_watcher->areaChanges();
    figures.sourceFrames = seconds * kSourceFps;
    return figures.changes > 0 ? QString() : QStringLiteral("the virtual camera carried no new picture");
}

QString LiveStudio::record(int ms, QString &file, double &cpuPerSecond)
{
    RecordSession *session = page()->recordSession();
    if (!session->startRecordCountdown())
        return QStringLiteral("the countdown did not start");
    if (!StudioBench::waitFor([] { return recorder()->getRecordingState() && recorder()->getRecorderMS() > 0; },
                              kWaitMs))
        return QStringLiteral("the recording did not start");
    const double readerBefore = m_watcher->cpuSeconds();
    const double before = BenchRatio::processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    StudioBench::stay(ms);
    const double used = BenchRatio::processCpuSeconds() - before - (m_watcher->cpuSeconds() - readerBefore);
    cpuPerSecond = used / (clock.elapsed() / 1000.0);
    session->slotPauseRecord();
    if (!StudioBench::waitFor([this] { return StudioBench::clipPageHolds(*m_window, 1); }, kWaitMs))
        return QStringLiteral("the clip page did not show the piece");
    file = recorder()->getVideoFileList().constLast().filePath;
    return {};
}

QString LiveStudio::discard()
{
    return StudioBench::discardAtTheClipPage(*m_window);
}
