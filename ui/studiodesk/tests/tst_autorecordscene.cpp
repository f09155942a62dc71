// An automatic recording reaches the scene: a segment's channel states are
// checked, applied to the model, the canvas and its items, and answered on
// the hub; the media of a segment are reset, played and stopped by the item
// with a real video, and stale or foreign requests are refused.
#include "ChannelItemTestAccess.h"
#include "MediaClips.h"
#include "SceneAreaTestAccess.h"
#include "SceneShowFixture.h"
#include "StudioTestHome.h"
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/sceneshow/CSceneSwitchAnimationPage.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsSubtitleItem.h"
#include "vyoGraphicsSubtitleItemTestAccess.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamFrameConverter.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordController.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleLayout.h"

#include "MessageCapture.h"
#include "TestSuite.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

using Token = CurrentSceneAutoRecordToken;
using State = CurrentSceneRuntimeChannelState;

// Upper limit for the waits below; each of them ends as soon as its condition holds, so the limit
// costs time only when something fails.
const int kAutoSceneWaitMs = TestSuite::guardMs(30000);

// Generation 8 and segment 2 give "@8.2". The run id is left out, so answers of two runs with
// equal numbers read the same.
QString tokenText(const Token &token)
{
    return QStringLiteral("@%1.%2").arg(token.generation).arg(token.segmentIndex);
}

// Every answer of the scene side on the hub, one line each.
class HubAnswers : public QObject
{
public:
    HubAnswers()
    {
        // All signals write to one log, so the log also keeps their order across kinds. The
        // connections have this object as their context and end with it.
        BridgeConnector *hub = BridgeConnector::getInstance();
        connect(hub, &BridgeConnector::signalCurrentSceneChannelStateApplied, this,
                [this](Token t, QString, QString c, QString s) { log << line("applied", t, c, s); });
        // The reason comes after the token as the last word, where refusedStatesChangeNothing
        // reads it back.
        connect(hub, &BridgeConnector::signalCurrentSceneChannelStateApplyFailed, this,
                [this](Token t, QString, QString c, QString s, QString r) { log << line("failed", t, c, s) + ' ' + r; });
        // This signal carries no token, so its line names only the area and 0 or 1.
        connect(hub, &BridgeConnector::signalChannelVisibilityChanged, this,
                [this](QString, QString c, bool v) { log << QStringLiteral("visible %1 %2").arg(names.value(c, c)).arg(v); });
        connect(hub, &BridgeConnector::signalCurrentSceneMediaReset, this,
                [this](Token t, QString, QString c, QString s) { log << line("reset", t, c, s); });
        connect(hub, &BridgeConnector::signalCurrentSceneMediaStarted, this,
                [this](Token t, QString, QString c, QString s) { log << line("started", t, c, s); });
        // The last word tells a stop that was asked for from one that was not; without the request
        // the line ends at the token.
        connect(hub, &BridgeConnector::signalCurrentSceneMediaStopped, this,
                [this](Token t, QString, QString c, QString s, bool r) { log << line("stopped", t, c, s) + (r ? " requested" : ""); });
        connect(hub, &BridgeConnector::signalCurrentSceneMediaFinished, this,
                [this](Token t, QString, QString c, QString s) { log << line("finished", t, c, s); });
        connect(hub, &BridgeConnector::signalCurrentSceneMediaSessionReleased, this,
                [this](Token t, QString, QString c, QString s) { log << line("released", t, c, s); });
        connect(hub, &BridgeConnector::signalCurrentSceneMediaFailed, this,
                [this](Token t, QString, QString c, QString s, QString r, int code) {
                    log << line("media-failed", t, c, s) + QStringLiteral(" %1 %2").arg(r).arg(code);
                });
    }

    // An id that names does not know is printed as it is, and an empty id as nothing. A failure
    // without area and source therefore shows three blanks in a row, as in "failed   @8.2
    // duplicate-request". The four texts go in with one arg call, so a percent sign inside an id
    // is not replaced again.
    QString line(const char *what, const Token &t, const QString &c, const QString &s) const
    {
        return QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(what), names.value(c, c), names.value(s, s), tokenText(t));
    }
    // Hands out the answers so far and empties the log, so the next comparison sees only what came
    // after this call.
    QStringList take()
    {
        const QStringList taken = log;
        log.clear();
        return taken;
    }
    // Counts by the start of the line: "applied" takes in every area, "applied vid" one of them,
    // and "failed" does not take in "media-failed".
    int count(const QString &start) const
    {
        int found = 0;
        for (const QString &entry : log)
            found += entry.startsWith(start) ? 1 : 0;
        return found;
    }

    QStringList log;
    QHash<QString, QString> names;   // ids to the test's names
};

} // namespace

class TestAutoRecordScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refusedStatesChangeNothing();
    void tokensOnlyMoveForward();
    void hiddenAndEmptyAreasAnswerAtOnce();
    void hiddenAreaFallsSilent();
    void failedCommitCancelsStartedSessions();
    void mediaRequestsNeedTheirSegment_data();
    void mediaRequestsNeedTheirSegment();
    void videoIsResetPlayedCarriedAndStopped();
    void documentPageWaitsForItsBuffer();
    void canvasRefusesUnknownAreas();
    void captionIsBurntIntoTheMergedPicture();
    void captionOverlayIgnoresBlankTextAndBadSizes();
    void captionPensFollowTheOutputSize_data();
    void captionPensFollowTheOutputSize();
    void controllerRunsASegmentThroughTheScene();

private:
    // States of one segment: picture p1, video v1, document d1 at page 1.
    QList<State> segmentStates(int documentPage = 1) const;
    void apply(const Token &token, const QList<State> &states, int bufferMs = 40);
    // The canvas and its items are looked up at each call, so a test that deletes an area is not
    // left with an old pointer to it.
    OcuviGraphics::VyoGraphicsScene *canvas() const { return SceneAreaTestAccess::currentItem(*m_area)->canvas(); }
    vyoGraphicsRectItem *item(const QString &channelId) const { return canvas()->findChannelItemById(channelId); }

    std::unique_ptr<SceneShowFixture> m_fixture;
    std::unique_ptr<CSceneShowWidget> m_area;
    std::unique_ptr<HubAnswers> m_answers;
    QString m_scene;
    QString m_picture, m_video, m_document;                  // channel ids
    QString m_p1, m_p2, m_v1, m_d1;                          // source ids
    QString m_pageFolder;
    QString m_previousScene;
};

void TestAutoRecordScene::initTestCase()
{
    // When this fails, Qt Test runs none of the test functions of the class, and so none of them
    // touches the settings store.
    QVERIFY(settingsStoreIsIsolated());
}

