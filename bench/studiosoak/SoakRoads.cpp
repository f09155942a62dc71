/*
 * Drives the studio's main window through what a presenter does, such as switching scenes,
 * drawing, recording, streaming and paging a document, and reports how each action went. prepare()
 * has to succeed first: it makes the media, fills the store with three scenes and builds the
 * window in which the other methods look up their widgets. Actions go in through slots, bridge
 * signals, clicks and wheel events, and waitFor() then polls until the effect shows. An empty
 * string means success and other text is the error. The stroke, push and script counters run on
 * across calls, so a repeated action gets fresh ids, file names and text.
 */
#include "SoakRoads.h"
#include "AutoRecordSessionTestAccess.h"
#include "SceneAreaTestAccess.h"
#include "MainHandleUITestAccess.h"
#include "ChannelItemTestAccess.h"

#include "MainWindowPlacement.h"
#include "StudioBench.h"
#include "BenchRatio.h"
#include "platform/LargeAllocationPolicy.h"

#include "AnnouncedCameras.h"
#include "ClipServer.h"
#include "ConfirmDialogAnswer.h"
#include "SettingsDataManager.h"
#include "TwoSegmentStoryboard.h"
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/MainHandleUI.h"
#include "studiodesk/NewMainWindowHandler.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/storyboard/CurrentNarrationAssetStore.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardCoordinator.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardWindow.h"
#include "studiodesk/studiopage/AutoRecordSession.h"
#include "studiodesk/studiopage/RecordSession.h"
#include "studiodesk/SupportedFileType.h"
#include "studiodesk/UserCacheManager.h"
#include "studiodesk/contentmanager/SceneNavigateWidget.h"
#include "studiodesk/medialibrary/MediaLibFileSelectWid.h"
#include "studiodesk/cameraset/CameraSetWindow.h"
#include "studiodesk/userinfoandset/NewSettingsDialog.h"
#include "studiodesk/studiopage/MediaLibPickerHost.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/model/operate/OperateDataDraw.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>


