/*
 * Drives a narration asset worker through queued slot calls on a thread of its own and checks the
 * signals and log lines that come back. init() builds a fresh directory, thread and worker for
 * each test, while the MP3 bytes made once in initTestCase() are shared. A test sets up its spies
 * and log capture first, posts the calls, waits for the signal of the last one and then reads the
 * earlier answers, because one thread handles queued calls in posting order. One test takes an
 * asset through store, find, recover and cleanup; the other shows what the slots answer after
 * shutdown has begun.
 */
#include "studiodesk/storyboard/CurrentNarrationAssetWorker.h"

#include "MessageCapture.h"
#include "studiodesk/storyboard/tests/NarrationAudio.h"
#include "QueuedSignalSpy.h"
#include "TestSuite.h"

#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

QList<CurrentSceneSubtitleUnit> sentence()
{
    // The text equals the "Hello." that the tests pass beside it to storeGeneratedAudio.
    return {{"Hello.", 0, 900, {}}};
}

CurrentNarrationGenerationParameters anyVoice()
{
    CurrentNarrationGenerationParameters parameters;
    // The other parameters keep their defaults, and a voice id alone is enough for the store below
    // to succeed.
    parameters.voiceId = "v1";
    return parameters;
}

} // namespace

class TestNarrationAssetWorker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void queuedWorkIsAnsweredOnce();
    void shutdownRejectsEverySlot();

private:
    QByteArray m_mp3;
    // Replaced in init(), which removes the previous test's directory only after cleanup() has
    // joined the thread that used it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
    std::unique_ptr<QThread> m_thread;
    // Not owned here: the worker goes when its thread finishes, so this pointer dangles from
    // cleanup() until the next init().
    CurrentNarrationAssetWorker *m_worker = nullptr;
};

void TestNarrationAssetWorker::initTestCase()
{
    QTemporaryDir scratch;
    // The scratch directory is gone when this function returns, so the bytes are kept and not a
    // path. If they are empty, the failed check makes QtTest skip the tests.
    m_mp3 = NarrationAudio::make(scratch.path(), "mp3");
    QVERIFY(!m_mp3.isEmpty());
}