// A scene of three areas: a picture (two pictures to pick from), a video of
// eight seconds and a three-page document whose pages are pictures.
void TestAutoRecordScene::init()
{
    m_fixture.reset(new SceneShowFixture);
    ChannelData picture = SceneShowFixture::pictureChannel(m_fixture->picture("p1.png", Qt::red), 0);
    ChannelData second = SceneShowFixture::pictureChannel(m_fixture->picture("p2.png", Qt::green), 0);
    picture.sources << second.sources.first();
    // The video area starts as a picture area and has its source rewritten through a reference.
    // This has to be done before addScene, because the list passed there holds copies of the three
    // channels.
    ChannelData video = SceneShowFixture::pictureChannel(m_fixture->picture("unused.png", Qt::gray), 1);
    const QString clip = m_fixture->folder() + QStringLiteral("/v1.mp4");
    QVERIFY(MediaClips::writeColourVideo(clip, QStringLiteral("blue"), 8));
    SourceData &videoSource = video.sources.first();
    videoSource.type = SourceType::Video;
    videoSource.fileType = SupportedFileType::Video;
    videoSource.description = clip;
    // The three page pictures lie in the fixture's folder, which is also the content folder of the
    // document. With a page count of 3, pages 1 to 3 can be asked for and 0 and 4 are the nearest
    // wrong ones.
    ChannelData document = SceneShowFixture::pictureChannel(m_fixture->picture("Page1.png", Qt::white), 2);
    m_fixture->picture("Page2.png", Qt::yellow);
    m_fixture->picture("Page3.png", Qt::cyan);
    SourceData &pages = document.sources.first();
    pages.type = SourceType::MultiPageDocument;
    pages.fileType = SupportedFileType::Pdf;
    pages.pageCount = 3;
    pages.contentFolder = m_fixture->folder();
    pages.description = m_fixture->folder() + QStringLiteral("/Page1.png");
    m_pageFolder = m_fixture->folder();
    m_scene = m_fixture->addScene({picture, video, document});
    QVERIFY(!m_scene.isEmpty());
    // The ids are read from the local channels, not from the stored scene, so the tests rely on
    // addScene keeping them unchanged.
    m_picture = picture.channelId;
    m_video = video.channelId;
    m_document = document.channelId;
    m_p1 = picture.sources.at(0).sourceId;
    m_p2 = picture.sources.at(1).sourceId;
    m_v1 = videoSource.sourceId;
    m_d1 = pages.sourceId;
    // The manager is shared by the whole process, so the scene that was current is kept here for
    // cleanup to put back.
    m_previousScene = EpisodeInfoManager::getInstance()->getCurrentSceneId();
    EpisodeInfoManager::getInstance()->setCurrentSceneId(m_scene);

    m_area.reset(new CSceneShowWidget);
    m_area->resize(640, 360);
    m_area->switchToShowItemByID(m_scene);
    // The switch has to be over before the id is compared and before a test sends a request, or
    // the request could meet an area that is still changing scenes.
    QTRY_VERIFY_WITH_TIMEOUT(!m_area->findChild<CSceneSwitchAnimationPage *>(QStringLiteral("sceneSwitchPage"))->isRunningAnimation(), kAutoSceneWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_area->getCurrentSceneId(), m_scene, kAutoSceneWaitMs);
    // Listening starts only now, so nothing the hub reports while the scene is being switched gets
    // into a test's log.
    m_answers.reset(new HubAnswers);
    m_answers->names = {{m_picture, "pic"}, {m_video, "vid"}, {m_document, "doc"},
                        {m_p1, "p1"},       {m_p2, "p2"},     {m_v1, "v1"},      {m_d1, "d1"}};
}

void TestAutoRecordScene::cleanup()
{
    // The listener goes first, so the teardown of the area is not logged. The fixture goes last,
    // since its folder holds the media the area shows.
    m_answers.reset();
    m_area.reset();
    // The classes that follow find the scenario as it was.
    EpisodeInfoManager::getInstance()->setCurrentSceneId(m_previousScene);
    m_fixture.reset();
}

// The type of -1 is accepted for all three areas, unlike a wrong type, which is refused. Only the
// document carries a page number; the others must leave it out, as a page on a picture is refused
// as well.
QList<State> TestAutoRecordScene::segmentStates(int documentPage) const
{
    State picture{m_picture, -1, true, m_p1, std::nullopt};
    State video{m_video, -1, true, m_v1, std::nullopt};
    State document{m_document, -1, true, m_d1, documentPage};
    return {picture, video, document};
}

// Sends the request over the hub for the scene of this test. A refusal is in the log when the emit
// returns, so tests compare it at once; an accepted area may answer later and has to be waited
// for.
void TestAutoRecordScene::apply(const Token &token, const QList<State> &states, int bufferMs)
{
    emit BridgeConnector::getInstance()->signalApplyCurrentSceneChannelStates(token, m_scene, states, bufferMs);
}

