/*
 * Generates one narration and plays it, against a local HTTP service whose answers are set
 * beforehand. The fixture starts the service inside a temporary home. The test scripts the voice
 * list, the task creation, the poll and the audio download, then asks the coordinator for a
 * narration and waits in the event loop. It checks the result in three places: the trace lines for
 * the order of steps, the draft on disk for what was stored, and the window for what the row
 * shows.
 */
#include "studiodesk/storyboard/CurrentNarrationAssetStore.h"
#include "studiodesk/storyboard/CurrentNarrationPlayer.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardCoordinator.h"
#include "studiodesk/storyboard/tests/StoryboardCoordinatorTestAccess.h"
#include "studiodesk/storyboard/tests/StoryboardWindowTestAccess.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardStore.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardWindow.h"
#include "studiodesk/storyboard/CurrentSceneTtsHttpGateway.h"

#include "studiodesk/EpisodeInfoManager.h"
#include "LocalServiceProcess.h"
#include "MessageCapture.h"
#include "studiodesk/storyboard/tests/NarrationAudio.h"
#include "TempHome.h"
#include "TestSuite.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

// Wraps data the way the scripted service answers: code 0 beside the payload.
QByteArray envelopeOf(const QJsonValue &data)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("data"), data}})
        .toJson(QJsonDocument::Compact);
}

// The state of task t1. The test uses 0 in the answer to the creation and 2 in the answer to the
// poll, where the audio address and the sentences are added.
QJsonObject taskOf(int status)
{
    return {{QStringLiteral("taskId"), QStringLiteral("t1")}, {QStringLiteral("voiceId"), QStringLiteral("v1")},
            {QStringLiteral("status"), status}};
}

QJsonObject sentence(const QString &text, double start, double end)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("startTime"), start}, {QStringLiteral("endTime"), end}};
}

} // namespace

// The whole road of one narration: the editor's row, the speech client over
// HTTP to the local service, the asset worker's store, the draft file and
// the row's preview.
class TestStoryboardNarration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void narrationReachesTheDraftAndPlays();

private:
    // Sets the service's answer for one path. Keys in answer win over the defaults filled in here,
    // except for the path, which is always replaced. The status is the HTTP one, not the task
    // status inside the body.
    bool script(const QString &path, const QJsonObject &answer);

    // The service's directory lies inside the home, so the service has to end first. The order of
    // these two members gives that on destruction too, as members are destroyed from last to
    // first.
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<LocalServiceProcess> m_service;
};

void TestStoryboardNarration::initTestCase()
{
    m_home = std::make_unique<TempHome>();
    QVERIFY(m_home->isValid());
    m_service = std::make_unique<LocalServiceProcess>(m_home->dataDir() + QStringLiteral("/localservice"));
    // The service's own output becomes the failure message, as nothing else would tell why it did
    // not start.
    QVERIFY2(m_service->start(), qPrintable(m_service->output()));
}

void TestStoryboardNarration::cleanupTestCase()
{
    // Reset in this order so that the service is gone before its directory is.
    m_service.reset();
    m_home.reset();
}

bool TestStoryboardNarration::script(const QString &path, const QJsonObject &answer)
{
    QJsonObject entry = answer;
    entry.insert(QStringLiteral("path"), path);
    if (!entry.contains(QStringLiteral("status")))
        entry.insert(QStringLiteral("status"), 200);
    if (!entry.contains(QStringLiteral("times")))
        entry.insert(QStringLiteral("times"), 0);
    return m_service->script(entry);
}

