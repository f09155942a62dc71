/*
 * Drives an auto-record preparation run and checks what it logs, returns and leaves on disk. The
 * helper functions build a one-area scene and rows for it. prepare() feeds them to
 * runAutoRecordPreparation on the calling thread and picks the result out of the worker's finished
 * signal, while MessageCapture records the trace that stageLines() cuts down to stage names.
 * Cancellation goes through the shared control object, either set before the run or flipped by
 * CancelAtStage from inside the log stream. init() has to store the narration asset first, because
 * the rows refer to it by id.
 */
#include "studiodesk/storyboard/CurrentAutoRecordPreparationWorker.h"
#include "studiodesk/storyboard/CurrentNarrationAssetStore.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardJson.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardStore.h"
#include "MessageCapture.h"
#include "studiodesk/storyboard/tests/NarrationAudio.h"
#include "studiodesk/storyboard/tests/StoryboardSamples.h"
#include "TestSuite.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

using Control = std::shared_ptr<CurrentAutoRecordPreparationControl>;

namespace {

// A scene of one content area showing a picture.
CurrentSceneStoryboardSnapshot pictureScene()
{
    // The ids "S1", "c1" and "pic" tie the helpers together: storyboard() repeats the scene id,
    // and pictureRow() names the area and its source. A change here alone would leave rows
    // pointing at an area or source that the scene lacks.
    CurrentSceneStoryboardSnapshot snapshot;
    snapshot.sceneId = "S1";
    snapshot.outputSize = QSize(1280, 720);
    CurrentSceneStoryboardChannel area;
    area.channelId = "c1";
    area.channelType = 0;
    CurrentSceneSourceOption picture;
    picture.sourceId = "pic";
    picture.sourceType = 0;
    area.sources = {picture};
    snapshot.channels = {area};
    return snapshot;
}

// Without a narration record the id is empty, the draft stays blank and the row is just two
// seconds of picture. With one, the draft repeats the record's voice, id, duration and key, so it
// agrees with what the store holds.
CurrentSceneStoryboardRow pictureRow(const QString &id, const CurrentNarrationAssetRecord &narration = {})
{
    CurrentSceneStoryboardRow row;
    row.rowId = id;
    row.durationMode = CurrentSceneStoryboardDurationMode::Manual;
    row.durationMs = 2000;
    row.channelStates = {{"c1", 0, true, "pic", std::nullopt}};
    if (!narration.assetId.isEmpty()) {
        // The same text that init() stores for the asset; the two have to be changed together.
        row.narrationDraft.text = "Hello world. Bye.";
        row.narrationDraft.voiceId = narration.voiceId;
        row.narrationDraft.assetId = narration.assetId;
        row.narrationDraft.assetDurationMs = narration.durationMs;
        row.narrationDraft.generationKey = narration.generationKey;
    }
    return row;
}

// The document carries its own copy of the scene, equal to the one prepare() passes separately, so
// differences between document and scene play no part in these tests.
CurrentSceneStoryboardDocument storyboard(const QList<CurrentSceneStoryboardRow> &rows)
{
    CurrentSceneStoryboardDocument document;
    document.sceneId = "S1";
    document.sceneSnapshot = pictureScene();
    document.rows = rows;
    return document;
}

// Turns trace lines into short entries such as "compile start". The text after the first " stage "
// is taken and cut at the next space, so "... stage compile runId ..." gives "compile". The event
// name itself holds "-stage-" without spaces and so does not split the line. A stage line without
// "-start" counts as finished.
QStringList stageLines(const MessageCapture &log)
{
    QStringList lines;
    for (const QString &line : log.messages()) {
        if (line.contains("event preparation-stage-"))
            lines << line.section(" stage ", 1).section(' ', 0, 0) + (line.contains("-start") ? " start" : " finished");
    }
    return lines;
}

// Cancels a run when it announces a stage, before the stage's work begins.
class CancelAtStage
{
public:
    // s_active is set before the handler is installed, since the handler reads it on the first
    // message that arrives. Whatever handler was in place is remembered, so a MessageCapture made
    // earlier goes on receiving the messages.
    CancelAtStage(const QString &stage, Control control)
        : m_needle("event preparation-stage-start"), m_stage(" stage " + stage + " "), m_control(std::move(control))
    {
        s_active = this;
        m_previous = qInstallMessageHandler(&CancelAtStage::handle);
    }
    // Undoes the constructor in reverse: the handler goes first, so that no message on this thread
    // reaches handle() once s_active is null. Handlers are restored like a stack, so this object
    // has to go before a MessageCapture that was made earlier.
    ~CancelAtStage()
    {
        qInstallMessageHandler(m_previous);
        s_active = nullptr;
    }

private:
    // The space added to the message lets a stage name at its very end match as well. Spaces on
    // both sides of the name keep a stage from matching a longer word that contains it. The flag
    // is set before the message is passed on, so the run finds it set when its logging call
    // returns.
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (message.contains(s_active->m_needle) && (message + ' ').contains(s_active->m_stage))
            s_active->m_control->cancelled = true;
        s_active->m_previous(type, context, message);
    }