void TestAutoRecordScene::refusedStatesChangeNothing()
{
    struct Row
    {
        const char *reason;
        // Gets the parts of a valid request by reference and breaks one of them, so the reason in
        // the answer can be traced to that single change.
        std::function<void(Token &, QString &, QList<State> &)> spoil;
        const char *channel;   // the failing channel's test name, "" for none
    };
    const QString otherScene = ScenarioIds::create();
    // The order of the checks shows in the rows. Removing or adding a state gives two or four
    // states for three areas and fails on the count, while copying the first state over the third
    // keeps three and gets as far as the duplicate check. Pages 0 and 4 lie just outside 1 to 3. A
    // hidden area may carry neither a source nor a page, and a page alone is reported as a source
    // too.
    const QList<Row> rows = {
        {"invalid-token", [](Token &t, QString &, QList<State> &) { t.runId.clear(); }, ""},
        {"invalid-token", [](Token &t, QString &, QList<State> &) { t.generation = 0; }, ""},
        {"invalid-token", [](Token &t, QString &, QList<State> &) { t.segmentIndex = -1; }, ""},
        {"scene-mismatch", [&](Token &, QString &s, QList<State> &) { s = otherScene; }, ""},
        {"scene-mismatch", [](Token &, QString &s, QList<State> &) { s.clear(); }, ""},
        {"channel-set-mismatch", [](Token &, QString &, QList<State> &l) { l.removeLast(); }, ""},
        {"channel-set-mismatch", [](Token &, QString &, QList<State> &l) { l << l.first(); }, ""},
        {"duplicate-channel", [](Token &, QString &, QList<State> &l) { l[2] = l[0]; }, "pic"},
        {"channel-missing", [](Token &, QString &, QList<State> &l) { l[1].channelId = "nowhere"; }, "nowhere"},
        {"channel-missing", [](Token &, QString &, QList<State> &l) { l[1].channelId.clear(); }, ""},
        {"channel-type-mismatch", [](Token &, QString &, QList<State> &l) { l[0].channelType = ChannelType::Background; }, "pic"},
        {"page-not-supported", [](Token &, QString &, QList<State> &l) { l[0].pageNum = 1; }, "pic"},
        {"page-not-supported", [](Token &, QString &, QList<State> &l) { l[0].sourceId.clear(); l[0].pageNum = 1; }, "pic"},
        {"source-missing", [](Token &, QString &, QList<State> &l) { l[1].sourceId = "gone"; }, "vid"},
        {"document-page-missing", [](Token &, QString &, QList<State> &l) { l[2].pageNum.reset(); }, "doc"},
        {"document-page-out-of-range", [](Token &, QString &, QList<State> &l) { l[2].pageNum = 0; }, "doc"},
        {"document-page-out-of-range", [](Token &, QString &, QList<State> &l) { l[2].pageNum = 4; }, "doc"},
        {"hidden-channel-has-source", [](Token &, QString &, QList<State> &l) { l[0].visible = false; }, "pic"},
        {"hidden-channel-has-source",
         [](Token &, QString &, QList<State> &l) { l[1].visible = false; l[1].sourceId.clear(); l[1].pageNum = 2; }, "vid"},
    };
    BridgeConnector *hub = BridgeConnector::getInstance();
    for (const Row &row : rows) {
        // The spoilt requests carry generation 5 and the valid one after the loop only 1. Had one
        // of them been remembered as the latest, that last request would be stale.
        Token token{"run", 5, 0};
        QString sceneId = m_scene;
        QList<State> states = segmentStates();
        row.spoil(token, sceneId, states);
        emit hub->signalApplyCurrentSceneChannelStates(token, sceneId, states, 40);
        const QStringList answers = m_answers->take();
        // Exactly one answer: a refused request reports no area as applied and sends no change of
        // visibility, not even for the areas listed before the wrong one.
        QCOMPARE(answers.size(), 1);
        // Splitting at each blank keeps empty parts, so a failure that names no area has an empty
        // text at index 1, which matches the "" of its row.
        const QStringList parts = answers.first().split(' ');
        QCOMPARE(parts.first(), QStringLiteral("failed"));
        QCOMPARE(parts.last(), QString::fromLatin1(row.reason));
        QCOMPARE(parts.at(1), QString::fromLatin1(row.channel));
    }
    // Nothing was taken: the first valid request is still the first one.
    QVERIFY(ChannelItemTestAccess::isItemVisible(*item(m_picture)));
    apply({"run", 1, 0}, segmentStates());
    QTRY_COMPARE_WITH_TIMEOUT(m_answers->count("applied"), 3, kAutoSceneWaitMs);
    QCOMPARE(m_answers->count("failed"), 0);
}

void TestAutoRecordScene::tokensOnlyMoveForward()
{
    apply({"run", 8, 2}, segmentStates());
    QTRY_COMPARE_WITH_TIMEOUT(m_answers->count("applied"), 3, kAutoSceneWaitMs);
    // Each of the three areas reports its visibility once, although none of them was hidden
    // before.
    QCOMPARE(m_answers->count("visible"), 3);
    m_answers->take();

    // The very same token again is told apart from an older one: it is a duplicate, not stale, and
    // the answer names no area.
    apply({"run", 8, 2}, segmentStates());
    QCOMPARE(m_answers->take(), QStringList{"failed   @8.2 duplicate-request"});
    // The generation weighs more than the segment: 7.9 is older than 8.2 although its segment
    // number is higher.
    apply({"run", 7, 9}, segmentStates());
    QCOMPARE(m_answers->take(), QStringList{"failed   @7.9 stale-token"});
    // Another run id with an older generation is stale too: only the order counts.
    apply({"other", 8, 1}, segmentStates());
    QCOMPARE(m_answers->take(), QStringList{"failed   @8.1 stale-token"});

    // The refusals did not move the latest token, so the next segment, 8.3 after 8.2, is taken.
    // The document also turns to page 2 here.
    apply({"run", 8, 3}, segmentStates(2));
    QTRY_COMPARE_WITH_TIMEOUT(m_answers->count("applied"), 3, kAutoSceneWaitMs);
    QVERIFY(m_answers->log.contains("applied doc d1 @8.3"));
    QCOMPARE(m_answers->count("failed"), 0);
}

void TestAutoRecordScene::hiddenAndEmptyAreasAnswerAtOnce()
{
    QList<State> states = segmentStates();
    // Hidden, therefore without a source; the video area in the next state stays visible and only
    // loses its source.
    states[0] = State{m_picture, -1, false, QString(), std::nullopt};
    states[1] = State{m_video, -1, true, QString(), std::nullopt};
    MessageCapture capture;
    apply({"run", 1, 0}, states);
    // Compared without a wait, as both areas answer before the emit returns. Only the first four
    // lines are looked at, because the document waits for its page buffer and answers in its own
    // time.
    const QStringList first = m_answers->log.mid(0, 4);
    QCOMPARE(first, (QStringList{"applied pic  @1.0", "visible pic 0", "applied vid  @1.0", "visible vid 1"}));
    ChannelData channel;
    // The change has to reach the model as well as the canvas item, so both are asked.
    QVERIFY(EpisodeInfoManager::getInstance()->getChannelData(m_scene, m_picture, channel));
    QVERIFY(!channel.visible);
    QVERIFY(!ChannelItemTestAccess::isItemVisible(*item(m_picture)));
    // The emptied video area holds no source, in the model and on the canvas.
    QVERIFY(EpisodeInfoManager::getInstance()->getChannelData(m_scene, m_video, channel));
    QVERIFY(channel.sourceSel.isEmpty());
    QVERIFY(!item(m_video)->currentSource());
    // Two areas came without a source, but only one of them is reported as emptied.
    QCOMPARE(capture.count("channel-empty-applied"), 1);
}

// A video the presenter left playing is not heard in a segment that hides
// its area.
void TestAutoRecordScene::hiddenAreaFallsSilent()
{
    // The video is started directly on the item, outside any segment. The wait makes sure it
    // really plays, since the check for silence at the end would otherwise prove nothing.
    item(m_video)->mediaFace().resume();
    QTRY_VERIFY_WITH_TIMEOUT(item(m_video)->mediaFace().isPlaying(), kAutoSceneWaitMs);
    QList<State> states = segmentStates();
    states[1] = State{m_video, -1, false, QString(), std::nullopt};
    apply({"run", 9, 0}, states);
    // Once the area has answered, the video must already be silent; the checks that follow do not
    // wait for it.
    QTRY_VERIFY_WITH_TIMEOUT(m_answers->log.contains("applied vid  @9.0"), kAutoSceneWaitMs);
    QVERIFY(!ChannelItemTestAccess::isItemVisible(*item(m_video)));
    QVERIFY(!item(m_video)->mediaFace().isPlaying());
}