namespace {

using StudioBench::channelShowing;
using StudioBench::fileSource;

// Used to write the PDF, to declare the source's page count and to find the sweep's last page (4
// pages, so index 3), so the three cannot drift apart.
const int kPdfPages = 4;
const int kVideoSeconds = 30;
const int kStrokes = 20;
// Limits a single wait, not a whole road: a road with several waits can take several times this
// long before it fails.
const int kRoadWaitMs = 60000;
// The announced device and the camera source's description both come from this one name, so that
// the source refers to the camera that was announced.
const char kCamera[] = "synthetic:soakcam";
// Wheel steps through the document, each with time for the canvas's frames
// of the scrolled page; enough for every page and its turn at the edge.
const int kSweepSteps = 200;
// With 200 steps of 60 ms, a sweep in one direction gives up after about 12 seconds; it ends
// sooner once the last page is reached.
const int kSweepStepMs = 60;

// Runs one ffmpeg command and blocks until it ends, for two minutes at most. The -y option
// overwrites an existing output, so a second run in the same folder does not stop at a question.
bool runFfmpeg(const QStringList &arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-loglevel", "error", "-y"} + arguments);
    // The wait also fails when ffmpeg could not be started. The exit status is checked before the
    // exit code because the code means nothing after a crash.
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

// A file that cannot be opened reads as an empty array, the same as an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A stroke as the board's drawing gesture makes it: press, eight moves,
// release.
void drawStroke(VyoPainterBase::VyoGraphicsViewBase &board, int number)
{
    using namespace VyoPainterBase;
    VyoController *controller = board.getBoardScene()->getController();
    // The multipliers spread the starts over the board, and the remainders keep x within 100 to
    // 1099 and y within 100 to 599. Stroke 1 starts at (137, 153), and stroke 20 at (840, 160), as
    // 1060 % 500 is 60.
    const QPointF from(100 + (number * 37) % 1000, 100 + (number * 53) % 500);
    const QPointF to = from + QPointF(150, 90);
    // The id comes from the stroke's number, so a number must not be used twice while its item may
    // still be on the board. drawOnTheBoard() ensures this by counting on across calls.
    const VyoXUuid itemId(1, 0, 0, quint64(90000 + number));
    OperateDataDraw begin(&board, OperateParams(number), 0);
    VyoXTabletPoint sample(from, 0, QPointF());
    sample.setPressure(1.0);
    begin.setSample(sample);
    begin.setItem(ItemTypeTraceLine, itemId, controller->nextTopZValue(), 8, QColor(220, 40, 40), {});
    controller->executeOperate(begin);
    // The samples divide the line evenly: step 4 lies (75, 45) from the start with time 20, and
    // step 8 lands exactly on the end point with time 40. The release therefore needs no sample of
    // its own.
    for (int step = 1; step <= 8; ++step) {
        OperateDataDraw move(&board, OperateParams(number), 1);
        VyoXTabletPoint point(from + (to - from) * step / 8, step * 5, QPointF());
        point.setPressure(1.0);
        move.setSample(point);
        controller->executeOperate(move);
    }
    OperateDataDraw end(&board, OperateParams(number), 2);
    controller->executeOperate(end);
}

// The visible or hidden window of that name.
QWidget *topLevel(const QString &name)
{
    // The first match wins, and a hidden window matches too, which is why waitForWindow() also
    // asks whether it is visible.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name)
            return window;
    }
    return nullptr;
}

recordVideoManager *recorder()
{
    return recordVideoManager::getInstance();
}

// A wheel step over the item's centre, down or up, as the mouse sends it.
void wheelOver(QGraphicsView &view, const QPointF &scenePoint, bool down)
{
    // The item is known in scene coordinates, while a wheel event needs the position in the
    // viewport and on the screen, so the point is mapped twice.
    const QPoint at = view.mapFromScene(scenePoint);
    // An angle of 120 is one notch of a common mouse wheel. A negative value scrolls down, towards
    // the next page.
    QWheelEvent step(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack.
    QApplication::sendEvent(view.viewport(), &step);
}

} // namespace

SoakRoads::SoakRoads(int dwellMs)
    : m_dwellMs(dwellMs)
{
}

SoakRoads::~SoakRoads()
{
    // Destroys the window while the other members, among them the announced cameras, still exist.
    // Left to the implicit destruction, the order would depend on how the members are declared.
    m_window.reset();
}

// Null until prepare() has made the window. The roads use the result unchecked, so they may run
// only after prepare() has succeeded.
MainHandleUI *SoakRoads::page() const
{
    return m_window ? m_window->findChild<MainHandleUI *>() : nullptr;
}

void SoakRoads::stay(int ms)
{
    StudioBench::stay(ms);
}

// Tests the condition before looking at the clock, so a condition that already holds succeeds
// without a pause. Between tests it stays 20 ms at a time. The text in what is returned on a
// timeout and must not be empty, since empty means success.
QString SoakRoads::waitFor(const std::function<bool()> &done, int ms, const QString &what)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return what;
        stay(20);
    }
    return {};
}

QString SoakRoads::waitForWindow(const QString &name, QWidget *&window)
{
    // The window is looked up afresh on each poll, because it may be created only after the wait
    // has begun. The caller may use the pointer only when no error came back: after a timeout it
    // can be null or a hidden window.
    return waitFor(
        [&name, &window] {
            window = topLevel(name);
            return window && window->isVisible();
        },
        kRoadWaitMs, QStringLiteral("the window %1 did not show").arg(name));
}

