/*
 * Drives the real studio window through its scenes, outputs and recordings and measures the CPU,
 * pictures and memory this takes. open() comes first: it prepares both scenes, makes the window
 * and stores the ids that the other calls look things up by. showClip() and showMixedScene()
 * change m_videoId, the video that chooseOutput() then starts, so a scene or clip is chosen before
 * the output and measure() or record() follow. The watchers that read the camera queue and the
 * screen work at the studio's side, and their CPU is taken off the studio's.
 */
#include "LiveStudio.h"
#include "tests/MainHandleUITestAccess.h"
#include "tests/SceneAreaTestAccess.h"

#include "BenchRatio.h"
#include "MainWindowPlacement.h"
#include "QueueWatcher.h"
#include "ScreenWatcher.h"
#include "StudioBench.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/MainHandleUI.h"
#include "studiodesk/NewMainWindowHandler.h"
#include "SettingsDataManager.h"
#include "studiodesk/CaptureSourceRecords.h"
#include "studiodesk/contentmanager/ContentContainerWidget.h"
#include "studiodesk/contentmanager/ContentItemWidget.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/scenario/DefaultSceneContent.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/share/shareDesktopOrAppWidget.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/studiopage/RecordSession.h"
#include "studiodesk/SupportedFileType.h"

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
    // Expects at least one entry, as the first is taken without a check.
    QStringList names;
    for (QScreen *screen : QGuiApplication::screens())
        names.append(screen->name());
    return CaptureSourceRecords::share(shareDesktopOrAppWidget::buildShareEntries(names, {}).constFirst());
}

// An area of the 1280x720 output as fractions of it, for any output size.
QRectF fractionOf720(const QRectF &area)
{
    // The area 40,40 of 640x360 becomes 0.03125, 0.056, 0.5, 0.5, which is 60,60 of 960x540 in a
    // 1920x1080 output.
    return QRectF(area.x() / 1280, area.y() / 720, area.width() / 1280, area.height() / 720);
}

} // namespace

// Asks the studio's own shaping of a document channel for the geometry instead of repeating its
// numbers, so the watched area follows a change there.
QRect LiveStudio::videoArea720()
{
    ChannelData document;
    DefaultSceneContent::shapeChannel(document, DefaultSceneContent::ChannelKind::Doc, false);
    return document.geometry.toRect();
}

QRectF LiveStudio::videoFraction()
{
    return fractionOf720(videoArea720());
}

// The three mixed areas are all 16:9, lie inside 1280x720 and do not overlap: the video ends at x
// 680 and y 400, the screen starts at x 700 and the picture at y 420. A change seen in the
// screen's area is thus not the video's.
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

// The window goes first, while the watchers and the ids are still there.
LiveStudio::~LiveStudio()
{
    m_window.reset();
}

// Null until open() has made the window. The callers that use the result unchecked may therefore
// run only after that.
MainHandleUI *LiveStudio::page() const
{
    return m_window ? m_window->findChild<MainHandleUI *>() : nullptr;
}

// The first start's scene as the studio makes it (a hidden camera, the
// document area, the background picture), with the clips added to its
// document area as Ctrl+N adds a file there: the area shows the first.
QString LiveStudio::addClipsToTheFirstScene(const SourceData &clip720, const SourceData &clip1080)
{
    ScenarioData *scenario = EpisodeInfoManager::getInstance()->scenarioData();
    if (scenario->scenes.isEmpty())
        return QStringLiteral("the studio made no first scene");
    SceneData &first = scenario->scenes.first();
    // The selected channel is taken as the document area and the last one as the background, so
    // the selection must be a valid index and there must be at least two channels.
    if (first.channelSel < 0 || first.channelSel >= first.channels.size() || first.channels.size() < 2)
        return QStringLiteral("the first scene has no document area");
    ChannelData &document = first.channels[first.channelSel];
    document.sources.append(clip720);
    document.sources.append(clip1080);
    // The selection goes by the source's id, not by its place in the list.
    document.sourceSel = clip720.sourceId;
    m_documentArea = document.channelId;
    SourceData background;
    if (!first.channels.constLast().getSelectedSource(background))
        return QStringLiteral("the first scene has no background picture");
    m_background = background.description;
    m_firstScene = first.sceneId;
    return {};
}

QString LiveStudio::backgroundPicture() const
{
    return m_background;
}