// An area removed from the canvas while the segment is committed: the areas
// before it stay applied, the session the video began is cancelled, and the
// failure names the area that could not be applied.
void TestAutoRecordScene::failedCommitCancelsStartedSessions()
{
    QList<State> states = segmentStates();
    // The video has to come first, so that it is applied and has its session before the picture
    // fails.
    states.swapItemsAt(0, 1);   // video, picture, document
    const QString picture = m_picture;
    // The visibility of the video is reported after the video is applied and before the picture is
    // handled. Deleting the picture's item at that moment makes it vanish after the request passed
    // its checks, in the middle of the commit.
    QMetaObject::Connection removal =
        connect(BridgeConnector::getInstance(), &BridgeConnector::signalChannelVisibilityChanged, this,
                [this, picture](QString, QString channelId, bool) {
                    if (channelId == m_video)
                        canvas()->deleteChannelItemById(picture);
                });
    MessageCapture capture;
    apply({"run", 1, 0}, states);
    // The lambda uses this test's area, so it must not stay connected for the requests of later
    // tests.
    disconnect(removal);
    // The session is released before the failure is reported. The document, which comes after the
    // picture, gives no answer at all, because the commit ends at the first area that cannot be
    // applied.
    QCOMPARE(m_answers->take().join(" | "), QStringLiteral("applied vid v1 @1.0 | visible vid 1 | released vid v1 @1.0 | failed pic p1 @1.0 canvas-commit-failed"));
    QCOMPARE(capture.count("channel-states-commit-failed"), 1);
    // Two sessions had been started and both go through the cleanup, but only one of them had
    // something to release, which is the single "released" line in the answers.
    QCOMPARE(capture.count("startedSessionCount 2"), 1);
    QCOMPARE(capture.count("channel-state-session-cleanup"), 2);
    QCOMPARE(capture.count("released true"), 1);
    ChannelData channel;
    // The commit is not rolled back: the model still has the video's source selected.
    QVERIFY(EpisodeInfoManager::getInstance()->getChannelData(m_scene, m_video, channel));
    QCOMPARE(channel.sourceSel, m_v1);
}

void TestAutoRecordScene::mediaRequestsNeedTheirSegment_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("applyFirst");
    QTest::addColumn<QString>("runId");
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("segment");
    QTest::addColumn<bool>("otherScene");
    QTest::addColumn<QString>("reason");

    // Without an applied segment there is no token to compare with, so even a well-formed request
    // is refused.
    QTest::newRow("cancel before any token") << "cancel" << false << "run" << 4 << 1 << false << "latest-token-missing";
    QTest::newRow("stop before any token") << "stop" << false << "run" << 4 << 1 << false << "latest-token-missing";
    // The applied segment is run "run", generation 4, segment 1. Play and reset have to name
    // exactly that segment and this scene; here the segment is 0 and so one too old.
    QTest::newRow("play of the previous segment") << "play" << true << "run" << 4 << 0 << false << "play-identity-mismatch";
    QTest::newRow("reset of another scene") << "reset" << true << "run" << 4 << 1 << true << "reset-identity-mismatch";
    // Stop and cancel are judged more loosely than play: an earlier segment of the same run may be
    // named, a later one may not. Another run id, another generation or a negative segment falls
    // outside the run altogether.
    QTest::newRow("stop of the next segment") << "stop" << true << "run" << 4 << 2 << false << "future-segment";
    QTest::newRow("cancel of the next segment") << "cancel" << true << "run" << 4 << 2 << false << "future-segment";
    QTest::newRow("stop of another run") << "stop" << true << "walk" << 4 << 1 << false << "run-scope-mismatch";
    QTest::newRow("stop of another generation") << "stop" << true << "run" << 5 << 1 << false << "run-scope-mismatch";
    QTest::newRow("cancel with a negative segment") << "cancel" << true << "run" << 4 << -1 << false << "run-scope-mismatch";
    // In scope: handed to the item, which holds no session of that segment.
    QTest::newRow("stop of the previous segment") << "stop" << true << "run" << 4 << 0 << false << "stop-identity-mismatch";
    QTest::newRow("cancel of the previous segment") << "cancel" << true << "run" << 4 << 0 << false << "cancel-identity-mismatch";
}

void TestAutoRecordScene::mediaRequestsNeedTheirSegment()
{
    QFETCH(QString, request);
    QFETCH(bool, applyFirst);
    QFETCH(QString, runId);
    QFETCH(int, generation);
    QFETCH(int, segment);
    QFETCH(bool, otherScene);
    QFETCH(QString, reason);
    // The rows that skip this meet a scene area which has seen no token, since init builds a new
    // one before each row.
    if (applyFirst) {
        apply({"run", 4, 1}, segmentStates());
        QTRY_COMPARE_WITH_TIMEOUT(m_answers->count("applied"), 3, kAutoSceneWaitMs);
        m_answers->take();
    }
    BridgeConnector *hub = BridgeConnector::getInstance();
    const Token token{runId, generation, segment};
    const QString sceneId = otherScene ? ScenarioIds::create() : m_scene;
    // Created after the first segment was applied, so that only messages about the request under
    // test are counted.
    MessageCapture capture;
    if (request == "reset")
        emit hub->signalResetCurrentSceneMedia(token, sceneId, m_video, m_v1);
    else if (request == "play")
        emit hub->signalPlayCurrentSceneMedia(token, sceneId, m_video, m_v1);
    else if (request == "stop")
        emit hub->signalStopCurrentSceneMedia(token, sceneId, m_video, m_v1);
    else
        emit hub->signalCancelCurrentSceneMediaSession(token, sceneId, m_video, m_v1);
    // The refusal is there when the emit returns and names the token of the request, not the
    // latest one. Each of the reasons comes with the code -1.
    QCOMPARE(m_answers->take(), QStringList{QStringLiteral("media-failed vid v1 %1 %2 -1").arg(tokenText(token), reason)});
    QCOMPARE(capture.count("media-request-rejected"), 1);
}