QString SoakRoads::prepare()
{
    const QDir home(StudioBench::homePath());
    const QString video = home.filePath(QStringLiteral("soak.mp4"));
    const QString pdf = home.filePath(QStringLiteral("soak.pdf"));
    const QString pages = home.filePath(QStringLiteral("pages"));
    const QString picture = home.filePath(QStringLiteral("soak.png"));
    const QString voice = home.filePath(QStringLiteral("voice.mp3"));
    const QString cameraClip = home.filePath(QStringLiteral("camera.ts"));
    QDir().mkpath(pages);
    QImage still(640, 360, QImage::Format_RGB32);
    still.fill(QColor(30, 60, 120));
    // The chain stops at the first failure, and its order matters at the end: the PDF has to be
    // written before it can be converted into pages.
    if (!runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=30", "-t", QString::number(kVideoSeconds),
                    "-pix_fmt", "yuv420p", video})
        || !runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=22050", "-t", "1", "-c:a", "libmp3lame",
                       "-b:a", "32k", voice})
        || !runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=15", "-t", "3", "-c:v", "mpeg2video", "-f",
                       "mpegts", cameraClip})
        || !still.save(picture) || !StudioBench::writePdf(pdf, kPdfPages) || !StudioBench::convertPdf(pdf, pages))
        return QStringLiteral("the video, the voice, the camera's clip, the picture or the PDF could not be made");
    m_cameraClip = readAll(cameraClip);

    // Kept as a member so that the announcement lasts beyond this method, for as long as the
    // scenes with the camera are in use.
    m_cameras = std::make_unique<AnnouncedCameras>(QStringList{QString::fromLatin1(kCamera)});
    SourceData looping = fileSource(SourceType::Video, SupportedFileType::Video, video);
    looping.avsettings.loopPlay = true;
    // The document's content is the folder of converted pages, given below as contentFolder, and
    // not the PDF file itself.
    SourceData document = fileSource(SourceType::MultiPageDocument, SupportedFileType::Pdf, QString());
    document.currentPage = 1;
    document.pageCount = kPdfPages;
    document.contentFolder = pages;
    SourceData camera;
    camera.sourceId = ScenarioIds::create();
    camera.type = SourceType::LocalCamera;
    camera.description = QString::fromLatin1(kCamera);
    // Stands clear of the picture in the same scene: the picture ends at x = 640 and the camera
    // starts at x = 660. The channel and source ids are kept because openTheSettingsWindows() has
    // to name this very camera.
    const ChannelData cameraArea = channelShowing(camera, QRectF(660, 360, 560, 320));
    m_cameraChannel = cameraArea.channelId;
    m_cameraSource = camera.sourceId;
    m_pictureScene = StudioBench::addScene(
        {channelShowing(fileSource(SourceType::Picture, SupportedFileType::Picture, picture), QRectF(40, 40, 600, 340)),
         cameraArea});
    const ChannelData videoArea = channelShowing(looping, QRectF(80, 60, 960, 540));
    m_videoScene = StudioBench::addScene({videoArea});
    // These two ids let selectInTheVideoArea() address the area, and let showANetworkCamera() go
    // back to the video after its camera is removed.
    m_videoChannel = videoArea.channelId;
    m_videoSource = looping.sourceId;
    // About the size of a new studio's document area.
    m_documentScene = StudioBench::addScene({channelShowing(document, QRectF(60, 40, 710, 400))});
    // The order in which showEveryScene() visits them.
    m_scenes = QStringList{m_pictureScene, m_videoScene, m_documentScene};
    EpisodeInfoManager::getInstance()->setCurrentSceneId(m_pictureScene);

    CurrentNarrationGenerationParameters parameters;
    parameters.voiceId = QStringLiteral("soak-voice");
    const QString root = UserCacheManager::instance()->currentUserCacheDir() + "/current-scene-auto-record";
    // The one segment spans 0 to 1000 ms, matching the single second of tone encoded above.
    // runTheStoryboard() passes the same sentence again together with the stored asset.
    const CurrentNarrationAssetStoreResult stored = CurrentNarrationAssetStore(root).store(
        QStringLiteral("soak-1"), QStringLiteral("The soak's narration."), parameters, readAll(voice),
        {{QStringLiteral("The soak's narration."), 0, 1000, {}}});
    if (!stored.success)
        return QStringLiteral("the narration could not be stored: ") + stored.errorCode;
    m_narration = stored.asset;

    // The studio's window is the new surface, as the application makes it:
    // only then does the scene area get its size.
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
    area->switchToShowItemByID(m_pictureScene);
    // The switch counts as done only once the area itself reports the scene, so the first road
    // starts from a scene that is shown.
    return waitFor([area, this] { return area->getCurrentSceneId() == m_pictureScene; }, kRoadWaitMs,
                   QStringLiteral("the first scene did not show"));
}