    // Qt takes a plain function as message handler, with no room for an object, so the instance is
    // reached through this pointer. That allows one CancelAtStage at a time.
    static CancelAtStage *s_active;
    const QString m_needle;
    const QString m_stage;
    Control m_control;
    QtMessageHandler m_previous = nullptr;
};
CancelAtStage *CancelAtStage::s_active = nullptr;

} // namespace

// Each test function, and each data row, gets a new folder with one stored narration asset from
// init(). The MP3 bytes are the one thing carried from test to test.
class TestPreparationWorker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cancelledBeforeItStarts();
    void preparesAndSavesTheScript();
    void cancelledInAStage_data();
    void cancelledInAStage();
    void failures();
    void runsOneAfterAnotherOnItsThread();

private:
    CurrentAutoRecordPreparationResult prepare(const CurrentSceneStoryboardDocument &document, const Control &control,
                                               const QString &runId = "run-1");
    // Lists names directly in the scripts folder. A folder that does not exist gives an empty list
    // too, so "no script was written" holds whether or not the folder was made.
    QStringList scriptFiles() const { return QDir(m_root + "/scripts").entryList({"*.json"}, QDir::Files); }

    // The record returned by the store in init(); rows copy their narration fields from it.
    CurrentNarrationAssetRecord m_asset;
    QByteArray m_mp3;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Lies inside m_dir and goes away with it when the next init() replaces the folder.
    QString m_root;
};

// The audio is made once and kept as bytes, since the scratch folder is deleted when this function
// returns. An empty result fails here, and QtTest then runs none of the tests.
void TestPreparationWorker::initTestCase()
{
    QTemporaryDir scratch;
    m_mp3 = NarrationAudio::make(scratch.path(), "mp3");
    QVERIFY(!m_mp3.isEmpty());
}

// Gives the test a folder of its own and puts one asset into the store through the store's own
// interface, so that record and files agree. A failed check here makes QtTest skip the test
// function, which would otherwise run with an empty m_asset.
void TestPreparationWorker::init()
{
    m_dir.reset(new QTemporaryDir);
    m_root = m_dir->path() + "/current-scene-auto-record";
    CurrentNarrationGenerationParameters voice;
    voice.voiceId = "v1";
    // Two subtitle units that meet at 600 ms and end at 1000 ms. Joined by a space, their texts
    // give exactly the narration text stored with them.
    const QList<CurrentSceneSubtitleUnit> units{{"Hello world.", 0, 600, {}}, {"Bye.", 600, 1000, {}}};
    const CurrentNarrationAssetStoreResult stored =
        CurrentNarrationAssetStore(m_root).store("req-1", "Hello world. Bye.", voice, m_mp3, units);
    QVERIFY2(stored.success, qPrintable(stored.errorCode));
    m_asset = stored.asset;
}

// Runs a preparation synchronously: the worker stays on this thread and no event loop turns, so
// finished has to be emitted before the call returns. Anything other than one signal with the
// given run id yields a default result, which then fails the caller's comparisons.
CurrentAutoRecordPreparationResult TestPreparationWorker::prepare(const CurrentSceneStoryboardDocument &document,
                                                                  const Control &control, const QString &runId)
{
    CurrentAutoRecordPreparationWorker worker;
    QSignalSpy finished(&worker, &CurrentAutoRecordPreparationWorker::finished);
    runAutoRecordPreparation(&worker, m_root, document, pictureScene(), runId, control);
    if (finished.size() != 1 || finished.first().at(0).toString() != runId)
        return {};
    return finished.first().at(1).value<CurrentAutoRecordPreparationResult>();
}