// Two segments on the video area: the first loads, resets and plays the
// video; the second carries it on while it plays, and its stop ends it once.
void TestAutoRecordScene::videoIsResetPlayedCarriedAndStopped()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    const Token first{"run", 3, 0};
    // The capture lasts for the whole test, so its counts add up over both segments, while the
    // answers are taken off the log between the steps.
    MessageCapture capture;
    apply(first, segmentStates());
    QTRY_VERIFY_WITH_TIMEOUT(m_answers->log.contains("applied vid v1 @3.0"), kAutoSceneWaitMs);
    // Applying the segment may load the video once or find it loaded; a second load would be wrong
    // in both cases.
    QVERIFY(capture.count("media-prepare-load") <= 1);

    emit hub->signalResetCurrentSceneMedia(first, m_scene, m_video, m_v1);
    QTRY_VERIFY_WITH_TIMEOUT(m_answers->log.contains("reset vid v1 @3.0"), kAutoSceneWaitMs);
    // The first reset loads the video again, exactly once, before it answers.
    QVERIFY(capture.count("media-reset-load") == 1);
    // Idle and loaded now: a second reset is answered at once.
    emit hub->signalResetCurrentSceneMedia(first, m_scene, m_video, m_v1);
    // Checked without a wait: the second answer is there when the emit returns, and the load count
    // stays at 1.
    QCOMPARE(m_answers->count("reset vid v1 @3.0"), 2);
    QCOMPARE(capture.count("media-reset-load"), 1);
    m_answers->take();

    emit hub->signalPlayCurrentSceneMedia(first, m_scene, m_video, m_v1);
    QTRY_COMPARE_WITH_TIMEOUT(m_answers->count("started vid v1 @3.0"), 1, kAutoSceneWaitMs);
    // Asking again while the video plays is noted as a duplicate and does not disturb the
    // playback.
    emit hub->signalPlayCurrentSceneMedia(first, m_scene, m_video, m_v1);
    QCOMPARE(capture.count("duplicate-play"), 1);
    QVERIFY(item(m_video)->mediaFace().isPlaying());

    const Token second{"run", 3, 1};
    m_answers->take();
    // The new segment names the same video, so the area keeps it running instead of loading it
    // again. Only the document changes, to page 2.
    apply(second, segmentStates(2));
    QTRY_VERIFY_WITH_TIMEOUT(m_answers->log.contains("applied vid v1 @3.1"), kAutoSceneWaitMs);
    QCOMPARE(capture.count("continuation true"), 1);
    QVERIFY(item(m_video)->mediaFace().isPlaying());

    // The media still belongs to the segment that played it: the stop names that one.
    m_answers->take();
    emit hub->signalStopCurrentSceneMedia(first, m_scene, m_video, m_v1);
    QTRY_COMPARE_WITH_TIMEOUT(m_answers->count("stopped vid v1 @3.0 requested"), 1, kAutoSceneWaitMs);
    // Leaves time for a second answer to turn up, so the count of 1 below means that the stop was
    // reported only once.
    QTest::qWait(200);
    QCOMPARE(m_answers->count("stopped"), 1);
    // A repeated stop gets no answer on the hub, neither a second "stopped" nor a failure; only
    // the message log shows it as a duplicate.
    emit hub->signalStopCurrentSceneMedia(first, m_scene, m_video, m_v1);
    QCOMPARE(m_answers->count("stopped"), 1);
    QCOMPARE(capture.count("duplicate-stop"), 1);
    QCOMPARE(m_answers->count("media-failed"), 0);
    QVERIFY(!item(m_video)->mediaFace().isPlaying());
}

void TestAutoRecordScene::documentPageWaitsForItsBuffer()
{
    // The clock starts before the request is sent, so the time measured covers the whole buffer of
    // 120 ms. Only a lower limit is checked, so a slow machine cannot make the test fail.
    MessageCapture capture;
    QElapsedTimer clock;
    clock.start();
    apply({"run", 2, 0}, segmentStates(3), 120);
    QTRY_VERIFY_WITH_TIMEOUT(m_answers->log.contains("applied doc d1 @2.0"), kAutoSceneWaitMs);
    QVERIFY(clock.elapsed() >= 120);
    const QStringList done = capture.startingWith("CurrentSceneAutoRecordTrace event document-page-buffer-complete");
    QCOMPARE(done.size(), 1);
    // The trace line is a row of names and values parted by blanks, so a value is the field after
    // its name. A missing name gives -1, which the check stops before the next field is read.
    const QStringList fields = done.first().split(' ');
    const int at = fields.indexOf("elapsedMs");
    QVERIFY(at > 0);
    QVERIFY(fields.at(at + 1).toLongLong() >= 120);
    // The trace counts pages from 0 and the request from 1, so page 3 appears as index 2. The
    // model keeps 3, as the last check shows.
    QVERIFY(fields.contains("pageIndex") && fields.at(fields.indexOf("pageIndex") + 1) == "2");
    QVERIFY(item(m_document)->isCurrentSource(m_pageFolder + "/Page3.png"));
    int sceneIndex = -1, channelIndex = -1;
    QVERIFY(EpisodeInfoManager::getInstance()->verifyBaseData(m_scene, sceneIndex, m_document, channelIndex));
    SourceData source;
    QVERIFY(EpisodeInfoManager::getInstance()->getSourceData(m_scene, m_document, m_d1, source));
    QCOMPARE(source.currentPage, 3);
}

namespace {

// White pixels in the lower half of a composed picture, where captions sit.
int captionPixels(const QImage &picture)
{
    // A pixel counts only when all three colours are above 240, which leaves out the grey
    // background and the darker rims of the letters. A null picture has no rows and gives 0, so a
    // caller that waits for 0 has to make sure there is a picture.
    int white = 0;
    for (int y = picture.height() / 2; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            white += c.red() > 240 && c.green() > 240 && c.blue() > 240 ? 1 : 0;
        }
    return white;
}

// The share of the caption's opaque white fill that shows bright in the
// virtual camera's frame of the same size; -1 while no frame is read.
double cameraCaptionShare(video_queue *&reader, const QImage &caption)
{
    const int width = caption.width();
    const int height = caption.height();
    // The queue is opened at the first call that finds it and then kept in the caller's pointer
    // for the following calls; the caller closes it.
    if (!reader)
        reader = openVirtualCamQueue();
    // The queue may not be there yet, may not be ready or may still have another picture size. All
    // of these give -1, so a caller that polls simply tries again.
    int queued[2] = {0, 0};
    if (!reader || virtualCamQueueCheckReady(reader) != VirtualCamQueueLayout::Ready
        || !virtualCamQueueGetFormat(reader, &queued[0], &queued[1], nullptr) || queued[0] != width
        || queued[1] != height)
        return -1;
    const VirtualCamFrameConverter converter(0, width, height, width, height);
    // One byte of brightness per pixel comes first, followed by half as many bytes of colour: for
    // 1280x720 that is 921600 and 460800, together 1382400. The loop below reads only the first
    // part, at y * width + x.
    QByteArray frame(width * height * 3 / 2, '\0');
    if (!virtualCamQueueRead(reader, converter, reinterpret_cast<unsigned char *>(frame.data()), nullptr))
        return -1;
    int fill = 0;
    int bright = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Comparing whole colours includes the alpha, so only opaque, pure white pixels of the
            // caption are looked up in the frame and its soft edges are left out.
            if (caption.pixelColor(x, y) != QColor(Qt::white))
                continue;
            ++fill;
            // Without the cast a bright byte could be read as a negative number, as char may be
            // signed, and would never exceed 200.
            bright += static_cast<unsigned char>(frame.at(y * width + x)) > 200 ? 1 : 0;
        }
    // A caption without any white fill gives -1 as well, which also avoids a division by zero.
    return fill > 0 ? double(bright) / fill : -1;
}

} // namespace