// Takes one dwell per scene, three in all, and stops at the first scene that does not arrive. It
// works in whichever orientation the view has, so the portrait road reuses it.
QString SoakRoads::showEveryScene()
{
    for (const QString &scene : m_scenes) {
        const QString error = showScene(scene);
        if (!error.isEmpty())
            return error;
        stay(m_dwellMs);
    }
    return {};
}

// The strokes go with the board's "clear all", as the presenter wipes it.
QString SoakRoads::drawOnTheBoard()
{
    // Draws on whatever scene is showing; this road does not switch scenes itself.
    CSceneShowItemWidget *view = SceneAreaTestAccess::currentItem(*page()->findChild<CSceneShowWidget *>());
    VyoPainterBase::VyoGraphicsViewBase *board = view ? view->getPainter() : nullptr;
    if (!board)
        return QStringLiteral("the scene has no board");
    for (int i = 0; i < kStrokes; ++i) {
        // Incremented first, so the first call draws strokes 1 to 20 and the next 21 to 40, each
        // with an item id not used before.
        drawStroke(*board, ++m_strokes);
        stay(50);
    }
    stay(m_dwellMs / 2);
    board->clearAll(true);
    return {};
}

// Expects a recording that is already paused or finished. It waits for the clip page to hold the
// given number of pieces before discarding, since a discard sent earlier would find nothing to act
// on.
QString SoakRoads::pauseToTheClipPageAndDiscard(int pieces)
{
    const QString error = waitFor([this, pieces] { return StudioBench::clipPageHolds(*m_window, pieces); },
                                  kRoadWaitMs, QStringLiteral("the clip page did not show the piece"));
    if (!error.isEmpty())
        return error;
    stay(m_dwellMs / 2);
    return StudioBench::discardAtTheClipPage(*m_window);
}

QString SoakRoads::recordAndDiscard()
{
    RecordSession *session = MainHandleUITestAccess::recordSession(*page());
    if (!session->startRecordCountdown())
        return QStringLiteral("the countdown did not start");
    // The recording state alone is not enough: a recorder time above zero shows that the countdown
    // is over and material has been recorded, so the pause below has a piece to make.
    QString error = waitFor([] { return recorder()->getRecordingState() && recorder()->getRecorderMS() > 0; },
                            kRoadWaitMs, QStringLiteral("the recording did not start"));
    if (!error.isEmpty())
        return error;
    stay(m_dwellMs);
    session->slotPauseRecord();
    return pauseToTheClipPageAndDiscard(1);
}