// The scenes are complete and the first is made current before the window is constructed, so the
// window finds them at its start. Each failure returns at once and leaves the later members unset.
QString LiveStudio::open(const QString &video720, const QString &video1080, const QString &picture)
{
    const SourceData clip720 = loopingVideo(video720);
    const SourceData clip1080 = loopingVideo(video1080);
    const QString error = addClipsToTheFirstScene(clip720, clip1080);
    if (!error.isEmpty())
        return error;
    m_clipIds[0] = clip720.sourceId;
    m_clipIds[1] = clip1080.sourceId;
    const QString scene = m_firstScene;
    // A separate source of the same 720p file for the second scene. Its id is kept in
    // m_mixedVideoId, since playing goes by source id.
    const SourceData mixedVideo = loopingVideo(video720);
    const SourceData still = fileSource(SourceType::Picture, SupportedFileType::Picture, picture);
    m_mixedScene = StudioBench::addScene({channelShowing(mixedVideo, mixedVideoArea720()),
                                          channelShowing(sharedScreen(), mixedScreenArea720()),
                                          channelShowing(still, mixedPictureArea720())});
    m_mixedVideoId = mixedVideo.sourceId;
    EpisodeInfoManager::getInstance()->setCurrentSceneId(scene);

    // The studio's window is the new surface, as the application makes it.
    SettingsDataManager::Instance()->setNewSurface(true);
    m_window = std::make_unique<NewMainWindowHandler>();
    // Placed as the application places it after the sign-in.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect placed = MainWindowPlacement::mainWindow(screen->geometry(), screen->availableSize());
    m_window->resize(placed.size());
    m_window->show();
    m_window->move(placed.topLeft());
    MainHandleUITestAccess::recordSession(*page())->setPlateSoundPath(QString());
    auto *area = page()->findChild<CSceneShowWidget *>();
    area->switchToShowItemByID(scene);
    if (!StudioBench::waitFor([area, scene] { return area->getCurrentSceneId() == scene; }, kWaitMs))
        return QStringLiteral("the video's scene did not show");
    // previewSize() stays empty until the shown scene has an item whose view has been laid out.
    if (!StudioBench::waitFor([this] { return !previewSize().isEmpty(); }, kWaitMs))
        return QStringLiteral("the canvas view got no size");
    m_videoId = clip720.sourceId;
    // Given in fractions, so the area holds for both output sizes and need not be set again when
    // chooseOutput() changes them.
    m_watcher->setStampArea(videoFraction());
    return {};
}

// Needs the window from open(), and finds the strip and the tile by the ids stored there. It looks
// only in the first scene's document area.
QString LiveStudio::showClip(bool fullHd)
{
    const QString clip = m_clipIds[fullHd ? 1 : 0];
    ContentContainerWidget *strip = nullptr;
    for (ContentContainerWidget *area : m_window->findChildren<ContentContainerWidget *>())
        strip = area->channelId() == m_documentArea ? area : strip;
    if (!strip)
        return QStringLiteral("the document area has no strip");
    // The strip is opened before its tiles are looked through.
    strip->setSourcesFolded(false);
    ContentItemWidget *tile = nullptr;
    for (ContentItemWidget *item : strip->contentItems())
        tile = item->sourceId() == clip ? item : tile;
    if (!tile)
        return QStringLiteral("the document area's strip has no tile of the clip");
    // What a click on the tile's name sends.
    emit tile->signalSourceSelected(clip);
    // The channel is read back straight after the signal with no wait, so the selection has to be
    // taken while the signal is being sent. A click that changed nothing ends here as an error.
    ChannelData area;
    if (!EpisodeInfoManager::getInstance()->getChannelData(m_firstScene, m_documentArea, area)
        || area.sourceSel != clip)
        return QStringLiteral("the document area did not take the clip");
    // Set only once the clip is really selected, so after a failure chooseOutput() still plays the
    // earlier one.
    m_videoId = clip;
    return {};
}

// Both watched areas move to the second scene's layout, and m_videoId to its video, once the scene
// is shown. The rectangle is in screen coordinates, unlike the areas, which are fractions of the
// output.
QString LiveStudio::showMixedScene(const QRect &movingWindow)
{
    auto *area = page()->findChild<CSceneShowWidget *>();
    area->slot_currentSceneChanged(m_mixedScene);
    if (!StudioBench::waitFor([this, area] { return area->getCurrentSceneId() == m_mixedScene; }, kWaitMs))
        return QStringLiteral("the mixed scene did not show");
    m_videoId = m_mixedVideoId;
    m_watcher->setArea(fractionOf720(mixedScreenArea720()));
    m_watcher->setStampArea(fractionOf720(mixedVideoArea720()));
    // A block at the window's middle, away from its edges.
    m_screen = std::make_unique<ScreenWatcher>(QRect(movingWindow.center() - QPoint(8, 8), QSize(16, 16)));
    // From here on m_screen exists, so readersCpuSeconds(), setCounting() and measure() take it in
    // as well.
    if (!StudioBench::waitFor([this] { return m_screen->reads(); }, kWaitMs))
        return QStringLiteral("the screen could not be read");
    return {};
}

