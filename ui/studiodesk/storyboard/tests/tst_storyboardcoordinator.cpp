/*
 * Exercises the storyboard coordinator against a temporary home: its identity key, the TTS
 * gateway, the worker thread's end, the scene snapshot, thumbnails, duration probes and draft
 * saving. Much of this is not visible from outside, so the tests read trace lines through
 * MessageCapture and a few private values through StoryboardCoordinatorTestAccess. Input arrives
 * as calls or as signals emitted on the shared BridgeConnector. Settings, engine, model and home
 * are shared by the tests, so a test that changes them puts back what later ones depend on.
 * cleanup() waits for the worker threads before the next test starts.
 */
#include "studiodesk/storyboard/CurrentSceneStoryboardCoordinator.h"
#include "studiodesk/storyboard/tests/StoryboardCoordinatorTestAccess.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardStore.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardWindow.h"
#include "studiodesk/storyboard/StoryboardDurationProbes.h"

#include "studiodesk/BridgeConnector.h"
#include "CoreEngine.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "MessageCapture.h"
#include "studiodesk/storyboard/tests/NarrationAudio.h"
#include "studiodesk/storyboard/tests/StoryboardSamples.h"
#include "SettingsDataManager.h"
#include "TempHome.h"
#include "TestSuite.h"
#include "studiodesk/UserCacheManager.h"
#include "capture/QtAVBackPlayer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Gives answers to nobody: enough to be installed and told to cancel.
class SilentGateway : public CurrentSceneTtsGateway
{
public:
    void requestVoices(const QString &) override {}
    void synthesize(const CurrentSceneTtsSynthesisRequest &) override {}
    void cancel(const QString &requestId) override { cancelled << requestId; }
    // receivers() is protected in QObject, hence this accessor. The signal is looked up by its
    // text, so the signature has to match the gateway's declaration exactly; a mismatch would give
    // 0 and make the check in gatewayInstalledOnce pass for nothing.
    int voiceListeners() const { return receivers(SIGNAL(voicesSucceeded(QString, QList<CurrentSceneTtsVoice>))); }
    QStringList cancelled;
};

// The speed is text in the model, which is what lets tests hand in values such as "abc" or an
// empty string. The id doubles as the name.
SourceData source(const QString &id, int type, const QString &speed = QStringLiteral("1.0"))
{
    SourceData data;
    data.sourceId = id;
    data.type = type;
    data.name = id;
    data.avsettings.speed = speed;
    return data;
}

// sourceSel may be a source id or a position written as text; the tests use both forms.
ChannelData area(const QString &id, const QString &sourceSel, const QList<SourceData> &sources)
{
    ChannelData channel;
    channel.channelId = id;
    channel.name = id;
    channel.type = 1;
    channel.visible = true;
    channel.sourceSel = sourceSel;
    channel.sources = sources;
    return channel;
}

// A coordinator whose worker thread is remembered: the thread outlives the
// coordinator by design and may still write into the home, so each test
// waits for the threads it started before the next begins.
class TrackedCoordinator : public CurrentSceneStoryboardCoordinator
{
public:
    TrackedCoordinator(QWidget *host, QObject *parent)
        : CurrentSceneStoryboardCoordinator(host, parent)
    {
        // The base constructor has already made the thread as a child, so it can be found here.
        // Once the coordinator is gone it can no longer be reached this way.
        startedThreads().append(findChild<QThread *>());
    }

    static QList<QPointer<QThread>> &startedThreads()
    {
        // Shared by all instances, because cleanup() runs after a test's coordinators are gone. A
        // QPointer turns null when its thread is deleted, and that is the sign cleanup() waits
        // for.
        static QList<QPointer<QThread>> threads;
        return threads;
    }
};

// Lower-case hex of the UTF-8 bytes, the form in which the trace prints contextHash.
QString sha256Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

class TestStoryboardCoordinator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void identityFollowsTheTeam();
    void identityOfTwoUsersWithoutACacheFolder();
    void gatewayInstalledOnce();
    void destructionLeavesTheThreadToStop();
    void lastCleanUpNeverRemakesAGoneFolder_data();
    void lastCleanUpNeverRemakesAGoneFolder();
    void currentSourceIndex_data();
    void currentSourceIndex();
    void snapshotOfTheCurrentScene();
    void placeholderThumbnails_data();
    void placeholderThumbnails();
    void pageThumbnailsWithGaps();
    void thumbnailsScaledAndCached_data();
    void thumbnailsScaledAndCached();
    void arrangementIssues();
    void probesThreeAtATimeInOrder();
    void probesOnlyWhatIsUnknown();
    void probeOptionsByLocation_data();
    void probeOptionsByLocation();
    void brokenMediaFailsAndCancelCounts();
    void silentServerTimesOut();
    void burstOfEditsSavesOnce();
    void failureTipOncePerStreak();

private:
    // One home for the whole class, so files written by one test are still there for the next.
    std::unique_ptr<TempHome> m_home;
};

// The home has to stand before the first coordinator, whose paths are worked out below it.
void TestStoryboardCoordinator::initTestCase()
{
    m_home = std::make_unique<TempHome>();
    QVERIFY(m_home->isValid());
}