QString SoakRoads::pushLive()
{
    const QString file = QDir(StudioBench::homePath()).filePath(QStringLiteral("pushed-%1.flv").arg(++m_pushes));
    RecorderTestKit::RtmpReceiver receiver(file);
    QString error = receiver.start();
    if (!error.isEmpty())
        return QStringLiteral("no loopback receiver: ") + error;
    QJsonObject channel;
    channel.insert(QStringLiteral("url"), receiver.address());
    channel.insert(QStringLiteral("channelid"), QStringLiteral("soak"));
    // Declared before the context object, so the connection, which ends with the context, is gone
    // before the counter it writes to, on the early returns too.
    int started = 0;
    QObject context;
    // Connected before the start is requested, so that a quick start is not missed.
    QObject::connect(recorder(), &recordVideoManager::signalLiveStarted, &context, [&started] { ++started; });
    emit BridgeConnector::getInstance()->signalStartMultiLineStreaming(
        QString::fromUtf8(QJsonDocument(QJsonArray{channel}).toJson(QJsonDocument::Compact)));
    error = waitFor([&started] { return started > 0; }, kRoadWaitMs, QStringLiteral("the push did not start"));
    if (!error.isEmpty())
        return error;
    stay(m_dwellMs);
    emit BridgeConnector::getInstance()->signalStopMultiLineStreaming();
    error = waitFor([] { return !recorder()->getIsInPushStreamingLogic(); }, kRoadWaitMs,
                    QStringLiteral("the push did not stop"));
    // The receiver is waited for before its file is removed. Both steps run even when the push did
    // not stop in time, and that error is returned afterwards.
    receiver.waitEnded();
    QFile::remove(file);
    return error;
}

QString SoakRoads::runTheStoryboard()
{
    QString error = showScene(m_pictureScene);
    if (!error.isEmpty())
        return error;
    CurrentSceneStoryboardCoordinator *coordinator = MainHandleUITestAccess::storyboardCoordinator(*page());
    emit page()->signalRequestCurrentSceneStoryboard();
    // Read straight after the signal with no wait, so the road counts on the editor being created
    // while the signal is handled.
    CurrentSceneStoryboardWindow *editor = coordinator->editorWindow();
    if (!editor)
        return QStringLiteral("the storyboard did not open");
    if (editor->document().rows.isEmpty())
        return QStringLiteral("the storyboard has no row");
    coordinator->onStartRecordingRequested(
        twoSegmentStoryboard(editor->document(), 2000, &m_narration, QStringLiteral("The soak's narration.")));
    AutoRecordSession *run = MainHandleUITestAccess::autoRecordSession(*page());
    // Waits for the beginning before waiting for the end: a run that has not begun may look just
    // as inactive as one that has ended, and the second wait could then pass at once.
    error = waitFor([run] { return AutoRecordSessionTestAccess::guard(*run).countdownBegun; }, kRoadWaitMs,
                    QStringLiteral("the automatic recording's countdown did not begin"));
    if (!error.isEmpty())
        return error;
    error = waitFor([run] { return !AutoRecordSessionTestAccess::guard(*run).isActive(); }, kRoadWaitMs,
                    QStringLiteral("the automatic recording did not end"));
    if (!error.isEmpty())
        return error;
    // No pause is requested here, as the run ends by itself. One piece is expected although the
    // storyboard has two segments.
    error = pauseToTheClipPageAndDiscard(1);
    editor->close();
    return error;
}

// Writes the selection to the store before announcing it, so that a listener that consults the
// store finds the new source there.
void SoakRoads::selectInTheVideoArea(const QString &sourceId)
{
    EpisodeInfoManager::getInstance()->setChannelSourceSel(m_videoScene, m_videoChannel, sourceId);
    emit BridgeConnector::getInstance()->signalSourceChanged(m_videoScene, m_videoChannel, sourceId, 0, -1);
}