// With the flag set beforehand the run reports its end but opens no stage. The closing trace line
// is still written once, so a log shows an outcome for a run that did no work.
void TestPreparationWorker::cancelledBeforeItStarts()
{
    MessageCapture log;
    auto control = std::make_shared<CurrentAutoRecordPreparationControl>();
    control->cancelled = true;
    const CurrentAutoRecordPreparationResult result = prepare(storyboard({pictureRow("r1")}), control);
    QCOMPARE(result.errorCode, QString("preparation-cancelled"));
    QVERIFY(stageLines(log).isEmpty());
    QCOMPARE(log.count("event preparation-worker-finished"), 1);
    const QString line = log.joined();
    QVERIFY(line.contains(" result failed"));
    QVERIFY(line.contains(" durationMs 0"));
    QVERIFY(line.contains(" runId run-1"));
    // Saving the draft is the first stage, so a missing drafts folder shows that the run stopped
    // before touching the disk there.
    QVERIFY(!QFile::exists(m_root + "/drafts"));
}

void TestPreparationWorker::preparesAndSavesTheScript()
{
    MessageCapture log;
    auto control = std::make_shared<CurrentAutoRecordPreparationControl>();
    // The middle row has no narration and the outer two share one asset, so both kinds of row and
    // a repeated asset id pass through the same run.
    const auto document = storyboard({pictureRow("r1", m_asset), pictureRow("r2"), pictureRow("r3", m_asset)});
    const CurrentAutoRecordPreparationResult result = prepare(document, control);
    QVERIFY2(result.success, qPrintable(result.errorCode));
    QVERIFY(result.errorCode.isEmpty());
    // Row numbers start at 0, so -1 stands for "no row to blame".
    QCOMPARE(result.errorRow, -1);
    QCOMPARE(stageLines(log), (QStringList{"draft-save start", "draft-save finished", "asset-lookup start",
                                           "asset-lookup finished", "compile start", "compile finished",
                                           "script-save start", "script-save finished"}));
    QVERIFY(log.joined().contains(" result success"));
    QVERIFY(log.joined().contains(" rowCount 3"));
    QVERIFY(!log.joined().contains("reason"));   // an empty reason is left out
    // With three rows, a value above 3 means that progress counted more than one step for each
    // row.
    QVERIFY(control->progress > 3);

    // The result holds the script as stored, stamped, not as compiled.
    const CurrentSceneStoryboardStore store(m_root);
    const CurrentSceneStoryboardScriptLoadResult saved = store.loadScript("S1");
    QVERIFY(saved.success);
    QVERIFY(result.compileResult.script.scriptVersion.isEmpty());
    QVERIFY(!result.script.scriptVersion.isEmpty());
    // Comparing the JSON forms checks the serialized fields at once instead of one by one.
    QCOMPARE(storyboardScriptToJson(result.script, {}), storyboardScriptToJson(saved.script, {}));
    QCOMPARE(result.script.runtimeScript.segments.size(), 3);
    QVERIFY(result.script.runtimeScript.segments.first().narration.has_value());
    QVERIFY(store.loadDraft("S1").success);
}

// draftSaved tells whether a draft can be loaded after the run. lastStage is the stage whose
// finished line ends the trace, which differs from the cancelled stage in the asset lookup row.
void TestPreparationWorker::cancelledInAStage_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QString>("errorCode");
    QTest::addColumn<bool>("draftSaved");
    QTest::addColumn<QString>("lastStage");

    // The flag is set when the stage is announced, before its work, so this is the one row in
    // which no draft reaches the disk.
    QTest::newRow("while saving the draft") << "draft-save" << "preparation-draft-save-failed" << false << "draft-save";
    // The lookup stops with what it found; the compile then sees the stop.
    QTest::newRow("while looking assets up") << "asset-lookup" << "preparation-cancelled" << true << "compile";
    QTest::newRow("while compiling") << "compile" << "preparation-cancelled" << true << "compile";
    QTest::newRow("while saving the script") << "script-save" << "preparation-script-save-failed" << true
                                             << "script-save";
}

void TestPreparationWorker::cancelledInAStage()
{
    QFETCH(QString, stage);
    QFETCH(QString, errorCode);
    QFETCH(bool, draftSaved);
    QFETCH(QString, lastStage);

    MessageCapture log;
    auto control = std::make_shared<CurrentAutoRecordPreparationControl>();
    CurrentAutoRecordPreparationResult result;
    {
        // The inner block ends the interception before the trace is examined. It also puts the
        // message handlers back in the right order, since log was made first and has to be removed
        // last.
        CancelAtStage cancel(stage, control);
        result = prepare(storyboard({pictureRow("r1", m_asset)}), control);
    }
    QVERIFY(!result.success);
    QCOMPARE(result.errorCode, errorCode);
    // The version is stamped when a script is stored, so an empty one shows that the result offers
    // no stored script.
    QCOMPARE(result.script.scriptVersion, QString());
    QCOMPARE(CurrentSceneStoryboardStore(m_root).loadDraft("S1").success, draftSaved);
    QVERIFY(scriptFiles().isEmpty());
    // The stage that was cut short still closes, with the reason.
    QVERIFY(stageLines(log).endsWith(lastStage + " finished"));
    QVERIFY(log.joined().contains(" reason " + errorCode + " stage " + lastStage));
    QCOMPARE(log.count("event preparation-worker-finished"), 1);
}