// A segment with every area hidden leaves the grey background; a caption
// shown through the scene area is merged on top of it, in white, in the
// preview and the virtual camera's frame, and is gone from both once cleared.
void TestAutoRecordScene::captionIsBurntIntoTheMergedPicture()
{
    // A process of its own: the virtual camera's queue is made once a
    // process, under the name of the fixture of that time.
    if (!TestSuite::inChild()) {
        // The parent process only takes over the result of the child; everything below runs in the
        // child alone.
        QVERIFY_CHILD(TestSuite::runInChild("TestAutoRecordScene", "captionIsBurntIntoTheMergedPicture"));
        return;
    }
    // Every area is hidden because page 1 of the document is white and would be counted as caption
    // pixels.
    QList<State> hidden;
    for (const QString &channel : {m_picture, m_video, m_document})
        hidden << State{channel, -1, false, QString(), std::nullopt};
    apply({"run", 1, 0}, hidden);
    QTRY_COMPARE_WITH_TIMEOUT(m_answers->count("applied"), 3, kAutoSceneWaitMs);
    QImage merged;
    QObject receiver;   // gone, with its queued pictures, before merged is
    connect(canvas(), &OcuviGraphics::VyoGraphicsScene::sig_toShowMergeImage, &receiver,
            [&merged](QImage picture) { merged = picture; });
    // A picture without any white has to arrive first, so the white pixels found later can only
    // come from the caption.
    QTRY_VERIFY_WITH_TIMEOUT(!merged.isNull() && captionPixels(merged) == 0, kAutoSceneWaitMs);

    m_area->showCurrentSceneSubtitle(QStringLiteral("  Caption on the picture\t"));
    vyoGraphicsSubtitleItem *overlay = canvas()->subtitleItem();
    QVERIFY(overlay);
    QCOMPARE(vyoGraphicsSubtitleItemTestAccess::subtitleText(*overlay), QStringLiteral("Caption on the picture"));
    QCOMPARE(overlay->zValue(), 1000.0);
    QTRY_VERIFY_WITH_TIMEOUT(captionPixels(merged) > 200, kAutoSceneWaitMs);
    // The virtual camera's frame carries it too; the grey background is dark.
    const QImage caption = overlay->subtitlePicture();
    // Starts as null; cameraCaptionShare opens the queue when it can, and the last line of the
    // test closes it.
    video_queue *reader = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(cameraCaptionShare(reader, caption) > 0.9, kAutoSceneWaitMs);
    // Blanks around the same text render nothing new.
    const qint64 rendered = overlay->subtitlePicture().cacheKey();
    // The cache key of a QImage changes when its pixels are written or replaced, so an equal key
    // shows that the caption was not rendered again.
    m_area->showCurrentSceneSubtitle(QStringLiteral("Caption on the picture  "));
    QCOMPARE(overlay->subtitlePicture().cacheKey(), rendered);
    // A new output size renders the caption again at that size.
    canvas()->updateFpsAndResolution(1920, 1080, 30);
    QCOMPARE(overlay->subtitlePicture().size(), QSize(1920, 1080));
    // The overlay has its new size at once, but the merged picture follows only with a later frame
    // and is waited for. At the larger size more white pixels are expected.
    QTRY_VERIFY_WITH_TIMEOUT(merged.width() == 1920 && captionPixels(merged) > 400, kAutoSceneWaitMs);

    m_area->clearCurrentSceneSubtitle();
    QVERIFY(!overlay->hasSubtitle());
    QTRY_COMPARE_WITH_TIMEOUT(captionPixels(merged), 0, kAutoSceneWaitMs);
    // Goes back to the size at which the caption picture was taken. cameraCaptionShare compares
    // pixel by pixel and gives -1 for a frame of any other size.
    canvas()->updateFpsAndResolution(1280, 720, 30);
    const auto cameraLostCaption = [&] {
        // A share of -1 means that no frame was read and must not pass for a caption that is gone,
        // hence the lower limit of 0.
        const double share = cameraCaptionShare(reader, caption);
        return share >= 0 && share < 0.1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(cameraLostCaption(), kAutoSceneWaitMs);
    closeVirtualCamQueue(reader);
}

// Blank text and clearing nothing render nothing; sizes of 0 or below keep
// the size; a portrait size renders the caption again, fully transparent
// outside the caption and opaque white inside it.
void TestAutoRecordScene::captionOverlayIgnoresBlankTextAndBadSizes()
{
    vyoGraphicsSubtitleItem overlay;
    // Blank text counts as no text: the overlay still has no picture at all, not an empty one.
    overlay.setSubtitleText(QStringLiteral(" \t\n "));
    overlay.clearSubtitle();
    QVERIFY(overlay.subtitlePicture().isNull());
    QVERIFY(!overlay.hasSubtitle());
    // One bad side is enough to refuse the pair, so the good 720 or 1280 beside it is not taken
    // over either.
    overlay.setOutputSize(0, 720);
    overlay.setOutputSize(1280, -1);
    QCOMPARE(overlay.getOutputRect(), QRect(0, 0, 1280, 720));
    overlay.setSubtitleText(QStringLiteral("Portrait caption"));
    // The text is not set again; the new size alone has to bring about the new rendering.
    overlay.setOutputSize(720, 1280);
    const QImage picture = overlay.subtitlePicture();
    QCOMPARE(picture.size(), QSize(720, 1280));
    QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
    // captionPixels looks at colours and not at alpha, so the picture is turned into an opaque
    // format before the count.
    QVERIFY(captionPixels(picture.convertToFormat(QImage::Format_RGB32)) > 100);
    overlay.clearSubtitle();
    QVERIFY(!overlay.hasSubtitle());
    // Unlike an overlay that never had a text, a cleared one keeps a picture of the output size,
    // with no white left in it.
    QCOMPARE(overlay.subtitlePicture().size(), QSize(720, 1280));
    QCOMPARE(captionPixels(overlay.subtitlePicture().convertToFormat(QImage::Format_RGB32)), 0);
}

namespace {

// Bounds of the pixels at least half covered: ink (shadow, outline, fill;
// the shadow's alpha is 105) and the white fill over the dark outline.
struct CaptionBounds
{
    QRect ink;
    QRect fill;
};

CaptionBounds captionBounds(const QImage &picture)
{
    // Both rectangles start empty and grow by one pixel at a time, so a picture without a caption
    // leaves them empty and the caller can test for that.
    CaptionBounds bounds;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // 52 is half of the shadow's alpha of 105, rounded down. A pixel that is nothing but
            // shadow is therefore ink, yet it stays below the 160 asked of the fill, and the dark
            // outline fails the fill's test on red.
            if (c.alpha() > 52)
                bounds.ink |= QRect(x, y, 1, 1);
            if (c.alpha() > 160 && c.red() >= 128)
                bounds.fill |= QRect(x, y, 1, 1);
        }
    return bounds;
}

} // namespace