// As the coordinator runs it: on a thread of its own, deleted when the thread ends.
void TestNarrationAssetWorker::init()
{
    m_dir.reset(new QTemporaryDir);
    // Only a path: the folder is not created here, and the shutdown test relies on that.
    m_root = m_dir->path() + "/current-scene-auto-record";
    m_thread.reset(new QThread);
    // It must have no parent, since Qt refuses to move an object with a parent to another thread.
    m_worker = new CurrentNarrationAssetWorker(m_root);
    m_worker->moveToThread(m_thread.get());
    // Qt still handles deferred deletions after the thread's event loop has stopped, so the worker
    // is destroyed on its own thread.
    connect(m_thread.get(), &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
}

void TestNarrationAssetWorker::cleanup()
{
    m_thread->quit();
    // Destroying a QThread that still runs aborts the program, so the thread is joined before the
    // reset.
    QVERIFY(m_thread->wait(TestSuite::guardMs(30000)));
    m_thread.reset();
}

void TestNarrationAssetWorker::queuedWorkIsAnsweredOnce()
{
    // The spies exist before the first call is posted, because the worker thread may answer at
    // once.
    QueuedSignalSpy stored(m_worker, &CurrentNarrationAssetWorker::storeFinished);
    QueuedSignalSpy found(m_worker, &CurrentNarrationAssetWorker::findFinished);
    QueuedSignalSpy recovered(m_worker, &CurrentNarrationAssetWorker::recoveryFinished);
    QueuedSignalSpy cleaned(m_worker, &CurrentNarrationAssetWorker::cleanupFinished);
    MessageCapture log;
    // The slot is found by name at run time and each Q_ARG type must match its parameter. The
    // return value is not checked, so after a renamed slot or a changed type this still compiles
    // and shows up as a wait that times out.
    QMetaObject::invokeMethod(m_worker, "storeGeneratedAudio", Qt::QueuedConnection, Q_ARG(QString, "req-1"),
                              Q_ARG(QString, "Hello."), Q_ARG(CurrentNarrationGenerationParameters, anyVoice()),
                              Q_ARG(QByteArray, m_mp3), Q_ARG(QList<CurrentSceneSubtitleUnit>, sentence()));
    // The store is awaited alone because the later calls need the asset id from its answer.
    QVERIFY(stored.wait(TestSuite::guardMs(30000)));
    const auto result = stored.at(0).at(1).value<CurrentNarrationAssetStoreResult>();
    QVERIFY2(result.success, qPrintable(result.errorCode));
    QCOMPARE(stored.at(0).at(0).toString(), QString("req-1"));
    const QString id = result.asset.assetId;

    // The whole list is compared, so one more line with this prefix would fail the test.
    QCOMPARE(log.startingWith("[CurrentNarrationAssetStore]"),
             QStringList({"[CurrentNarrationAssetStore] store-start requestId= req-1",
                          "[CurrentNarrationAssetStore] store-success requestId= req-1 assetId= " + id}));
    // Only the elapsed time varies, hence the pattern; the anchors fix the other fields and their
    // order. Without such a line value(0) is an empty string, which does not match.
    QVERIFY2(QRegularExpression("^CurrentSceneAutoRecordTrace event asset-store-finished requestId req-1 assetId "
                                + id + " elapsedMs \\d+ responseBytes " + QString::number(m_mp3.size())
                                + " saved true$")
                 .match(log.startingWith("CurrentSceneAutoRecordTrace event asset-store-finished").value(0))
                 .hasMatch(),
             qPrintable(log.joined()));

    // The order matters: the find runs while the asset exists, recovery is told that its id is
    // referenced, and cleanup then gets an empty set, which leaves the asset unreferenced and has
    // it removed.
    QMetaObject::invokeMethod(m_worker, "findByAssetId", Qt::QueuedConnection, Q_ARG(QString, id));
    QMetaObject::invokeMethod(m_worker, "recover", Qt::QueuedConnection, Q_ARG(QSet<QString>, {id}));
    QMetaObject::invokeMethod(m_worker, "removeUnreferencedAssets", Qt::QueuedConnection,
                              Q_ARG(QSet<QString>, QSet<QString>()));
    // Cleanup was posted last, so its answer means that the find and the recovery have been
    // handled too.
    QVERIFY(cleaned.wait(TestSuite::guardMs(30000)));
    QCOMPARE(found.size(), 1);
    QVERIFY(found.at(0).at(1).value<CurrentNarrationAssetStoreResult>().success);
    QCOMPARE(recovered.size(), 1);
    QVERIFY(recovered.at(0).at(0).value<CurrentNarrationAssetRecoveryResult>().success);
    QCOMPARE(cleaned.at(0).at(0).value<CurrentNarrationAssetCleanupResult>().removedAssetIds, QStringList{id});
    QVERIFY(log.startingWith("[CurrentNarrationAssetStore] recovery-finished").value(0)
                .startsWith("[CurrentNarrationAssetStore] recovery-finished success= true repairedCount= 0 orphanCount= 0"));
    QCOMPARE(log.startingWith("[CurrentNarrationAssetStore] cleanup-start"),
             QStringList{"[CurrentNarrationAssetStore] cleanup-start referenceCount= 0"});
    QVERIFY(log.startingWith("[CurrentNarrationAssetStore] cleanup-finished").value(0)
                .startsWith("[CurrentNarrationAssetStore] cleanup-finished success= true removedCount= 1"));
    QCOMPARE(stored.size(), 1);

    // A refused store is logged as a warning, its trace with the bytes it was given.
    log.clear();
    // The three bytes return as responseBytes 3 in the trace, while the id bad/id appears as
    // [redacted] in both the warning and the trace.
    QMetaObject::invokeMethod(m_worker, "storeGeneratedAudio", Qt::QueuedConnection, Q_ARG(QString, "bad/id"),
                              Q_ARG(QString, "Hello."), Q_ARG(CurrentNarrationGenerationParameters, anyVoice()),
                              Q_ARG(QByteArray, QByteArray(3, 'x')), Q_ARG(QList<CurrentSceneSubtitleUnit>, sentence()));
    QVERIFY(stored.wait(TestSuite::guardMs(30000)));
    QCOMPARE(log.lines(QtWarningMsg),
             QStringList{"[CurrentNarrationAssetStore] store-failed requestId= [redacted] errorCode= "
                         "narration-asset-arguments-invalid"});
    QVERIFY(log.joined().contains("asset-store-finished requestId [redacted] elapsedMs "));
    QVERIFY(log.joined().contains(" reason narration-asset-arguments-invalid responseBytes 3 saved false"));
}

void TestNarrationAssetWorker::shutdownRejectsEverySlot()
{
    QueuedSignalSpy ready(m_worker, &CurrentNarrationAssetWorker::shutdownReady);
    QueuedSignalSpy stored(m_worker, &CurrentNarrationAssetWorker::storeFinished);
    QueuedSignalSpy found(m_worker, &CurrentNarrationAssetWorker::findFinished);
    QueuedSignalSpy recovered(m_worker, &CurrentNarrationAssetWorker::recoveryFinished);
    QueuedSignalSpy cleaned(m_worker, &CurrentNarrationAssetWorker::cleanupFinished);
    MessageCapture log;
    QMetaObject::invokeMethod(m_worker, "startShutdown", Qt::QueuedConnection);
    // The second request adds neither a signal nor a log line, as the counts of one below show.
    // Both are posted ahead of the work, so the other slots run with shutdown already begun.
    QMetaObject::invokeMethod(m_worker, "startShutdown", Qt::QueuedConnection);
    QMetaObject::invokeMethod(m_worker, "storeGeneratedAudio", Qt::QueuedConnection, Q_ARG(QString, "req-1"),
                              Q_ARG(QString, "Hello."), Q_ARG(CurrentNarrationGenerationParameters, anyVoice()),
                              Q_ARG(QByteArray, m_mp3), Q_ARG(QList<CurrentSceneSubtitleUnit>, sentence()));
    // Nothing is stored under this id, so the shutdown code in the answer shows that the refusal
    // takes the place of a lookup result.
    QMetaObject::invokeMethod(m_worker, "findByAssetId", Qt::QueuedConnection, Q_ARG(QString, QString(64, 'a')));
    QMetaObject::invokeMethod(m_worker, "recover", Qt::QueuedConnection, Q_ARG(QSet<QString>, QSet<QString>()));
    QMetaObject::invokeMethod(m_worker, "removeUnreferencedAssets", Qt::QueuedConnection,
                              Q_ARG(QSet<QString>, QSet<QString>()));
    QVERIFY(cleaned.wait(TestSuite::guardMs(30000)));
    QCOMPARE(ready.size(), 1);
    QCOMPARE(log.startingWith("[CurrentNarrationAssetStore]"),
             QStringList{"[CurrentNarrationAssetStore] shutdown-ready"});
    const QString shuttingDown = "narration-asset-worker-shutting-down";
    // A refused call still emits its finished signal, so a caller waiting for an answer gets one.
    const auto storeResult = stored.at(0).at(1).value<CurrentNarrationAssetStoreResult>();
    QVERIFY(!storeResult.success && storeResult.asset.assetId.isEmpty());
    QCOMPARE(storeResult.errorCode, shuttingDown);
    QCOMPARE(found.at(0).at(1).value<CurrentNarrationAssetStoreResult>().errorCode, shuttingDown);
    QCOMPARE(recovered.at(0).at(0).value<CurrentNarrationAssetRecoveryResult>().errorCode, shuttingDown);
    QCOMPARE(cleaned.at(0).at(0).value<CurrentNarrationAssetCleanupResult>().errorCode, shuttingDown);
    const QString rejected = "CurrentSceneAutoRecordTrace event asset-work-rejected ";
    const QString reason = " action %1 reason " + shuttingDown;
    // The lines come in posting order. Store names its request and lookup its asset, but recover
    // and cleanup have no id; there trimmed() drops the trailing space, since the reason text
    // starts with one, giving "asset-work-rejected action recover reason ...".
    QCOMPARE(log.startingWith(rejected),
             QStringList({rejected + "requestId req-1" + reason.arg("store"),
                          rejected + "assetId " + QString(64, 'a') + reason.arg("lookup"),
                          rejected.trimmed() + reason.arg("recover"), rejected.trimmed() + reason.arg("cleanup")}));
    // Refused work leaves the disk untouched: not even the root folder is made.
    QVERIFY(!QFileInfo::exists(m_root));
}

OCUVI_TEST_CLASS(TestNarrationAssetWorker)
#include "tst_narrationassetworker.moc"