// The three runs share one control that is not cancelled, so each error comes from the input or
// the folder. The order matters: the last case replaces the drafts folder that the earlier runs
// worked with.
void TestPreparationWorker::failures()
{
    auto control = std::make_shared<CurrentAutoRecordPreparationControl>();

    // An asset that is not in the store is the compile's, with its row.
    CurrentNarrationAssetRecord gone = m_asset;
    // Only the id differs from the stored record; voice, duration and key stay as they were, so
    // the failure depends on the id alone.
    gone.assetId = QString(64, 'f');
    CurrentAutoRecordPreparationResult result =
        prepare(storyboard({pictureRow("r1", m_asset), pictureRow("r2", gone)}), control);
    QCOMPARE(result.errorCode, QString("narration-asset-missing"));
    // "r2" is the second row, counted from 0.
    QCOMPARE(result.errorRow, 1);
    QCOMPARE(result.compileResult.errorCode, result.errorCode);
    QVERIFY(scriptFiles().isEmpty());

    // The store refuses a draft without rows before the compile can.
    result = prepare(storyboard({}), control);
    QCOMPARE(result.errorCode, QString("preparation-draft-save-failed"));
    // The failure belongs to the document as a whole, so no row is named.
    QCOMPARE(result.errorRow, -1);

    // A drafts folder that cannot be made (a file stands in its place).
    QVERIFY(QDir(m_root + "/drafts").removeRecursively());
    QVERIFY(StoryboardSamples::writeBytes(m_root + "/drafts", "not a folder"));
    result = prepare(storyboard({pictureRow("r1")}), control);
    QCOMPARE(result.errorCode, QString("preparation-draft-save-failed"));
    QVERIFY(scriptFiles().isEmpty());
}

// Uses a real worker thread with its own event loop, unlike prepare(). Two queued runs have to
// report in the order they were posted and leave two separate scripts.
void TestPreparationWorker::runsOneAfterAnotherOnItsThread()
{
    QThread thread;
    auto *worker = new CurrentAutoRecordPreparationWorker;
    worker->moveToThread(&thread);
    // The worker belongs to the thread, so it is deleted there. Qt still carries out deferred
    // deletions when a thread's finished signal goes out.
    connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    QStringList runIds;
    QList<CurrentAutoRecordPreparationResult> results;
    // Passing this as the context has the lambda run on the test's thread, through its event loop.
    // That is why the lists captured by reference need no lock. The result crosses threads by
    // copy, so its type has to be known to Qt's meta-type system.
    connect(worker, &CurrentAutoRecordPreparationWorker::finished, this,
            [&](const QString &runId, const CurrentAutoRecordPreparationResult &result) {
                QVERIFY(QThread::currentThread() != &thread);
                runIds << runId;
                results << result;
            });
    thread.start();
    const auto document = storyboard({pictureRow("r1", m_asset)});
    // Copied to a local so that the [=] lambda below holds the text itself. Using m_root there
    // would capture this and read the member from the worker thread.
    const QString root = m_root;
    for (const QString runId : {"run-a", "run-b"}) {
        auto control = std::make_shared<CurrentAutoRecordPreparationControl>();
        // Queued calls run on the worker's thread one at a time in the order posted, so run-b
        // cannot begin before run-a has returned.
        QMetaObject::invokeMethod(
            worker, [=] { runAutoRecordPreparation(worker, root, document, pictureScene(), runId, control); },
            Qt::QueuedConnection);
    }
    // Waiting here also turns the event loop that delivers the two finished signals.
    QTRY_COMPARE(runIds.size(), 2);
    thread.quit();
    // A QThread must not be destroyed while it runs, and this one lives on the stack, so the stop
    // is awaited before the function ends.
    thread.wait();
    QCOMPARE(runIds, (QStringList{"run-a", "run-b"}));
    QVERIFY(results.at(0).success && results.at(1).success);
    // Both runs use the same document, so different versions show that each save makes a script of
    // its own. The file count below confirms that the second did not replace the first.
    QVERIFY(results.at(0).script.scriptVersion != results.at(1).script.scriptVersion);
    QCOMPARE(scriptFiles().size(), 2);
}

OCUVI_TEST_CLASS(TestPreparationWorker)

#include "tst_preparationworker.moc"