void TestAutoRecordScene::captionPensFollowTheOutputSize_data()
{
    QTest::addColumn<QSize>("output");
    QTest::addColumn<QString>("text");
    // A line too wide for the picture is scaled down to fit: its strokes
    // are thinner than the pens' reach, so only its place is checked.
    QTest::addColumn<bool>("ordinaryLine");
    const QString line = QStringLiteral("Light on the water");
    // 26 characters repeated 30 times make a line of 780, far too wide for either picture at the
    // ordinary size.
    const QString longLine = QStringLiteral("a long narration sentence ").repeated(30);
    QTest::newRow("1280x720") << QSize(1280, 720) << line << true;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << line << true;
    QTest::newRow("portrait 720x1280") << QSize(720, 1280) << line << true;
    // The blanks also end the escapes, as a hex escape takes in every hex digit that follows it.
    // The row has to pass the same measurements as the plain line.
    QTest::newRow("control characters") << QSize(1280, 720) << QStringLiteral("Light\x01 on\x07 the\x1b water")
                                        << true;
    QTest::newRow("very long") << QSize(1280, 720) << longLine << false;
    QTest::newRow("very long, portrait") << QSize(720, 1280) << longLine << false;
}

// Around the white fill the shadow's pen reaches out max(3, 5s)/2 on the
// sides and, moved down by max(1, 2s), that much more below; above, the
// outline's max(1.5, 3s)/2 or what the shadow keeps there. All inside the
// picture, whatever the text.
void TestAutoRecordScene::captionPensFollowTheOutputSize()
{
    QFETCH(QSize, output);
    QFETCH(QString, text);
    QFETCH(bool, ordinaryLine);
    vyoGraphicsSubtitleItem overlay;
    overlay.setOutputSize(output.width(), output.height());
    overlay.setSubtitleText(text);
    const QImage picture = overlay.subtitlePicture();
    QCOMPARE(picture.size(), output);
    QCOMPARE(picture.format(), QImage::Format_RGBA8888);
    const CaptionBounds bounds = captionBounds(picture);
    QVERIFY(!bounds.ink.isEmpty());
    // Leaves a border of one pixel on each side, so x runs from 1 to 1278 for a width of 1280. Ink
    // that reaches the border might have been cut off at the edge.
    QVERIFY(QRect(QPoint(1, 1), output - QSize(2, 2)).contains(bounds.ink));
    QVERIFY(bounds.ink.top() > output.height() / 2);
    // The engine gets the band of rows the ink covers; outside it nothing.
    const QRect band = overlay.captionRect();
    // The band has the full width, so only the rows decide what belongs to it, and its picture
    // must equal the same rows cut from the whole one.
    QCOMPARE(band.width(), output.width());
    QCOMPARE(overlay.captionPicture(), picture.copy(band));
    int inkOutside = 0;
    // The test on the band stands in the inner condition, so rows inside it are skipped as a
    // whole. In the other rows even the faintest pixel counts, while captionBounds starts only
    // above 52.
    for (int y = 0; y < output.height(); ++y)
        for (int x = 0; !band.contains(0, y) && x < output.width(); ++x)
            inkOutside += picture.pixelColor(x, y).alpha() > 0 ? 1 : 0;
    QCOMPARE(inkOutside, 0);
    // Even the very long line must stay a narrow strip, under 180 rows of 720.
    QVERIFY(band.height() < output.height() / 4);
    if (!ordinaryLine)
        return;

    // With a scale of 1 the shadow reaches 2.5, the drop is 2 and the outline reaches 1.5. That
    // gives 2.5 at the sides, 4.5 below and 1.5 above, where the shadow keeps only 0.5. With 0.5
    // the lower limits apply to shadow and drop: 1.5 at the sides, 2.5 below and 0.75 above.
    const double s = CurrentSceneSubtitleLayout(output).subtitleScale();
    const double shadowReach = std::max(3.0, 5 * s) / 2;
    const double drop = std::max(1.0, 2 * s);
    const double outlineReach = std::max(1.5, 3 * s) / 2;
    // The bounds are whole pixels while the expected widths are fractions, so a difference of up
    // to one pixel is allowed.
    const auto near = [](double measured, double expected) { return std::abs(measured - expected) <= 1.0; };
    const int left = bounds.fill.left() - bounds.ink.left();
    const int right = bounds.ink.right() - bounds.fill.right();
    const int top = bounds.fill.top() - bounds.ink.top();
    const int below = bounds.ink.bottom() - bounds.fill.bottom();
    QVERIFY2(near(left, shadowReach) && near(right, shadowReach),
             qPrintable(QStringLiteral("sides %1 %2, scale %3").arg(left).arg(right).arg(s)));
    QVERIFY2(near(below, shadowReach + drop), qPrintable(QStringLiteral("below %1, scale %2").arg(below).arg(s)));
    QVERIFY2(near(top, std::max(outlineReach, shadowReach - drop)),
             qPrintable(QStringLiteral("top %1, scale %2").arg(top).arg(s)));
}

void TestAutoRecordScene::canvasRefusesUnknownAreas()
{
    const Token token{"run", 1, 0};
    // These calls go straight to the canvas, past the checks a request meets on its way over the
    // hub. An unknown area must give false and leave the log empty.
    QVERIFY(!canvas()->playCurrentSceneMedia(token, "nowhere", m_v1));
    QVERIFY(!canvas()->applyEmptyCurrentSceneChannelState(token, "nowhere"));
    QVERIFY(!canvas()->confirmChannelStateSource("nowhere"));
    QVERIFY(m_answers->log.isEmpty());
    // An existing item takes an empty state even with a token it would refuse elsewhere.
    QVERIFY(canvas()->applyEmptyCurrentSceneChannelState(Token{}, m_picture));
    // A default token prints as "@0.-1": generation 0 and segment -1, both of which make a request
    // over the hub fail as an invalid token.
    QCOMPARE(m_answers->take(), QStringList{"applied pic  @0.-1"});
}