// The camera is removed as the area's list removes its current source, which
// then selects the one beside it, the video.
QString SoakRoads::showANetworkCamera()
{
    // Lives until the method returns, so it is still serving when the camera is deselected and
    // removed.
    ClipServer server(m_cameraClip);
    // Port 0 lets the system pick a free port, so the camera's address can be built only after
    // this call.
    if (!server.listen(0))
        return QStringLiteral("no loopback camera server");
    QString error = showScene(m_videoScene);
    if (!error.isEmpty())
        return error;
    SourceData camera;
    camera.sourceId = ScenarioIds::create();
    camera.type = SourceType::NetworkCamera;
    camera.description = QStringLiteral("http://127.0.0.1:%1/camera.ts").arg(server.port());
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    if (!store->addSource(m_videoScene, m_videoChannel, camera))
        return QStringLiteral("the network camera could not be added");
    selectInTheVideoArea(camera.sourceId);
    stay(m_dwellMs);
    // The selection is cleared and announced before the source is deleted, so the area is not left
    // pointing at a source the store no longer has. Selecting the video afterwards restores the
    // area for the next call.
    store->clearChannelSourceSel(m_videoScene, m_videoChannel);
    emit BridgeConnector::getInstance()->signalClearChannelSource(m_videoScene, m_videoChannel);
    if (!store->deleteSource(m_videoScene, m_videoChannel, camera.sourceId))
        return QStringLiteral("the network camera could not be removed");
    selectInTheVideoArea(m_videoSource);
    stay(m_dwellMs / 2);
    return {};
}

QString SoakRoads::openTheMediaLibrary()
{
    emit BridgeConnector::getInstance()->signalShowMediaLibWidget(true, QString());
    MediaLibFileSelectWid *picker = MainHandleUITestAccess::mediaLibPicker(*page())->picker();
    if (!picker)
        return QStringLiteral("the media library did not open");
    QString error = waitFor([picker] { return picker->isVisible(); }, kRoadWaitMs,
                            QStringLiteral("the media library was not shown"));
    if (!error.isEmpty())
        return error;
    stay(m_dwellMs / 2);
    picker->findChild<QPushButton *>(QStringLiteral("mlCloseButton"))->click();
    // Closed means hidden here: the same picker is asked again, unlike the prompter's play window,
    // which has to be destroyed.
    return waitFor([picker] { return !picker->isVisible(); }, kRoadWaitMs,
                   QStringLiteral("the media library did not close"));
}

// Through the scene strip's copy and delete, as its buttons call them; the
// strip then shows the scene beside the deleted one.
QString SoakRoads::copyShowAndDeleteAScene()
{
    QString error = showScene(m_pictureScene);
    if (!error.isEmpty())
        return error;
    auto *strip = page()->findChild<SceneNavigateWidget *>();
    auto *area = page()->findChild<CSceneShowWidget *>();
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    // The slot is called by name and, within one thread, runs before the call returns. The store's
    // current scene can therefore be read at once, and it is the copy if the copying worked.
    QMetaObject::invokeMethod(strip, "slotCopyScene", Q_ARG(QString, m_pictureScene));
    const QString copy = store->getCurrentSceneId();
    if (copy == m_pictureScene)
        return QStringLiteral("the scene was not copied");
    error = waitFor([area, copy] { return area->getCurrentSceneId() == copy; }, kRoadWaitMs,
                    QStringLiteral("the copied scene did not show"));
    if (!error.isEmpty())
        return error;
    stay(m_dwellMs);
    // Has to be arranged before the deletion: the slot runs inside the call below, so there is no
    // later moment to answer its dialog.
    answerConfirmDialog(true);
    QMetaObject::invokeMethod(strip, "slotDeleteScene", Q_ARG(QString, copy), Q_ARG(QString, QStringLiteral("copy")));
    int index = -1;
    if (store->verifySceneId(copy, index))
        return QStringLiteral("the copied scene was not deleted");
    // An empty id would also differ from the copy's, so it is ruled out separately; otherwise an
    // area showing nothing would pass.
    return waitFor([area, copy] { return !area->getCurrentSceneId().isEmpty() && area->getCurrentSceneId() != copy; },
                   kRoadWaitMs, QStringLiteral("no scene showed after the copy was deleted"));
}

QString SoakRoads::showEverySceneInPortrait()
{
    QString error = turnTheView(true);
    if (error.isEmpty())
        error = showEveryScene();
    // Turned back only after the scenes have shown; on a failure the first error is returned and
    // the view stays as it is.
    return error.isEmpty() ? turnTheView(false) : error;
}