// Waits for frames of the wanted size to reach the camera before playing, so the check for a
// moving picture is made on the new output.
QString LiveStudio::chooseOutput(bool fullHd)
{
    MainHandleUITestAccess::recordSession(*page())->slot_resolutionChanged(fullHd ? QStringLiteral("1080p*30FPS")
                                                           : QStringLiteral("720p*30FPS"));
    const QSize wanted = fullHd ? QSize(1920, 1080) : QSize(1280, 720);
    if (!StudioBench::waitFor([this, wanted] { return m_watcher->frameSize() == wanted; }, kWaitMs))
        return QStringLiteral("the virtual camera carried no %1x%2 frames").arg(wanted.width()).arg(wanted.height());
    // What the play button of the video's tile sends.
    emit BridgeConnector::getInstance()->signalPauseOrPlay(m_videoId, true);
    // Counting is on only for this check, which ends at the first changed picture; measure() turns
    // it on again for its own time.
    m_watcher->setCounting(true);
    const bool playing = StudioBench::waitFor([this] { return m_watcher->changes() > 0; }, kWaitMs);
    m_watcher->setCounting(false);
    return playing ? QString() : QStringLiteral("the video does not play in the virtual camera");
}

// Empty without a page or a shown item, which is what open() waits on.
QSize LiveStudio::previewSize() const
{
    if (!page())
        return QSize();
    const CSceneShowItemWidget *shown = SceneAreaTestAccess::currentItem(*page()->findChild<CSceneShowWidget *>());
    return shown ? shown->findChild<QGraphicsView *>(QStringLiteral("sceneCanvasView"))->viewport()->size() : QSize();
}

// The screen watcher counts as 0 before showMixedScene() has made it.
double LiveStudio::readersCpuSeconds() const
{
    return m_watcher->cpuSeconds() + (m_screen ? m_screen->cpuSeconds() : 0);
}

void LiveStudio::setCounting(bool counting)
{
    m_watcher->setCounting(counting);
    if (m_screen)
        m_screen->setCounting(counting);
}

// Fills all figures before it looks for errors, so they can be read even when a message comes
// back.
QString LiveStudio::measure(int ms, Figures &figures)
{
    const double readerBefore = readersCpuSeconds();
    const double before = BenchRatio::processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    setCounting(true);
    StudioBench::stay(ms);
    setCounting(false);
    // The time that really passed, as the wait can last longer than ms; every rate below is worked
    // out from it.
    const double seconds = clock.elapsed() / 1000.0;
    // The process total includes the watchers' reading, which is taken off: 6 s used, 1 s of it by
    // the readers, over 10 s gives 0.5 cores.
    const double used = BenchRatio::processCpuSeconds() - before - (readersCpuSeconds() - readerBefore);
    figures.cpuPerSecond = used / seconds;
    figures.changes = m_watcher->changes();
    figures.screenChanges = m_watcher->areaChanges();
    figures.sourceFrames = seconds * kSourceFps;
    figures.screenShown = m_screen ? m_screen->changes() : 0;
    const QueueWatcher::Stamps stamps = m_watcher->stamps();
    figures.stamps = stamps.distinct;
    figures.stampsPlayed = stamps.played;
    figures.backwards = stamps.backwards;
    figures.writesPerSecond = stamps.writesPerSecond;
    if (figures.changes == 0)
        return QStringLiteral("the virtual camera carried no new picture");
    return figures.stamps > 0 ? QString() : QStringLiteral("the virtual camera carried no stamped video frame");
}

QString LiveStudio::record(int ms, Recording &recording)
{
    RecordSession *session = MainHandleUITestAccess::recordSession(*page());
    // Reset before the countdown, so the peak covers the recorder's start as well as the
    // recording.
    if (!BenchRatio::resetPeakResident())
        return QStringLiteral("the peak resident memory cannot be reset");
    if (!session->startRecordCountdown())
        return QStringLiteral("the countdown did not start");
    // The CPU is measured only once the recorder's clock is running, which leaves the countdown
    // out.
    if (!StudioBench::waitFor([] { return recorder()->getRecordingState() && recorder()->getRecorderMS() > 0; },
                              kWaitMs))
        return QStringLiteral("the recording did not start");
    const double readerBefore = readersCpuSeconds();
    const double before = BenchRatio::processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    StudioBench::stay(ms);
    const double used = BenchRatio::processCpuSeconds() - before - (readersCpuSeconds() - readerBefore);
    recording.cpuPerSecond = used / (clock.elapsed() / 1000.0);
    session->slotPauseRecord();
    // Pausing ends the measured piece, and the clip page must hold exactly that one before the
    // peak and the file are read.
    if (!StudioBench::waitFor([this] { return StudioBench::clipPageHolds(*m_window, 1); }, kWaitMs))
        return QStringLiteral("the clip page did not show the piece");
    // Up to the piece's end: the frames still waiting are encoded then.
    recording.peakMib = BenchRatio::peakResidentMib();
    // The last entry of the list is the piece just recorded.
    recording.file = recorder()->getVideoFileList().constLast().filePath;
    return {};
}

// Belongs after record(), which leaves the studio at the clip page; the recorded file is gone
// afterwards, so it has to be examined before.
QString LiveStudio::discard()
{
    return StudioBench::discardAtTheClipPage(*m_window);
}