// Runs after each test function and data row, when local coordinators are already destroyed and
// their threads are on the way out. The wait ends as soon as the last pointer is null; the limit
// matters only if a thread hangs.
void TestStoryboardCoordinator::cleanup()
{
    QList<QPointer<QThread>> &threads = TrackedCoordinator::startedThreads();
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(threads.cbegin(), threads.cend(), [](const QPointer<QThread> &t) { return !t; }),
                             TestSuite::guardMs(20000));
    threads.clear();
}

void TestStoryboardCoordinator::cleanupTestCase()
{
    // Done after the last cleanup(), so no worker is left that writes into the folder while it is
    // removed.
    m_home.reset();
}

// Root "|" team, "0" without one; a team change records the new key.
void TestStoryboardCoordinator::identityFollowsTheTeam()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // The settings object is shared, so the test sets its own starting point rather than trusting
    // what an earlier one left.
    settings->setCurrentTeam(QString());
    TrackedCoordinator coordinator(nullptr, nullptr);
    const QString root = CurrentSceneStoryboardCoordinator::storyboardRootPath();
    QCOMPARE(root, UserCacheManager::instance()->currentUserCacheDir() + "/current-scene-auto-record");
    QVERIFY(root.startsWith(m_home->path()));
    QCOMPARE(coordinator.identityKey(), root + "|0");
    // The recorded key is separate from the computed one: it stays empty until a team change is
    // announced.
    QVERIFY(StoryboardCoordinatorTestAccess::recordedIdentityKey(coordinator).isEmpty());

    // Before any identity the hash is the digest of nothing; the team is the settings' own.
    MessageCapture capture;
    // Any reason text will do; the call is made for the trace line, which carries the hash and the
    // team.
    coordinator.cancelPendingTtsRequests("probe");
    const QString line = capture.startingWith("CurrentSceneAutoRecordTrace").join('\n');
    QVERIFY2(line.contains("contextHash " + sha256Hex(QString())), qPrintable(line));
    QVERIFY2(line.contains("reason probe"), qPrintable(line));

    settings->setCurrentTeam("T42");
    // The test emits the signal itself, with the settings already changed, so the recorded key is
    // taken from the new team.
    emit BridgeConnector::getInstance()->signalCurrentTeamChanged("T42", 0);
    QCOMPARE(coordinator.identityKey(), root + "|T42");
    QCOMPARE(StoryboardCoordinatorTestAccess::recordedIdentityKey(coordinator), root + "|T42");
    capture.clear();
    coordinator.cancelPendingTtsRequests("probe");
    const QString teamLine = capture.startingWith("CurrentSceneAutoRecordTrace").join('\n');
    QVERIFY2(teamLine.contains("teamId T42"), qPrintable(teamLine));
    QVERIFY2(teamLine.contains("contextHash " + sha256Hex(root + "|T42")), qPrintable(teamLine));
    // The root contains the user's folder, so the trace may carry its hash but not the path.
    QVERIFY(!teamLine.contains(root));
    settings->setCurrentTeam(QString());
}