QString SoakRoads::turnTheView(bool portrait)
{
    auto *turn = m_window->findChild<QPushButton *>(QStringLiteral("viewOrientationButton"));
    // The checked button stands for portrait. A view already in the wanted orientation is an
    // error, because the click toggles and would turn it the wrong way.
    if (!turn || !turn->isEnabled() || turn->isChecked() == portrait)
        return QStringLiteral("the orientation switch is not there to turn the view");
    turn->click();
    auto *area = page()->findChild<CSceneShowWidget *>();
    return waitFor(
        [area, portrait] {
            CSceneShowItemWidget *view = SceneAreaTestAccess::currentItem(*area);
            QImage picture;
            if (view)
                view->canvas()->getCurrentImage(picture);
            // Judged by the rendered picture and not by the button: 720 by 1280 counts as
            // portrait, 1280 by 720 as landscape. While there is no picture yet, the wait goes on.
            return !picture.isNull() && (picture.height() > picture.width()) == portrait;
        },
        kRoadWaitMs, QStringLiteral("the shown scene's picture did not turn"));
}

// Through the tool bar's prompter button and the editor's start button; the
// editor closes as the play window opens, which its close button closes.
QString SoakRoads::playThePrompter()
{
    m_window->findChild<QPushButton *>(QStringLiteral("teleprompterbtn"))->click();
    QWidget *editor = nullptr;
    QString error = waitForWindow(QStringLiteral("ContextEditWidget"), editor);
    if (!error.isEmpty())
        return error;
    QTest::keyClicks(editor->findChild<QWidget *>(QStringLiteral("telepromptercontextedit")),
                     QStringLiteral("The soak's script, line %1.").arg(++m_scripts));
    editor->findChild<QPushButton *>(QStringLiteral("teleprompterstartbtn"))->click();
    QWidget *player = nullptr;
    error = waitForWindow(QStringLiteral("teleprompterPlayWidget"), player);
    if (!error.isEmpty())
        return error;
    stay(m_dwellMs);
    // Becomes null when the widget is destroyed, so the wait can watch for that without touching a
    // dead pointer.
    const QPointer<QWidget> played(player);
    player->findChild<QPushButton *>(QStringLiteral("teleprompterCloseButton"))->click();
    return waitFor([played] { return played.isNull(); }, kRoadWaitMs,
                   QStringLiteral("the prompter's play window did not go"));
}

// The settings window as the user menu opens it, and the camera's look
// window as its settings button asks for it, each shown and closed.
QString SoakRoads::openTheSettingsWindows()
{
    QString error = showScene(m_pictureScene);
    if (!error.isEmpty())
        return error;
    // The dialog is looked up right after this call, so the road relies on the slot returning
    // while the window is open.
    page()->slotNewSettingsdlgShow();
    auto *settings = page()->findChild<NewSettingsDialog *>();
    error = showThenClose(
        settings, [settings] { settings->findChild<QPushButton *>(QStringLiteral("settingsCloseButton"))->click(); },
        QStringLiteral("settings window"));
    if (!error.isEmpty())
        return error;
    QPoint at;
    emit BridgeConnector::getInstance()->signalShowCameraSourceSetWindow(m_pictureScene, m_cameraChannel,
                                                                        m_cameraSource, at);
    auto *looks = page()->findChild<CameraSetWindow *>();
    return showThenClose(looks, [looks] { looks->close(); }, QStringLiteral("camera's look window"));
}