// The run controller sends the requests and hears the answers through the
// hub, wired as the studio page wires them; one segment of one second runs
// from its channel states to its completion.
void TestAutoRecordScene::controllerRunsASegmentThroughTheScene()
{
    using Controller = CurrentSceneAutoRecordController;
    BridgeConnector *hub = BridgeConnector::getInstance();
    Controller controller;
    // The controller's requests are passed on as hub signals, and the hub's answers go to the
    // controller's slots. The listener made in init hears the same answers, which is how the order
    // can be checked at the end.
    connect(&controller, &Controller::requestApplyChannelStates, hub, &BridgeConnector::signalApplyCurrentSceneChannelStates);
    connect(&controller, &Controller::requestResetMedia, hub, &BridgeConnector::signalResetCurrentSceneMedia);
    connect(&controller, &Controller::requestPlayMedia, hub, &BridgeConnector::signalPlayCurrentSceneMedia);
    connect(&controller, &Controller::requestStopMedia, hub, &BridgeConnector::signalStopCurrentSceneMedia);
    connect(&controller, &Controller::requestCancelMediaSession, hub, &BridgeConnector::signalCancelCurrentSceneMediaSession);
    connect(hub, &BridgeConnector::signalCurrentSceneChannelStateApplied, &controller, &Controller::onChannelStateApplied);
    connect(hub, &BridgeConnector::signalCurrentSceneChannelStateApplyFailed, &controller, &Controller::onChannelStateApplyFailed);
    connect(hub, &BridgeConnector::signalCurrentSceneMediaReset, &controller, &Controller::onMediaReset);
    connect(hub, &BridgeConnector::signalCurrentSceneMediaStarted, &controller, &Controller::onMediaStarted);
    connect(hub, &BridgeConnector::signalCurrentSceneMediaStopped, &controller, &Controller::onMediaStopped);
    connect(hub, &BridgeConnector::signalCurrentSceneMediaFinished, &controller, &Controller::onMediaFinished);
    connect(hub, &BridgeConnector::signalCurrentSceneMediaFailed, &controller, &Controller::onMediaFailed);
    connect(hub, &BridgeConnector::signalCurrentSceneMediaSessionReleased, &controller, &Controller::onMediaSessionReleased);
    // The recording road answers at once.
    connect(&controller, &Controller::requestCountdown, &controller, &Controller::onCountdownCompleted, Qt::QueuedConnection);
    // Queued, so the answer reaches the controller only after it has returned from sending the
    // request, not in the middle of that call.
    connect(&controller, &Controller::requestStartRecording, &controller, &Controller::onRecordingStarted, Qt::QueuedConnection);
    // The slot takes a second argument besides the token; the lambda always passes true.
    connect(&controller, &Controller::requestFinishRecording, &controller,
            [&controller](const Token &token) { controller.onRecordingFinished(token, true); }, Qt::QueuedConnection);
    // Failures before and after the recording began end up in one text. The wait below ends on
    // either outcome, so a failed run does not use up the whole time limit.
    bool completed = false;
    QString failure;
    connect(&controller, &Controller::completed, this, [&completed] { completed = true; });
    connect(&controller, &Controller::beforeRecordingFailed, this, [&failure](const QString &code) { failure = code; });
    connect(&controller, &Controller::afterRecordingFailed, this, [&failure](const QString &code) { failure = code; });

    // The scene id has to be filled in at three levels: the script, its storyboard and the
    // snapshot inside it.
    CurrentSceneStoryboardScript script;
    script.sceneId = m_scene;
    script.scriptVersion = QStringLiteral("v1");
    script.storyboard.sceneId = m_scene;
    script.storyboard.sceneSnapshot.sceneId = m_scene;
    // Builds a channel with a single source to choose from. The picture and the document get a
    // duration of 0, and the video 8000 ms, the length of the clip made in init.
    const auto channel = [](const QString &channelId, const QString &sourceId, int type, qint64 durationMs) {
        CurrentSceneStoryboardChannel entry;
        entry.channelId = channelId;
        CurrentSceneSourceOption option;
        option.sourceId = sourceId;
        option.sourceType = type;
        option.durationMs = durationMs;
        entry.sources = {option};
        return entry;
    };
    script.storyboard.sceneSnapshot.channels = {channel(m_picture, m_p1, SourceType::Picture, 0),
                                                channel(m_video, m_v1, SourceType::Video, 8000),
                                                channel(m_document, m_d1, SourceType::MultiPageDocument, 0)};
    // One second is much shorter than the clip of eight, so the video is still playing when the
    // segment ends and has to be stopped on request. The planned duration of the script is that of
    // its only segment.
    CurrentSceneRuntimeSegment segment;
    segment.segmentId = QStringLiteral("seg0");
    segment.index = 0;
    segment.durationMs = 1000;
    segment.channelStates = segmentStates();
    script.runtimeScript.segments = {segment};
    script.runtimeScript.plannedContentDurationMs = 1000;

    QVERIFY(controller.start(script, QStringLiteral("run"), 40));
    QTRY_VERIFY_WITH_TIMEOUT(completed || !failure.isEmpty(), kAutoSceneWaitMs);
    // Comparing the text, rather than testing a flag, prints the failure code when the run goes
    // wrong.
    QCOMPARE(failure, QString());
    // The controller chooses the generation itself, so the expected lines are built from its token
    // instead of fixed numbers.
    const Token token = controller.currentToken();
    // Keeps only the lines about the video's course. The picture, the document and the visibility
    // reports are left out, as their place between these lines is not what is tested.
    const QStringList order = m_answers->log.filter(QRegularExpression("^(applied vid|reset|started|stopped)"));
    QCOMPARE(order, (QStringList{QStringLiteral("applied vid v1 %1").arg(tokenText(token)),
                                 QStringLiteral("reset vid v1 %1").arg(tokenText(token)),
                                 QStringLiteral("started vid v1 %1").arg(tokenText(token)),
                                 QStringLiteral("stopped vid v1 %1 requested").arg(tokenText(token))}));
    QCOMPARE(m_answers->count("failed"), 0);
}

OCUVI_TEST_CLASS(TestAutoRecordScene)

#include "tst_autorecordscene.moc"