void TestStoryboardNarration::narrationReachesTheDraftAndPlays()
{
    const QString base = m_service->baseUrl().toString();
    const QByteArray audio = NarrationAudio::make(m_home->path(), QStringLiteral("mp3"));
    QVERIFY(!audio.isEmpty());
    // The id v1 also appears in the task and in the request below, so all three speak of the same
    // voice.
    const QJsonObject voice{{QStringLiteral("voiceId"), QStringLiteral("v1")}, {QStringLiteral("name"), QStringLiteral("Ann")},
                            {QStringLiteral("cosUrl"), base + QStringLiteral("/cdn/v1.mp3")}};
    // The poll finds the task finished at the first try. The two sentences match the two lines of
    // the requested text.
    QJsonObject finished = taskOf(2);
    finished.insert(QStringLiteral("cosUrl"), base + QStringLiteral("/cdn/n.mp3"));
    finished.insert(QStringLiteral("subtitles"),
                    QJsonArray{sentence(QStringLiteral("Hello there."), 0, 0.4), sentence(QStringLiteral("Again."), 0.4, 0.9)});
    // One voice in three groups, hence the single entry the test waits for in
    // coordinator.voices().
    QVERIFY(script(QStringLiteral("/third/v1/ai-tts/voices"),
                   {{QStringLiteral("body"), QString::fromUtf8(envelopeOf(QJsonObject{
                         {QStringLiteral("female"), QJsonArray{voice}}, {QStringLiteral("male"), QJsonArray()},
                         {QStringLiteral("other"), QJsonArray()}}))}}));
    QVERIFY(script(QStringLiteral("/third/v1/ai-tts/task/create"), {{QStringLiteral("body"), QString::fromUtf8(envelopeOf(taskOf(0)))}}));
    QVERIFY(script(QStringLiteral("/third/v1/ai-tts/task/loop"), {{QStringLiteral("body"), QString::fromUtf8(envelopeOf(finished))}}));
    // The audio goes in as base64, since arbitrary bytes cannot be carried in a JSON string.
    QVERIFY(script(QStringLiteral("/cdn/n.mp3"), {{QStringLiteral("bodyBase64"), QString::fromLatin1(audio.toBase64())},
                                                  {QStringLiteral("contentType"), QStringLiteral("audio/mpeg")}}));

    EpisodeInfoManager *model = EpisodeInfoManager::getInstance();
    QString sceneId;
    QVERIFY(model->addBlankScene(sceneId));
    // openCurrentSceneStoryboard takes no scene argument, so the new scene has to be the current
    // one before that call.
    model->setCurrentSceneId(sceneId);

    CurrentSceneTtsHttpGateway::Configuration config;
    config.serviceBaseUrl = [base] { return base; };
    config.accessToken = [] { return QByteArray("token"); };
    config.device = [] { return QByteArray("device"); };
    config.language = [] { return QByteArray("en"); };
    // A short interval, so that waiting for the poll adds little to the test's time.
    config.pollIntervalMs = 20;
    CurrentSceneTtsHttpGateway gateway(config);
    QWidget host;
    // Locals end in reverse order: first the coordinator, then the guard that waits for the
    // thread, then this pointer and the gateway. Moving the guard below the coordinator would make
    // it wait before the coordinator has been destroyed. QPointer turns null once the thread
    // object is deleted, and that is what the guard waits for.
    QPointer<QThread> worker;
    // The worker's last clean-up writes into the home: it ends before the home goes.
    const auto waitForWorker = qScopeGuard([&worker] { QTRY_VERIFY_WITH_TIMEOUT(!worker, TestSuite::guardMs(10000)); });
    CurrentSceneStoryboardCoordinator coordinator(&host, nullptr);
    worker = coordinator.findChild<QThread *>();
    coordinator.setTtsGateway(&gateway);
    coordinator.openCurrentSceneStoryboard();
    CurrentSceneStoryboardWindow *window = coordinator.editorWindow();
    QVERIFY(window);
    QTRY_COMPARE_WITH_TIMEOUT(coordinator.voices().size(), 1, TestSuite::guardMs(5000));

    const QString rowId = window->document().rows.first().rowId;
    // The line break is \r\n on purpose; the draft is expected to hold a plain \n.
    const QString text = QStringLiteral("Hello there.\r\nAgain.");
    // Installed before the request, so that its first trace line is caught as well.
    MessageCapture capture;
    coordinator.requestNarrationGeneration(rowId, text, QStringLiteral("v1"));
    // Waits for either outcome. A failed request then ends the wait at once, and the order check
    // below shows the trace lines.
    QTRY_VERIFY_WITH_TIMEOUT(capture.count("tts-request-succeeded") == 1 || capture.count("tts-request-failed") == 1,
                             TestSuite::guardMs(15000));
    const QStringList order{"tts-request-queued", "tts-request-started", "stage creating", "stage polling",
                            "stage downloading", "tts-asset-store-queued", "tts-request-succeeded"};
    const QString lines = capture.startingWith("CurrentSceneAutoRecordTrace").join('\n');
    // Each search starts where the previous step was found, so the steps have to appear in this
    // order, while other lines may stand between them. On a miss the step is printed with the
    // whole trace.
    int at = 0;
    for (const QString &step : order) {
        const int found = lines.indexOf(step, at);
        QVERIFY2(found >= 0, qPrintable(step + "\n" + lines));
        at = found;
    }

    // A store of its own reads the draft from disk, so the checks do not depend on what the window
    // or the coordinator holds in memory.
    const CurrentSceneStoryboardDocument draft =
        CurrentSceneStoryboardStore(CurrentSceneStoryboardCoordinator::storyboardRootPath()).loadDraft(sceneId).document;
    const CurrentSceneNarrationDraft narration = draft.rows.first().narrationDraft;
    CurrentNarrationGenerationParameters parameters;
    parameters.voiceId = QStringLiteral("v1");
    QCOMPARE(narration.text, QStringLiteral("Hello there.\nAgain."));
    // The expected key is computed from the stored text with its \n and from parameters that have
    // just the voice set, the rest being defaults.
    QCOMPARE(narration.generationKey, narrationGenerationKey(narration.text, parameters));
    QVERIFY(!narration.assetId.isEmpty());
    // A missing duration counts as 0 here and fails the check, too.
    QVERIFY(narration.assetDurationMs.value_or(0) > 500);
    QCOMPARE(window->document().rows.first().narrationDraft.assetId, narration.assetId);
    QVERIFY(window->rowNarrationStatus(rowId).isEmpty());

    // The row's play button plays the stored file, also without a sound device.
    coordinator.previewNarration(rowId, narration.assetId);
    QCOMPARE(StoryboardWindowTestAccess::previewingNarrationAssetId(*window), narration.assetId);
    // Two separate waits: the player first becomes inactive, then the window lets go of the asset
    // id.
    QTRY_VERIFY_WITH_TIMEOUT(!StoryboardCoordinatorTestAccess::narrationPlayer(coordinator)->isActive(),
                             TestSuite::guardMs(10000));
    QTRY_VERIFY_WITH_TIMEOUT(StoryboardWindowTestAccess::previewingNarrationAssetId(*window).isEmpty(),
                             TestSuite::guardMs(2000));
    // An asset the store does not have is refused on the row.
    coordinator.previewNarration(rowId, QString(64, QLatin1Char('f')));
    QCOMPARE(window->rowNarrationStatus(rowId), QStringLiteral("Unable to preview this narration."));
    // Exactly one rejection, so the preview of the stored asset above did not cause one.
    QCOMPARE(capture.count("narration-preview-rejected"), 1);
    delete window;
    QDir(CurrentSceneStoryboardCoordinator::storyboardRootPath()).removeRecursively();
}

OCUVI_TEST_CLASS(TestStoryboardNarration)
#include "tst_storyboardnarration.moc"