// Fills in three readings of resident memory: before the document is shown, the largest seen while
// paging, and after the sweep. On an error, the readings not yet reached keep their earlier
// values.
QString SoakRoads::sweepTheDocument(Sweep *sweep)
{
    QString error = showScene(m_pictureScene);
    if (!error.isEmpty())
        return error;
    stay(m_dwellMs);
    // Freed memory is handed back before this reading and before the last one, so the two compare
    // memory in use and not what the allocator happens to hold.
    LargeAllocationPolicy::returnFreedMemory();
    sweep->before = BenchRatio::residentMib();
    error = showScene(m_documentScene);
    if (!error.isEmpty())
        return error;
    CSceneShowItemWidget *shown = SceneAreaTestAccess::currentItem(*page()->findChild<CSceneShowWidget *>());
    // Without a shown item or a view this is null, the loop below runs over an empty list, and the
    // missing document is reported in one place.
    QGraphicsView *view = shown && !shown->canvas()->views().isEmpty() ? shown->canvas()->views().first() : nullptr;
    vyoGraphicsRectItem *document = nullptr;
    for (QGraphicsItem *item : view ? view->items() : QList<QGraphicsItem *>()) {
        auto *area = dynamic_cast<vyoGraphicsRectItem *>(item);
        if (area && ChannelItemTestAccess::paging(*area).isDocument())
            document = area;
    }
    if (!document)
        return QStringLiteral("the document scene shows no document area");
    // A reference, so the loops below see the page change as the wheel events are handled.
    const DocumentPaging &paging = ChannelItemTestAccess::paging(*document);
    const QPointF centre = document->sceneBoundingRect().center();
    // The pointer over the area makes it the one the wheel scrolls.
    QTest::mouseMove(view->viewport(), view->mapFromScene(centre));
    error = waitFor([document] { return document->isItemActive(); }, kRoadWaitMs,
                    QStringLiteral("the document area did not take the pointer"));
    if (!error.isEmpty())
        return error;
    stay(m_dwellMs / 2);
    sweep->largest = BenchRatio::residentMib();
    // Down to index 3 first, then back up to 0, so the pages are passed in both directions.
    for (const bool down : {true, false}) {
        // Pages count from 0.
        const int last = down ? kPdfPages - 1 : 0;
        for (int step = 0; step < kSweepSteps && paging.currentPage() != last; ++step) {
            wheelOver(*view, centre, down);
            stay(kSweepStepMs);
            // Sampled after every step, since a peak between pages would not show in the reading
            // at the end.
            sweep->largest = std::max(sweep->largest, BenchRatio::residentMib());
        }
        if (paging.currentPage() != last)
            return QStringLiteral("the wheel did not reach page %1 of the document").arg(last + 1);
    }
    stay(m_dwellMs);
    LargeAllocationPolicy::returnFreedMemory();
    // Taken with the document still showing, while the first reading was taken on the picture
    // scene, so the difference includes what the shown document itself holds.
    sweep->after = BenchRatio::residentMib();
    return {};
}

// The window is checked for null before close runs, so callers may pass an unchecked findChild()
// result and capture it in close. The window must survive its closing, as its visibility is read
// afterwards.
QString SoakRoads::showThenClose(QWidget *window, const std::function<void()> &close, const QString &what)
{
    if (!window)
        return QStringLiteral("the %1 did not open").arg(what);
    const QString error = waitFor([window] { return window->isVisible(); }, kRoadWaitMs,
                                  QStringLiteral("the %1 was not shown").arg(what));
    if (!error.isEmpty())
        return error;
    stay(m_dwellMs / 2);
    close();
    return waitFor([window] { return !window->isVisible(); }, kRoadWaitMs,
                   QStringLiteral("the %1 did not close").arg(what));
}

// Through the scene strip, as the presenter picks a scene: the store's
// current scene, the one the storyboard is made for, is the one shown.
QString SoakRoads::showScene(const QString &scene)
{
    auto *area = page()->findChild<CSceneShowWidget *>();
    QMetaObject::invokeMethod(page()->findChild<SceneNavigateWidget *>(), "slotSceneSelected", Q_ARG(QString, scene));
    // Succeeds at once when the scene is already showing, so roads can call this without knowing
    // where the previous one ended.
    return waitFor([area, scene] { return area->getCurrentSceneId() == scene; }, kRoadWaitMs,
                   QStringLiteral("a scene switch did not arrive"));
}