// A cache folder that cannot be made leaves no root, yet two users keep two
// identities; neither key names a folder.
void TestStoryboardCoordinator::identityOfTwoUsersWithoutACacheFolder()
{
    VyoEngine::CoreEngine *engine = VyoEngine::CoreEngine::instance();
    // Remembered so that the scope guard can sign the same user in again.
    const quint64 signedIn = engine->getUserId();
    const QString folder = UserCacheManager::instance()->currentUserCacheDir();
    QVERIFY(!folder.isEmpty());
    // Files where the users' folders belong: none can be made. Taken away
    // again however the checks end. An earlier coordinator's worker may still
    // write into the signed-in user's folder until the file stands there.
    const auto blockFolder = [&folder] {
        // Opening a file fails while a folder stands at the path, and a worker may make the folder
        // again between the two steps. The lambda returns false then and is tried again. On
        // success the temporary QFile closes at once and leaves an empty file.
        QDir(folder).removeRecursively();
        return QFile(folder).open(QIODevice::WriteOnly);
    };
    QTRY_VERIFY_WITH_TIMEOUT(blockFolder(), TestSuite::guardMs(10000));
    // Users' cache folders are siblings named by user id, so the parent of the current one is
    // where 7001 and 7002 would be made.
    const QString data = QFileInfo(folder).path();
    const QStringList blockers = {folder, data + "/7001", data + "/7002"};
    // Declared before the coordinator and so run after its destruction: the user is put back and
    // the blocking files go once no coordinator is left to see it.
    const auto restore = qScopeGuard([&] {
        VyoEngine::SessionUser user;
        user.userId = signedIn;
        engine->setSignedInUser(user);
        for (const QString &path : blockers)
            QFile::remove(path);
    });
    // The first entry already stands, made by blockFolder(), so just the other two are created
    // here.
    for (const QString &path : blockers.mid(1)) {
        QFile blocker(path);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    TrackedCoordinator coordinator(nullptr, nullptr);
    VyoEngine::SessionUser user;
    QStringList keys;
    for (const quint64 id : {7001, 7002}) {
        user.userId = id;
        engine->setSignedInUser(user);
        // Checked for each user, so the differing keys below cannot come from the root and have to
        // carry the user in some other way.
        QVERIFY(CurrentSceneStoryboardCoordinator::storyboardRootPath().isEmpty());
        keys << coordinator.identityKey();
    }
    QVERIFY2(keys.at(0) != keys.at(1), qPrintable(keys.join(" / ")));
    for (const QString &key : keys)
        QVERIFY2(key.endsWith("|0") && !key.contains('/'), qPrintable(key));
}

// The same gateway again changes nothing; none after one cancels and reports
// "TTS_CLIENT_NOT_CONFIGURED" to the open editor.
void TestStoryboardCoordinator::gatewayInstalledOnce()
{
    TrackedCoordinator coordinator(nullptr, nullptr);
    // Destroyed before the coordinator, as it is declared later, but by then the test has already
    // replaced it with none.
    SilentGateway gateway;
    MessageCapture capture;
    coordinator.setTtsGateway(&gateway);
    // Installing a gateway where there was none already counts as a change and cancels once. The
    // second call with the same pointer must leave the count at 1.
    QCOMPARE(capture.count("tts-pending-requests-cancelled"), 1);
    QVERIFY(coordinator.voicesErrorCode().isEmpty());
    coordinator.setTtsGateway(&gateway);
    QCOMPARE(capture.count("tts-pending-requests-cancelled"), 1);

    CurrentSceneStoryboardWindow window;
    coordinator.setEditorWindow(&window);
    coordinator.setTtsGateway(nullptr);
    // One for the installation and one for the removal; the repeated call in between added
    // nothing.
    QCOMPARE(capture.count("reason tts-gateway-changed"), 2);
    QCOMPARE(coordinator.voicesErrorCode(), QStringLiteral("TTS_CLIENT_NOT_CONFIGURED"));
    QVERIFY(coordinator.voices().isEmpty());
    QVERIFY(!StoryboardCoordinatorTestAccess::ttsGateway(coordinator));
    // The old gateway is no longer heard.
    QCOMPARE(gateway.voiceListeners(), 0);
}

// The destructor never waits: the worker thread stops and deletes itself later.
void TestStoryboardCoordinator::destructionLeavesTheThreadToStop()
{
    // On the heap because its destruction is the step under test and happens midway.
    auto *coordinator = new TrackedCoordinator(nullptr, nullptr);
    QPointer<QThread> thread = coordinator->findChild<QThread *>();
    QVERIFY(thread);
    // The thread has to be running first, or its disappearance would not show that a live thread
    // stops by itself.
    QTRY_VERIFY_WITH_TIMEOUT(StoryboardCoordinatorTestAccess::isWorkerThreadRunning(*coordinator),
                             TestSuite::guardMs(5000));
    MessageCapture capture;
    delete coordinator;
    QVERIFY(capture.count("reason coordinator-destroyed") == 1);
    // The check needs this thread's event loop to turn, so the delete above must have returned
    // without the worker's end.
    QTRY_VERIFY_WITH_TIMEOUT(!thread, TestSuite::guardMs(10000));
}

void TestStoryboardCoordinator::lastCleanUpNeverRemakesAGoneFolder_data()
{
    QTest::addColumn<bool>("removed");
    QTest::newRow("folder kept") << false;
    QTest::newRow("folder removed") << true;
}

// The start-up recovery runs once, on the worker, before anything queued
// later. The clean-up the destructor leaves to the worker runs after it
// returned: it cleans a folder still there; a folder removed by then stays removed.
void TestStoryboardCoordinator::lastCleanUpNeverRemakesAGoneFolder()
{
    QFETCH(bool, removed);
    const QString root = CurrentSceneStoryboardCoordinator::storyboardRootPath();
    // Created before the coordinator so that the recovery message, written early on the worker, is
    // not missed.
    MessageCapture startUp;
    auto *coordinator = new TrackedCoordinator(nullptr, nullptr);
    QPointer<QThread> thread = coordinator->findChild<QThread *>();
    QVERIFY(thread);
    // Holds the worker, after its start-up recovery, until the folder is dealt with.
    QSemaphore reached;
    QSemaphore release;
    // An object living on the worker thread whose queued call blocks it. Queued calls run in
    // order, so once reached is signalled the recovery is over, and nothing posted later runs
    // until release.
    QObject gate;
    gate.moveToThread(thread);
    QMetaObject::invokeMethod(&gate, [&reached, &release] {
        reached.release();
        release.acquire();
    }, Qt::QueuedConnection);
    QVERIFY(reached.tryAcquire(1, TestSuite::guardMs(10000)));
    // The recovery made the folder, so a removal below takes away something that exists.
    QVERIFY(QFileInfo(root + "/narration-assets").isDir());
    QCOMPARE(startUp.count("[CurrentNarrationAssetStore] recovery-finished success= true"), 1);
    MessageCapture capture;
    // The worker is held at this point, so a destructor that waited for it would hang here.
    delete coordinator;
    if (removed)
        QVERIFY(QDir(root).removeRecursively());
    // Lets the worker go on to the clean-up that the destructor queued, after the folder was kept
    // or removed.
    release.release();
    QTRY_VERIFY_WITH_TIMEOUT(!thread, TestSuite::guardMs(10000));
    // With the folder gone the clean-up has to be skipped, as running it would make the folder
    // again. The shutdown message below is expected either way.
    QCOMPARE(capture.count("[CurrentNarrationAssetStore] cleanup-finished success= true"), removed ? 0 : 1);
    QCOMPARE(capture.count("[CurrentNarrationAssetStore] shutdown-ready"), 1);
    QCOMPARE(QFileInfo::exists(root), !removed);
}

// The ids are tried as well as positions counted from 0: "b" is at 1, "2" matches no id and so
// means the third source, and "7" lies past the three sources. Text that is neither gives -1.
void TestStoryboardCoordinator::currentSourceIndex_data()
{
    QTest::addColumn<QString>("sourceSel");
    QTest::addColumn<int>("index");
    QTest::newRow("an id") << "b" << 1;
    QTest::newRow("a position") << "2" << 2;
    QTest::newRow("past the end") << "7" << -1;
    QTest::newRow("a word") << "word" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestStoryboardCoordinator::currentSourceIndex()
{
    QFETCH(QString, sourceSel);
    QFETCH(int, index);
    const ChannelData channel = area("c", sourceSel, {source("a", 3), source("b", 3), source("c", 3)});
    QCOMPARE(CurrentSceneStoryboardCoordinator::currentSourceIndex(channel), index);
}

// Speeds, pages, the current source and the one starting row, from the model;
// one thumbnail request per source each time.
void TestStoryboardCoordinator::snapshotOfTheCurrentScene()
{
    EpisodeInfoManager *model = EpisodeInfoManager::getInstance();
    QString sceneId;
    QVERIFY(model->addBlankScene(sceneId));
    SourceData doc = source("doc", 6);
    doc.pageCount = 4;
    // The model counts pages from 0 and the snapshot from 1, so 0 here is expected as page 1
    // below.
    doc.currentPage = 0;
    SourceData pictureWithPage = source("pic", 5);
    // A picture has no pages, so this left-over value must not appear in the snapshot.
    pictureWithPage.currentPage = 3;
    // The selection "1" is a position and points to doc, the second source. The odd speeds "abc",
    // "0" and empty have to become 1.0, while "1.5" is taken as it is.
    QVERIFY(model->addChannel(sceneId, area("docs", "1", {source("v0", 3, "abc"), doc})));
    QVERIFY(model->addChannel(sceneId, area("pics", "pic", {pictureWithPage, source("v1", 3, "0"), source("v2", 3, "1.5"),
                                                             source("v3", 3, "")})));
    model->setCurrentSceneId(sceneId);
    TrackedCoordinator coordinator(nullptr, nullptr);
    QSignalSpy asked(BridgeConnector::getInstance(), &BridgeConnector::signalRequestSourceThumb);
    CurrentSceneStoryboardSnapshot snapshot;
    CurrentSceneStoryboardDocument document;
    QVERIFY(coordinator.buildSceneSnapshot(snapshot, document));
    // Two sources in docs and four in pics make six requests, one for each and not just for the
    // selected ones.
    QCOMPARE(asked.count(), 6);
    QCOMPARE(snapshot.sceneId, sceneId);
    // Areas are looked up by id, so the test does not depend on their order. An unknown id gives a
    // default channel, whose empty currentSourceId fails the next comparison before its sources
    // are indexed.
    const auto channelOf = [&snapshot](const QString &id) {
        for (const CurrentSceneStoryboardChannel &channel : snapshot.channels) {
            if (channel.channelId == id)
                return channel;
        }
        return CurrentSceneStoryboardChannel();
    };
    const CurrentSceneStoryboardChannel docs = channelOf("docs");
    QCOMPARE(docs.currentSourceId, QStringLiteral("doc"));
    QCOMPARE(docs.currentPageNum.value_or(-1), 1);
    QCOMPARE(docs.sources.at(0).speed, 1.0);
    QCOMPARE(docs.sources.at(1).pageThumbnailPaths.size(), 4);
    const CurrentSceneStoryboardChannel pics = channelOf("pics");
    QCOMPARE(pics.currentSourceId, QStringLiteral("pic"));
    QVERIFY(!pics.currentPageNum.has_value());
    QCOMPARE(pics.sources.at(1).speed, 1.0);
    QCOMPARE(pics.sources.at(2).speed, 1.5);
    QCOMPARE(pics.sources.at(3).speed, 1.0);
    QCOMPARE(document.sceneId, sceneId);
    QCOMPARE(document.rows.size(), 1);
    // The starting row has one state for each area of the scene.
    QCOMPARE(document.rows.at(0).channelStates.size(), snapshot.channels.size());
    QVERIFY(coordinator.buildSceneSnapshot(snapshot, document));
    // The second build asks for the same six again, so requests are not saved up between builds.
    QCOMPARE(asked.count(), 12);

    model->setCurrentSceneId(QString());
    // A fresh snapshot shows that the failed call left its output alone; the earlier one still
    // holds the old scene.
    CurrentSceneStoryboardSnapshot untouched;
    QVERIFY(!coordinator.buildSceneSnapshot(untouched, document));
    QVERIFY(untouched.sceneId.isEmpty());
}

// The type picks the picture, the language its ending, and a missing file the "lost" variant. A
// file type of 13 has no local file to miss, and "zh-tw" and "zh" both use the _cn pictures. Type
// 5 has no placeholder.
void TestStoryboardCoordinator::placeholderThumbnails_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("path");
    QTest::newRow("lost video zh-tw") << 3 << 0 << false << "zh-tw" << ":/res/resources/newui/spec/video_lost_cn.png";
    QTest::newRow("unreadable video en") << 3 << 0 << true << "en" << ":/res/resources/newui/spec/video_en.png";
    QTest::newRow("cloud audio never lost") << 4 << 13 << false << "zh" << ":/res/resources/newui/spec/audio_cn.png";
    QTest::newRow("lost audio") << 4 << 0 << false << "en" << ":/res/resources/newui/spec/audio_lost_en.png";
    QTest::newRow("picture") << 5 << 0 << false << "en" << "";
}

void TestStoryboardCoordinator::placeholderThumbnails()
{
    QFETCH(int, type);
    QFETCH(int, fileType);
    QFETCH(bool, fileExists);
    QFETCH(QString, language);
    QFETCH(QString, path);
    QTemporaryDir dir;
    SourceData media = source("m", type);
    media.fileType = fileType;
    // The description carries the media's path. The file behind it is made only when the row asks,
    // and then empty, so it exists but holds no video.
    media.description = dir.filePath("clip.mp4");
    if (fileExists)
        QVERIFY(QFile(media.description).open(QIODevice::WriteOnly));
    QCOMPARE(CurrentSceneStoryboardCoordinator::sourceThumbnailPath(media, language), path);
    // Guards against a placeholder name that is right by the rule but not among the built-in
    // resources.
    QVERIFY(path.isEmpty() || QFile::exists(path));

    // A readable picture in the content folder wins.
    media.contentFolder = dir.path();
    // A real image is saved, since this lookup calls for a readable picture; the page list in the
    // next test is content with a file that exists.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(dir.filePath("Page1.png")));
    QCOMPARE(CurrentSceneStoryboardCoordinator::sourceThumbnailPath(media, language), dir.filePath("Page1.png"));
}

// Three pages with only page 2's picture: empty, that file, empty.
void TestStoryboardCoordinator::pageThumbnailsWithGaps()
{
    QTemporaryDir dir;
    // An empty file is enough: pages are matched by name and presence, without decoding. The
    // folder has no Page1 or Page3, and the gaps stay as empty entries so that index 1 still means
    // page 2.
    QVERIFY(QFile(dir.filePath("Page2.png")).open(QIODevice::WriteOnly));
    SourceData doc = source("d", 6);
    doc.pageCount = 3;
    doc.contentFolder = dir.path();
    QCOMPARE(CurrentSceneStoryboardCoordinator::documentPageThumbnailPaths(doc),
             (QStringList{QString(), dir.filePath("Page2.png"), QString()}));
    // Without pages the list is empty even though the folder still holds a page picture.
    doc.pageCount = 0;
    QVERIFY(CurrentSceneStoryboardCoordinator::documentPageThumbnailPaths(doc).isEmpty());
}

// Pictures are fitted into 320 by 180 with their proportions kept. 1280x720 shrinks to a quarter
// and fills the box; 100x400 is limited by its height, 180/400 = 0.45, which makes it 45 wide.
void TestStoryboardCoordinator::thumbnailsScaledAndCached_data()
{
    QTest::addColumn<QSize>("arrived");
    QTest::addColumn<QSize>("stored");
    QTest::newRow("wide") << QSize(1280, 720) << QSize(320, 180);
    QTest::newRow("tall") << QSize(100, 400) << QSize(45, 180);
}

void TestStoryboardCoordinator::thumbnailsScaledAndCached()
{
    QFETCH(QSize, arrived);
    QFETCH(QSize, stored);
    TrackedCoordinator coordinator(nullptr, nullptr);
    QImage picture(arrived, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // The signal is handled on this thread before emit returns, so the cache can be read on the
    // next line.
    emit BridgeConnector::getInstance()->signalUpdateSourceThumbnail("s1", picture);
    QCOMPARE(coordinator.cachedThumbnail("s1").size(), stored);
    // Neither a null picture nor an empty id may change the cache: the first would wipe a good
    // thumbnail, the second would store one under no source.
    QImage none;
    emit BridgeConnector::getInstance()->signalUpdateSourceThumbnail("s1", none);
    emit BridgeConnector::getInstance()->signalUpdateSourceThumbnail("", picture);
    QCOMPARE(coordinator.cachedThumbnail("s1").size(), stored);
    QVERIFY(coordinator.cachedThumbnail("").isNull());
    // Durations reported by a canvas item are kept; 0 or less is not a length.
    emit BridgeConnector::getInstance()->signalUpdateMediaDuration("s1", 0);
    // 0 is also the answer for a source whose length is not known.
    QCOMPARE(coordinator.knownSourceDuration("s1"), qint64(0));
    emit BridgeConnector::getInstance()->signalUpdateMediaDuration("s1", 4200);
    QCOMPARE(coordinator.knownSourceDuration("s1"), qint64(4200));
}

// Vanished areas, changed types, pages 0 or past the end and missing audio are
// issues; a hidden state with a vanished source and a "custom:" voice are not.
void TestStoryboardCoordinator::arrangementIssues()
{
    CurrentSceneStoryboardSnapshot snapshot;
    CurrentSceneStoryboardChannel channel;
    channel.channelId = "a";
    channel.channelType = 1;
    CurrentSceneSourceOption doc;
    doc.sourceId = "doc";
    // Pages count from 1, so 1 to 3 are valid, and 0 and 4 are the nearest values outside.
    doc.pageCount = 3;
    channel.sources = {doc};
    snapshot.channels = {channel};
    // Builds a row with a single state, so an issue in the result can have one cause.
    const auto row = [](const QString &channelId, int type, bool visible, const QString &sourceId, std::optional<int> page) {
        CurrentSceneStoryboardRow r;
        r.channelStates = {{channelId, type, visible, sourceId, page}};
        return r;
    };
    CurrentSceneStoryboardDocument document;
    // The position in this list is the number expected in the result, so a row inserted in the
    // middle shifts the later ones and the indices used below.
    document.rows << row("a", 1, true, "doc", 2)           // 0 fine
                  << row("gone", 1, true, "doc", 2)        // 1 area vanished
                  << row("a", 2, true, "doc", 2)           // 2 type changed
                  << row("a", 1, true, "doc", 0)           // 3 page 0
                  << row("a", 1, true, "doc", 4)           // 4 past the end
                  << row("a", 1, false, "vanished", {})    // 5 hidden: fine
                  << row("a", 1, true, "doc", 1);          // 6 audio missing
    document.rows[5].narrationDraft.voiceId = "custom:mine";
    // This row's area, source and page are fine, so the unknown asset is the only reason for it to
    // be listed.
    document.rows[6].narrationDraft.assetId = "nowhere";
    TrackedCoordinator coordinator(nullptr, nullptr);
    QCOMPARE(coordinator.collectArrangementIssues(document, snapshot), (QList<int>{1, 2, 3, 4, 6}));
    QVERIFY(coordinator.hasArrangementIssues(document, snapshot));
}

// Five sources: three players at once, the others as places free up, in the
// order asked; every length reaches the table and every player goes.
void TestStoryboardCoordinator::probesThreeAtATimeInOrder()
{
    QTemporaryDir dir;
    const QByteArray tone = NarrationAudio::make(dir.path(), "wav");
    QVERIFY(!tone.isEmpty());
    MessageCapture capture;
    TrackedCoordinator coordinator(nullptr, nullptr);
    for (int i = 0; i < 5; ++i) {
        // Each source gets a file of its own, so that each probe opens a separate location.
        const QString path = dir.filePath(QString("tone%1.wav").arg(i));
        QFile file(path);
        // The size is compared so that a short write fails here and not later as a strange length.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(tone) == tone.size());
        file.close();
        coordinator.enqueueDurationProbe(QString("s%1").arg(i), 4, path);
    }
    // Read before the event loop turns again, so no probe can have ended yet: of five, three run
    // and two wait.
    QCOMPARE(coordinator.activeDurationProbeCount(), 3);
    QCOMPARE(StoryboardCoordinatorTestAccess::queuedDurationProbeCount(coordinator), 2);
    for (int i = 0; i < 5; ++i)
        QTRY_VERIFY_WITH_TIMEOUT(coordinator.knownSourceDuration(QString("s%1").arg(i)) > 900, TestSuite::guardMs(20000));
    // Players are removed after the lengths have been reported, so their end is awaited separately
    // before the trace is counted.
    QTRY_COMPARE_WITH_TIMEOUT(capture.count("duration-probe-destroyed"), 5, TestSuite::guardMs(10000));
    QStringList started;
    // Picks the source id out of a start line. The tones may end in another order, so the order is
    // checked on the starts.
    const QRegularExpression sourceField("sourceId (s\\d)");
    for (const QString &line : capture.startingWith("CurrentSceneAutoRecordTrace")) {
        if (line.contains("duration-probe-start"))
            started << sourceField.match(line).captured(1);
    }
    QCOMPARE(started, (QStringList{"s0", "s1", "s2", "s3", "s4"}));
    QCOMPARE(capture.count("duration-probe-succeeded"), 5);
}

// A repeated id, a length already reported, a picture or no location: no probe.
void TestStoryboardCoordinator::probesOnlyWhatIsUnknown()
{
    MessageCapture capture;
    TrackedCoordinator coordinator(nullptr, nullptr);
    // The files need not exist: what counts is whether a probe is started, and the checks come
    // before it could fail.
    coordinator.enqueueDurationProbe("a", 3, "/nowhere/a.mp4");
    coordinator.enqueueDurationProbe("a", 3, "/nowhere/a.mp4");
    emit BridgeConnector::getInstance()->signalUpdateMediaDuration("b", 700);
    coordinator.enqueueDurationProbe("b", 3, "/nowhere/b.mp4");
    coordinator.enqueueDurationProbe("c", 5, "/nowhere/c.png");
    coordinator.enqueueDurationProbe("d", 4, "");
    QCOMPARE(capture.count("duration-probe-start"), 1);
    // Running and waiting are added up, so an unwanted probe would show even if it had only been
    // queued.
    QCOMPARE(coordinator.activeDurationProbeCount()
                 + StoryboardCoordinatorTestAccess::queuedDurationProbeCount(coordinator),
             1);
}

// Only http(s) addresses, however written, get the network options; every
// probe is held to the plain protocols.
void TestStoryboardCoordinator::probeOptionsByLocation_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("network");
    QTest::newRow("HTTPS") << "HTTPS://127.0.0.1:9/a.mp4" << true;
    QTest::newRow("http") << "http://127.0.0.1:9/a.mp4" << true;
    // "https" appears inside the file name here, so looking for the word anywhere in the text
    // would wrongly treat the path as a network address.
    QTest::newRow("local path") << "/tmp/https-clip.mp4" << false;
    QTest::newRow("concat") << "concat:/etc/passwd|/etc/hosts" << false;
}

void TestStoryboardCoordinator::probeOptionsByLocation()
{
    QFETCH(QString, location);
    QFETCH(bool, network);
    TrackedCoordinator coordinator(nullptr, nullptr);
    coordinator.enqueueDurationProbe("x", 3, location);
    // The player is created during the call, as a descendant of the coordinator, so its options
    // can be read straight away.
    const QList<QtAVBackPlayer *> players = coordinator.findChildren<QtAVBackPlayer *>();
    QCOMPARE(players.size(), 1);
    const QVariantHash options = players.first()->optionsForFormat();
    QCOMPARE(options.value("protocol_whitelist").toString(), QStringLiteral("file,http,https,tcp,tls,crypto"));
    // For a local file the network options have to be absent altogether, which the empty strings
    // below confirm for the other two.
    QCOMPARE(options.contains("multiple_request"), network);
    QCOMPARE(options.value("stimeout").toString(), network ? QStringLiteral("1000") : QString());
    QCOMPARE(options.value("rw_timeout").toString(), network ? QStringLiteral("10000000") : QString());
}

// A file that is not media fails without a length; cancelling counts what waits and runs.
void TestStoryboardCoordinator::brokenMediaFailsAndCancelCounts()
{
    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.mp4");
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not media at all") > 0);
    file.close();
    MessageCapture capture;
    TrackedCoordinator coordinator(nullptr, nullptr);
    coordinator.enqueueDurationProbe("bad", 3, broken);
    QTRY_COMPARE_WITH_TIMEOUT(capture.count("duration-probe-failed"), 1, TestSuite::guardMs(10000));
    QCOMPARE(coordinator.knownSourceDuration("bad"), qint64(0));
    // A failed probe has to give its place back, or three broken files would block the queue for
    // good.
    QTRY_COMPARE_WITH_TIMEOUT(coordinator.activeDurationProbeCount(), 0, TestSuite::guardMs(5000));

    // Queued and cancelled without a turn of the event loop, so three are running and two waiting
    // when the cancel comes, which gives the requestCount of 5.
    for (int i = 0; i < 5; ++i)
        coordinator.enqueueDurationProbe(QString("n%1").arg(i), 3, QString("http://127.0.0.1:9/%1.mp4").arg(i));
    coordinator.cancelDurationProbes();
    QCOMPARE(capture.count("duration-probes-cancelled requestCount 5"), 1);
    QCOMPARE(coordinator.activeDurationProbeCount()
                 + StoryboardCoordinatorTestAccess::queuedDurationProbeCount(coordinator),
             0);
    // Four players existed in this test: the broken file's and the three that had started. The two
    // waiting probes never had one.
    QTRY_COMPARE_WITH_TIMEOUT(capture.count("duration-probe-destroyed"), 4, TestSuite::guardMs(10000));
}

namespace {

// The sample needs some scene name to be built with, so an empty id is set afterwards. It gives
// the nameless document that scheduleAutosave is expected to ignore.
CurrentSceneStoryboardDocument oneRowDraft(const QString &sceneId)
{
    CurrentSceneStoryboardDocument document = StoryboardSamples::document(sceneId.isEmpty() ? "unnamed" : sceneId);
    document.sceneId = sceneId;
    document.rows = document.rows.mid(0, 1);
    return document;
}

} // namespace

// Ten edits in a row write the draft once, after the last; none without a scene.
// A server that takes the connection and never answers: each probe ends at
// its time-out and frees its place for the next one; no length is reported.
void TestStoryboardCoordinator::silentServerTimesOut()
{
    // Nothing is connected to the server's signals, so a client gets its connection and then no
    // reply.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    const int timeoutMs = 300;
    // Used directly, without a coordinator, so that a 300 ms limit can be given and the test stays
    // short.
    StoryboardDurationProbes probes(nullptr, timeoutMs);
    QSignalSpy measured(&probes, &StoryboardDurationProbes::durationMeasured);
    MessageCapture capture;
    for (int i = 0; i < 4; ++i)
        probes.enqueue(QString("t%1").arg(i), QString("http://127.0.0.1:%1/%2.mp4").arg(silent.serverPort()).arg(i));
    QCOMPARE(probes.activeCount(), 3);
    QCOMPARE(probes.queuedCount(), 1);
    // The fourth probe can start only when one of the first three has ended, so four destroyed
    // players show that a time-out frees the place.
    QTRY_COMPARE_WITH_TIMEOUT(capture.count("duration-probe-destroyed"), 4, TestSuite::guardMs(15000));
    QCOMPARE(capture.count("duration-probe-start"), 4);
    QCOMPARE(capture.count(QString("timeoutMs %1").arg(timeoutMs)), 4);
    // The player's own read limit may end a probe a moment before the timer does.
    QCOMPARE(capture.count("duration-probe-timeout") + capture.count("duration-probe-failed"), 4);
    QCOMPARE(probes.activeCount() + probes.queuedCount(), 0);
    QVERIFY(measured.isEmpty());
}

void TestStoryboardCoordinator::burstOfEditsSavesOnce()
{
    MessageCapture capture;
    TrackedCoordinator coordinator(nullptr, nullptr);
    // A draft is stored under its scene, so one without an id must not become pending either.
    coordinator.scheduleAutosave(oneRowDraft(QString()));
    QVERIFY(!StoryboardCoordinatorTestAccess::isDraftDirty(coordinator));
    for (int i = 0; i < 10; ++i) {
        CurrentSceneStoryboardDocument document = oneRowDraft("burst");
        // Each edit carries its own text, so the stored draft tells which call it came from.
        document.rows[0].narrationDraft.text = QString("edit %1").arg(i);
        coordinator.scheduleAutosave(document);
    }
    QVERIFY(StoryboardCoordinatorTestAccess::isDraftDirty(coordinator));
    // The loop did not return to the event loop, so a save seen here would have run inside
    // scheduleAutosave itself.
    QCOMPARE(capture.count("draft-save-started"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(capture.count("draft-save-succeeded"), 1, TestSuite::guardMs(5000));
    QVERIFY(!StoryboardCoordinatorTestAccess::isDraftDirty(coordinator));
    // Read back through a separate store, so the check is on the file and not on what the
    // coordinator remembers.
    const CurrentSceneStoryboardDraftLoadResult loaded =
        CurrentSceneStoryboardStore(CurrentSceneStoryboardCoordinator::storyboardRootPath()).loadDraft("burst");
    QVERIFY2(loaded.success, qPrintable(loaded.errorCode));
    QCOMPARE(loaded.document.rows.at(0).narrationDraft.text, QStringLiteral("edit 9"));
    // Leaves time for a second save, left over from one of the earlier edits, to show up in the
    // count.
    QTest::qWait(600);
    QCOMPARE(capture.count("draft-save-started"), 1);
}

// A failing save keeps the document pending; the tip shows once a streak and
// only while the editor is open.
void TestStoryboardCoordinator::failureTipOncePerStreak()
{
    const QString root = CurrentSceneStoryboardCoordinator::storyboardRootPath();
    // An earlier test may have left drafts in the shared home, and the blocking file needs that
    // path free.
    QDir(root + "/drafts").removeRecursively();
    QVERIFY(QDir().mkpath(root));
    // true puts an empty file where the drafts folder belongs, so the folder cannot be made and
    // saving fails; false takes the file away again.
    const auto block = [&root](bool blocked) {
        QFile blocker(root + "/drafts");
        return blocked ? blocker.open(QIODevice::WriteOnly) : blocker.remove();
    };
    QVERIFY(block(true));
    TrackedCoordinator coordinator(nullptr, nullptr);
    QSignalSpy tips(BridgeConnector::getInstance(), &BridgeConnector::signal_showTipMsg);
    QVERIFY(!coordinator.saveDraft(oneRowDraft("tip"), true));
    // No editor is open yet, so the failure stays silent. It does not use up the streak's tip
    // either, as the next failure still shows one.
    QCOMPARE(tips.count(), 0);
    QVERIFY(StoryboardCoordinatorTestAccess::isDraftDirty(coordinator));

    CurrentSceneStoryboardWindow window;
    coordinator.setEditorWindow(&window);
    QVERIFY(!coordinator.saveDraft(oneRowDraft("tip"), true));
    // The second failure of the streak uses the other value of the flag and still adds no tip.
    QVERIFY(!coordinator.saveDraft(oneRowDraft("tip"), false));
    QCOMPARE(tips.count(), 1);
    QCOMPARE(tips.at(0).at(0).toString(), QStringLiteral("Autosave failed. Try again later."));
    QVERIFY(block(false));
    // A success clears the pending draft and ends the streak, so the next failure may be announced
    // again.
    QVERIFY(coordinator.saveDraft(oneRowDraft("tip"), true));
    QVERIFY(!StoryboardCoordinatorTestAccess::isDraftDirty(coordinator));
    // The successful save made the folder, which has to go before the file can take its place once
    // more.
    QDir(root + "/drafts").removeRecursively();
    QVERIFY(block(true));
    QVERIFY(!coordinator.saveDraft(oneRowDraft("tip"), true));
    QCOMPARE(tips.count(), 2);
    // The home is shared, so the file must not stay behind and make saves fail in a test that runs
    // later.
    QVERIFY(block(false));
}

OCUVI_TEST_CLASS(TestStoryboardCoordinator)

#include "tst_storyboardcoordinator.moc"
