/*
 * Drives UploadManager from outside: tasks are added directly, user actions arrive as
 * BridgeConnector signals, and results are read from signal spies, the queue file and the
 * recording folders on disk. In most tests a double replaces the uploader, and the test emits the
 * double's signals itself to play a transfer's start, progress, end or failure. The local service
 * answers the storage queries and reports that a retry makes, so those steps need the event loop
 * to run. The tests share the BridgeConnector singleton and one queue file path, which is why init
 * and cleanup renew the fixture and remove the file around each test. The last two tests use the
 * real uploader.
 */
#include "MessageCapture.h"
#include "PublishFixture.h"
#include "StudioTestHome.h"
#include "MessageCapture.h"
#include "TestSuite.h"
#include "UploadManagerTestAccess.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/publish/CPublishQueueWidget.h"
#include "studiodesk/publish/CUploadTaskWidget.h"
#include "studiodesk/publish/UploadManager.h"
#include "studiodesk/UserCacheManager.h"

#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// A file that cannot be opened reads as empty, so the result does not tell a missing file from an
// empty one. The check for the .broken copy relies on this.
QByteArray readAllInUploadManager(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file's whole content and makes its parent folders first. The file is closed on
// return, so a manager started afterwards reads all the bytes.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString queuePath()
{
    return UserCacheManager::instance()->currentUserCacheDir() + QStringLiteral("/uploaddatainfo.ini");
}

// Empty, missing or malformed content gives an empty array through the chain of Qt JSON defaults.
// A size of 0 therefore does not prove that the file is empty; tests that need that check the file
// size too.
QJsonArray queuedTasks()
{
    return QJsonDocument::fromJson(readAllInUploadManager(queuePath())).object().value(QStringLiteral("uploadarray")).toArray();
}

// Restores the saved queue and waits until every task is back.
bool restore(UploadManager &manager)
{
    // This call only starts the restore; the wait below runs the event loop that the restore needs
    // to finish. The result is false if the time limit passes first.
    manager.initUploadTasks();
    return QTest::qWaitFor([&manager] { return !UploadManagerTestAccess::isRestoring(manager); }, TestSuite::guardMs(60000));
}

// A cover beside the video, as the clip page saves it.
QString coverBeside(const QString &video)
{
    // The content is plain text, not a picture. With the uploader doubles the cover only has to
    // exist beside the video.
    const QString cover = QFileInfo(video).path() + QStringLiteral("/cover.jpg");
    writeAll(cover, "cover");
    return cover;
}

// Wraps the tasks in the same outer object that queuedTasks takes apart.
QByteArray queueOf(const QJsonArray &tasks)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("uploadarray"), tasks}}).toJson();
}

} // namespace

// The upload queue with a double in place of each task's uploader, over the
// local service for the storage queries and folder trees.
class TestUploadManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sixTasksFiveRunOneWaits();
    void failuresStartWaitingTasks();
    void retryStartsAfterTheStorageQuery();
    void retryWithVideoIdReportsFirst();
    void retryWhileFiveRunWaits();
    void storageAnswerDuringRetryGoesToTheRetry();
    void removalBeforeAndDuringTransfer();
    void failureDuringARemovalEndsTheRemoval_data();
    void failureDuringARemovalEndsTheRemoval();
    void successWhileItsSaveDialogIsOpen();
    void progressWithoutTotalIsZero();
    void cancelAllThenRestoreAsFailed();
    void myVideosAfterARestart();
    void queueFileRoundTrip_data();
    void queueFileRoundTrip();
    void restoreLeavesTheWindowFree();
    void removalKeepsWhatAnotherTaskNames();
    void emptyOrMissingQueueIsTheEmptyQueue_data();
    void emptyOrMissingQueueIsTheEmptyQueue();
    void addVideoIdSuccessInTheFile();
    void folderReplies_data();
    void folderReplies();
    void entriesOutsideTheRecordingsRefused_data();
    void entriesOutsideTheRecordingsRefused();
    void localSaveFolders();
    void localSaveOntoSourceAndFailedCopy();
    void publishEndToEnd();
    void silentServiceFailsWithAReason();

private:
    // A manager of the test's own whose uploaders are doubles.
    std::unique_ptr<UploadManager> newManager();
    QString addTask(UploadManager &manager, int index, const QString &title = QString());

    // Holds the service's files and the targets of local saves. It is made before the service and
    // removed after it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PublishFixture> m_service;
    // The doubles in the order they were made, so with one manager index 0 is the first added
    // task's uploader. The pointers turn null when an uploader is deleted, which the removal tests
    // wait for.
    QList<QPointer<UploaderDouble>> m_uploaders;
    // Records the announcement of every task, new or restored. The tests read argument 0 as the
    // task id, 2 as the title and 3 as the state.
    std::unique_ptr<QSignalSpy> m_published;
};

void TestUploadManager::initTestCase()
{
    // The tests write and delete files under the user's cache and home folders, so they must not
    // run against real settings. When this check fails, Qt Test runs none of the test functions.
    QVERIFY(settingsStoreIsIsolated());
}

void TestUploadManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_service = std::make_unique<PublishFixture>(m_dir->path() + QStringLiteral("/service"));
    QVERIFY(m_service->isReady());
    // Drops the pointers of the previous test, so that index 0 means this test's first uploader
    // again.
    m_uploaders.clear();
    m_published = std::make_unique<QSignalSpy>(BridgeConnector::getInstance(), &BridgeConnector::signalOneVideoToPublish);
}

void TestUploadManager::cleanup()
{
    // The spy goes first and the directory last, after the service that works in it. The queue
    // file and its .broken copy are removed by name, so the next test starts without a stored
    // queue.
    m_published.reset();
    m_service.reset();
    QFile::remove(queuePath());
    QFile::remove(queuePath() + QStringLiteral(".broken"));
    m_dir.reset();
}

std::unique_ptr<UploadManager> TestUploadManager::newManager()
{
    auto manager = std::make_unique<UploadManager>();
    // The factory is set before the manager is handed out, so tasks added later get a double. The
    // manager supplies the parent; the test only watches the double through the list and does not
    // delete it.
    manager->setUploaderFactory([this](QObject *parent) {
        auto *uploader = new UploaderDouble(parent);
        m_uploaders.append(uploader);
        return uploader;
    });
    return manager;
}

QString TestUploadManager::addTask(UploadManager &manager, int index, const QString &title)
{
    // Remembered so that a task that was not announced yields an empty id. If the count stays at
    // 3, reading the last entry would return the third task's id as if it were the new one.
    const int before = m_published->size();
    const QString video = m_service->recordedVideo(index);
    // Some of these values come back in the checks: the level 2 as the double's lastLevel, and
    // folder f2 as argument 5 of the success signal.
    manager.addOneUploadTask(video, coverBeside(video),
                             title.isEmpty() ? QStringLiteral("Video %1").arg(index) : title, QStringLiteral("about"),
                             QStringLiteral("12"), 2, 1, QLatin1String(PublishFixture::Team), QStringLiteral("s1"),
                             QStringLiteral("f2"), false);
    return m_published->size() > before ? m_published->last().at(0).toString() : QString();
}

void TestUploadManager::sixTasksFiveRunOneWaits()
{
    auto manager = newManager();
    QSignalSpy succeeded(BridgeConnector::getInstance(), &BridgeConnector::signalOneVideoSucceed);
    for (int i = 0; i < 6; ++i)
        addTask(*manager, i);
    QCOMPARE(m_published->size(), 6);
    // All six are announced as waiting, including the five that start right away; the announcement
    // does not tell which ones run.
    for (const QList<QVariant> &announced : qAsConst(*m_published))
        QCOMPARE(announced.at(3).toInt(), int(UploadWaiting));
    QCOMPARE(manager->uploadingCount(), 5);
    QCOMPARE(m_uploaders.at(4)->starts, 1);
    QCOMPARE(m_uploaders.at(4)->lastLevel, 2);
    QCOMPARE(m_uploaders.at(5)->starts, 0);
    // The flag is set while uploads run. The removal test and the end-to-end test check that it is
    // cleared once none is left.
    QVERIFY(SettingsDataManager::Instance()->getUploadingVideoFlag());

    // These three signals play a whole success: the start with 2 brings the video id, then the
    // finish with 3 and the notification with 8 follow. One success must come out of them, not
    // two.
    emit m_uploaders.at(0)->sigUploadStarted(QStringLiteral("v0"), 2);
    emit m_uploaders.at(0)->sigUploadFinished(3);
    emit m_uploaders.at(0)->sigErrorInfo(8, QStringLiteral("{}"));
    QCOMPARE(succeeded.size(), 1);
    QCOMPARE(succeeded.first().at(1).toString(), QStringLiteral("v0"));
    QCOMPARE(succeeded.first().at(5).toString(), QStringLiteral("f2"));
    // The place that became free goes to the sixth task, so the count stays at 5. Starting a
    // waiting task announces nothing new, so there are still six announcements.
    QCOMPARE(m_uploaders.at(5)->starts, 1);
    QCOMPARE(m_published->size(), 6);
    QCOMPARE(manager->uploadingCount(), 5);
}

// A failure and, later, its error notification each start a waiting task.
void TestUploadManager::failuresStartWaitingTasks()
{
    auto manager = newManager();
    QSignalSpy failed(BridgeConnector::getInstance(), &BridgeConnector::signalOneVideoFailed);
    // Seven tasks leave two waiting, at index 5 and 6: one for each of the two signals sent below.
    for (int i = 0; i < 7; ++i)
        addTask(*manager, i);
    emit m_uploaders.at(0)->sigUploadFinished(2);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(m_uploaders.at(5)->starts, 1);
    QCOMPARE(manager->uploadingCount(), 5);
    emit m_uploaders.at(0)->sigErrorInfo(-8, QStringLiteral("{\"errorString\":\"x\"}"));
    // The failure is announced once, although both signals report it. The second one still starts
    // the task at index 6.
    QCOMPARE(failed.size(), 1);
    QCOMPARE(m_uploaders.at(6)->starts, 1);
    // Uploaders 1 to 6 are the ones started and not ended by now, which makes six.
    QCOMPARE(manager->uploadingCount(), 6);
}

void TestUploadManager::retryStartsAfterTheStorageQuery()
{
    auto manager = newManager();
    QSignalSpy republished(BridgeConnector::getInstance(), &BridgeConnector::signalRepublishTaskBegin);
    QSignalSpy benefit(manager.get(), &UploadManager::sig_notifyUploadBenefit);
    const QString task = addTask(*manager, 0);
    // Ends the only transfer, so the count falls to 0 and the task can be retried.
    emit m_uploaders.at(0)->sigUploadFinished(-1);
    QCOMPARE(manager->uploadingCount(), 0);

    emit BridgeConnector::getInstance()->signalRetryPublish(task);
    emit BridgeConnector::getInstance()->signalRetryPublish(task);   // ignored: one retry at a time
    // The start depends on the service's answer to the storage query, so it comes only while the
    // event loop runs.
    QVERIFY(republished.wait(20000));
    QCOMPARE(republished.size(), 1);
    // The retry uses the task's existing uploader: its start count goes from 1 to 2.
    QCOMPARE(m_uploaders.at(0)->starts, 2);
    QCOMPARE(manager->uploadingCount(), 1);
    // The retry consumes the storage answer itself. This signal, which informs the dialog, must
    // stay silent.
    QVERIFY(benefit.isEmpty());
    // A single query shows that the second retry signal was dropped before it reached the service.
    QCOMPARE(m_service->requestsTo(QStringLiteral("/api/v1/video/upload/limit")).size(), 1);
}

// The web service registered the video before the upload failed: the retry
// reports it failed first and starts only after an accepted report and the
// storage query; a refused report ends the retry.
void TestUploadManager::retryWithVideoIdReportsFirst()
{
    auto manager = newManager();
    QSignalSpy republished(BridgeConnector::getInstance(), &BridgeConnector::signalRepublishTaskBegin);
    const QString finishPath = QStringLiteral("/api/v1/video/upload/finish");
    const QString task = addTask(*manager, 0);
    // The start with 2 ties the id v-7 to the task. Without an id a retry would have nothing to
    // report, as in the test before.
    emit m_uploaders.at(0)->sigUploadStarted(QStringLiteral("v-7"), 2);
    emit m_uploaders.at(0)->sigUploadFinished(2);

    // The scripted answer covers one request. The next report, further down, is answered by the
    // service itself.
    QVERIFY(m_service->service().script(finishPath, 200, "{\"code\":0,\"msg\":\"ok\",\"data\":{}}"));
    emit BridgeConnector::getInstance()->signalRetryPublish(task);
    QVERIFY(republished.wait(20000));
    QCOMPARE(m_uploaders.at(0)->starts, 2);
    const QJsonArray reports = m_service->requestsTo(finishPath);
    QCOMPARE(reports.size(), 1);
    // The recorded request keeps its body as text, so the JSON in it has to be parsed separately.
    // The status is the text "0", not a number.
    const QJsonObject report = QJsonDocument::fromJson(reports.first().toObject().value(QStringLiteral("body")).toString().toUtf8()).object();
    QCOMPARE(report.value(QStringLiteral("videoId")).toString(), QStringLiteral("v-7"));
    QCOMPARE(report.value(QStringLiteral("status")).toString(), QStringLiteral("0"));
    // The storage query is the last request recorded, which proves that the report went out before
    // it.
    const QJsonArray all = m_service->service().requests();
    QVERIFY(all.last().toObject().value(QStringLiteral("path")).toString().endsWith(QStringLiteral("upload/limit")));

    // The service knows no video "v-7": the report is refused and the retry ends.
    emit m_uploaders.at(0)->sigUploadFinished(2);
    emit BridgeConnector::getInstance()->signalRetryPublish(task);
    // The second report must have reached the service before an accepting answer is scripted
    // again. Scripted earlier, that answer would be used up by this report and the retry would not
    // be refused.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requestsTo(finishPath).size(), 2, TestSuite::guardMs(20000));
    QVERIFY(m_service->service().script(finishPath, 200, "{\"code\":0,\"msg\":\"ok\",\"data\":{}}"));
    // Asked again until the refused retry has ended and a new one is taken.
    const auto retried = [&] {
        // Sent again on each poll, since a retry signal is ignored while the refused one is still
        // running. The target is 2 because the first accepted retry already counted 1.
        emit BridgeConnector::getInstance()->signalRetryPublish(task);
        return republished.size() == 2;
    };
    QTRY_VERIFY_WITH_TIMEOUT(retried(), TestSuite::guardMs(20000));
    // Three starts: the first upload and two accepted retries. The refused retry in between
    // started nothing.
    QCOMPARE(m_uploaders.at(0)->starts, 3);
}

void TestUploadManager::retryWhileFiveRunWaits()
{
    auto manager = newManager();
    QSignalSpy republished(BridgeConnector::getInstance(), &BridgeConnector::signalRepublishTaskBegin);
    const QString first = addTask(*manager, 0);
    // With the first task this makes six: five run and the last one waits.
    for (int i = 1; i < 6; ++i)
        addTask(*manager, i);
    emit m_uploaders.at(0)->sigUploadFinished(2);   // the sixth starts
    QCOMPARE(manager->uploadingCount(), 5);

    emit BridgeConnector::getInstance()->signalRetryPublish(first);
    QVERIFY(republished.wait(20000));
    // The retry has been announced but its uploader has not started again, because five others
    // hold the places. Republished here means accepted, not running.
    QCOMPARE(m_uploaders.at(0)->starts, 1);
    // The success of the second task frees a place, and the retried task takes it: its starts go
    // from 1 to 2 while the count stays at 5.
    emit m_uploaders.at(1)->sigUploadFinished(3);
    emit m_uploaders.at(1)->sigErrorInfo(8, QString());
    QCOMPARE(m_uploaders.at(0)->starts, 2);
    QCOMPARE(manager->uploadingCount(), 5);
}

void TestUploadManager::storageAnswerDuringRetryGoesToTheRetry()
{
    auto manager = newManager();
    QSignalSpy benefit(manager.get(), &UploadManager::sig_notifyUploadBenefit);
    QSignalSpy republished(BridgeConnector::getInstance(), &BridgeConnector::signalRepublishTaskBegin);
    const QString task = addTask(*manager, 0);
    emit m_uploaders.at(0)->sigUploadFinished(2);
    // The answer is held back by 300 ms, so the retry's query is still open when the other answer
    // is handed in below.
    QVERIFY(m_service->service().script(QStringLiteral("/api/v1/video/upload/limit"), 200,
                                        "{\"code\":0,\"msg\":\"ok\",\"data\":{\"usedBytes\":1,\"remainBytes\":2}}", 300));
    emit BridgeConnector::getInstance()->signalRetryPublish(task);
    // The dialog's own query answers first; the retry takes it.
    manager->slot_onRequestUserUploadVideoLimitInfoFinished(0, 0, 10, 20);
    // No waiting here: the direct call above must complete the retry before it returns.
    QCOMPARE(republished.size(), 1);
    QVERIFY(benefit.isEmpty());
    QVERIFY(benefit.wait(20000));   // the retry's own answer now goes to the dialog
    // The 2 is the scripted remainBytes. It shows that the dialog was given the service's late
    // answer and not the 20 of the direct call.
    QCOMPARE(benefit.first().at(1).toLongLong(), 2);
}

// Per-task removal marks: a removal waiting for its cancellation is not
// undone by an immediate one in between.
void TestUploadManager::removalBeforeAndDuringTransfer()
{
    auto manager = newManager();
    // An empty queue is restored first, as in the other tests that read the queue file after
    // adding tasks.
    QVERIFY(writeAll(queuePath(), QByteArray()));
    QVERIFY(restore(*manager));
    const QString during = addTask(*manager, 0);
    const QString before = addTask(*manager, 1);
    const QString failed = addTask(*manager, 2);
    emit m_uploaders.at(2)->sigUploadFinished(2);
    // Puts the first upload in flight, so its removal has to wait for the cancellation. The second
    // task is left as it is and can go at once.
    m_uploaders.at(0)->transferring = true;
    // The folders are noted now, because the uploaders they are read from are deleted in the
    // course of the removals.
    const QString folder0 = QFileInfo(m_uploaders.at(0)->lastFile).path();
    const QString folder1 = QFileInfo(m_uploaders.at(1)->lastFile).path();
    const QString folder2 = QFileInfo(m_uploaders.at(2)->lastFile).path();
    QSignalSpy removed(manager.get(), &UploadManager::sig_recordingRemoved);
    const auto removedTitles = [&removed] {
        QStringList titles;
        for (const QList<QVariant> &notice : qAsConst(removed))
            titles << notice.at(0).toString();
        return titles;
    };

    emit BridgeConnector::getInstance()->signalRemoveTask(during);
    // Still 2: the cancelled upload keeps its place and its recording until the uploader answers.
    // The third task has failed and is not counted.
    QCOMPARE(manager->uploadingCount(), 2);
    QVERIFY(QFileInfo::exists(folder0));
    emit BridgeConnector::getInstance()->signalRemoveTask(before);
    QCOMPARE(manager->uploadingCount(), 1);
    QVERIFY(!QFileInfo::exists(folder1));
    // The code 1 answers the cancellation. Only now do the task and its folder go, even though
    // another removal was completed in the meantime.
    emit m_uploaders.at(0)->sigUploadFinished(1);
    QCOMPARE(manager->uploadingCount(), 0);
    QVERIFY(!QFileInfo::exists(folder0));
    QVERIFY(!SettingsDataManager::Instance()->getUploadingVideoFlag());

    emit BridgeConnector::getInstance()->signalRemoveTask(failed);
    QVERIFY(!QFileInfo::exists(folder2));
    // Each recording that went is told once, as it goes.
    QCOMPARE(removedTitles(),
             QStringList({QStringLiteral("Video 1"), QStringLiteral("Video 0"), QStringLiteral("Video 2")}));
    QCOMPARE(QFileInfo(queuePath()).size(), 0);
    // The deletion of the uploaders is polled, as it may need a turn of the event loop after the
    // removal.
    QTRY_VERIFY(m_uploaders.at(0).isNull() && m_uploaders.at(1).isNull() && m_uploaders.at(2).isNull());
}

void TestUploadManager::failureDuringARemovalEndsTheRemoval_data()
{
    QTest::addColumn<bool>("storageFails");
    // The same end must follow from either route: a finish with code 2, or an error notification
    // without any finish before it.
    QTest::newRow("the storage transfer fails") << true;
    QTest::newRow("the web service refuses") << false;
}

// The user cancelled the upload while it ran; the transfer fails before its
// cancellation is answered. The task is gone: nothing says it failed, its
// recording goes, and a retry of it starts nothing.
void TestUploadManager::failureDuringARemovalEndsTheRemoval()
{
    QFETCH(bool, storageFails);
    auto manager = newManager();
    QVERIFY(writeAll(queuePath(), QByteArray()));
    QVERIFY(restore(*manager));
    const QString task = addTask(*manager, 0);
    // A guarded pointer of its own, so the last line can see the deletion of the uploader.
    QPointer<UploaderDouble> uploader = m_uploaders.at(0);
    uploader->transferring = true;
    const QString folder = QFileInfo(uploader->lastFile).path();
    QSignalSpy failed(BridgeConnector::getInstance(), &BridgeConnector::signalOneVideoFailed);
    QSignalSpy removed(manager.get(), &UploadManager::sig_recordingRemoved);

    emit BridgeConnector::getInstance()->signalRemoveTask(task);
    // The removal is pending, so the upload still counts. The failure sent next has to take the
    // place of the cancellation's answer.
    QCOMPARE(manager->uploadingCount(), 1);
    if (storageFails)
        emit uploader->sigUploadFinished(2);
    else
        emit uploader->sigErrorInfo(5, QStringLiteral("{\"errorString\":\"no\",\"httpStatus\":500}"));
    QCOMPARE(failed.size(), 0);
    QCOMPARE(manager->uploadingCount(), 0);
    QCOMPARE(removed.size(), 1);
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(queuedTasks().size(), 0);
    // A retry that wrongly found the task could make a new uploader or raise the count; both are
    // compared with their values before the signal.
    const int uploaders = m_uploaders.size();
    emit BridgeConnector::getInstance()->signalRetryPublish(task);
    QCOMPARE(m_uploaders.size(), uploaders);
    QCOMPARE(manager->uploadingCount(), 0);
    QTRY_VERIFY(uploader.isNull());
}

// The task succeeds while the user picks a target for its video: success is
// announced at once, and the video goes only after its copy.
void TestUploadManager::successWhileItsSaveDialogIsOpen()
{
    auto manager = newManager();
    QSignalSpy succeeded(BridgeConnector::getInstance(), &BridgeConnector::signalOneVideoSucceed);
    QSignalSpy ended(manager.get(), &UploadManager::sig_uploadEnded);
    QSignalSpy removed(manager.get(), &UploadManager::sig_recordingRemoved);
    const QString task = addTask(*manager, 0);
    const QString video = m_uploaders.at(0)->lastFile;
    const QString target = m_dir->path() + QStringLiteral("/kept.mp4");
    QPointer<UploaderDouble> uploader = m_uploaders.at(0);
    // The answer is prepared before the signal that opens the dialog. The callback runs while the
    // dialog is open, so the upload succeeds in the middle of the save.
    answerSaveDialog(target, nullptr, [&] {
        emit uploader->sigUploadFinished(3);
        emit uploader->sigErrorInfo(8, QString());
        // A failing QCOMPARE in here leaves only the lambda, not the test. The count is compared
        // once more after the save.
        QCOMPARE(succeeded.size(), 1);
        QVERIFY(QFileInfo::exists(video));
    });
    emit BridgeConnector::getInstance()->signalSaveVideoToLocal(task, true);
    QCOMPARE(succeeded.size(), 1);
    // The save takes the recording away, not the upload.
    QCOMPARE(ended.size(), 1);
    // Argument 1 tells whether the upload's end took the recording away. It is false here and true
    // in publishEndToEnd, where no save is open.
    QCOMPARE(ended.first().at(1).toBool(), false);
    // The full 1000 bytes of the recorded video must have arrived at the target before the source
    // is deleted.
    QCOMPARE(QFileInfo(target).size(), qint64(1000));
    QVERIFY(!QFileInfo::exists(video));
    // The save removes the video file alone and its folder stays, unlike after a plain success,
    // where the folder goes.
    QVERIFY(QFileInfo(QFileInfo(video).path()).isDir());
    QCOMPARE(manager->uploadingCount(), 0);
    // The save took it: the presenter is told then.
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().at(0).toString(), QStringLiteral("Video 0"));

    // A later save of the dialog's own video deletes nothing.
    const QString other = m_service->recordedVideo(1);
    answerSaveDialog(m_dir->path() + QStringLiteral("/other.mp4"), nullptr);
    QVERIFY(manager->saveVideoToLocalFunc(other, QStringLiteral("Other"), nullptr));
    QVERIFY(QFileInfo::exists(other));
    QCOMPARE(removed.size(), 1);
}

void TestUploadManager::progressWithoutTotalIsZero()
{
    auto manager = newManager();
    QSignalSpy progress(BridgeConnector::getInstance(), &BridgeConnector::signalUpdatePublishProgress);
    addTask(*manager, 0);
    // A total of 0 would mean dividing by zero; the expected progress is 0. With a total of 400
    // and 100 done the result is 100 * 100 / 400 = 25.
    emit m_uploaders.at(0)->sigUploadProcess(0, 0);
    emit m_uploaders.at(0)->sigUploadProcess(400, 100);
    QCOMPARE(progress.size(), 2);
    QCOMPARE(progress.at(0).at(1).toInt(), 0);
    QCOMPARE(progress.at(1).at(1).toInt(), 25);
}

void TestUploadManager::cancelAllThenRestoreAsFailed()
{
    QVERIFY(writeAll(queuePath(), QByteArray()));
    {
        auto manager = newManager();
        QVERIFY(restore(*manager));
        addTask(*manager, 0);
        addTask(*manager, 1);
        // Only the first task gets a video id. That difference decides below which task is
        // reported to the service after the restart.
        emit m_uploaders.at(0)->sigUploadStarted(QStringLiteral("v-0"), 2);
        m_uploaders.at(1)->transferring = true;
        // Taken before the cancellation: cancelling all uploads must leave the file byte for byte
        // as it was, so that the tasks are there at the next start.
        const QByteArray before = readAllInUploadManager(queuePath());
        manager->cancelAllUploads();
        QCOMPARE(manager->uploadingCount(), 0);
        QCOMPARE(m_uploaders.at(1)->cancels, 1);
        QCOMPARE(readAllInUploadManager(queuePath()), before);
    }
    // Forgets the two announcements of the first manager, so the spy now counts restored tasks
    // only.
    m_published->clear();
    auto restored = newManager();
    QVERIFY(restore(*restored));
    QCOMPARE(m_published->size(), 2);
    QCOMPARE(m_published->at(0).at(3).toInt(), int(UploadFailed));
    // The second entry is still Video 1: the restore keeps the order of the file.
    QCOMPARE(m_published->at(1).at(2).toString(), QStringLiteral("Video 1"));
    QCOMPARE(restored->uploadingCount(), 0);
    const QJsonArray tasks = queuedTasks();
    QCOMPARE(tasks.size(), 2);
    // The restored tasks carry no video id any more, so a later retry does not report the old
    // registration again.
    for (const QJsonValue &task : tasks)
        QCOMPARE(task.toObject().value(QStringLiteral("videoid")).toString(), QString());
    // One report for two tasks: v-0 was registered and is reported once, while the other had no id
    // to report. The request goes out in the background, hence the polling.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requestsTo(QStringLiteral("/api/v1/video/upload/finish")).size(), 1,
                              TestSuite::guardMs(20000));
    QVERIFY(m_service->requestsTo(QStringLiteral("/api/v1/video/upload/finish")).first().toObject()
                .value(QStringLiteral("body")).toString().contains(QStringLiteral("v-0")));
}

// What the queue file holds is in My Videos after a restart: every task a
// failed row the presenter can retry.
void TestUploadManager::myVideosAfterARestart()
{
    QVERIFY(writeAll(queuePath(), QByteArray()));
    {
        auto manager = newManager();
        QVERIFY(restore(*manager));
        addTask(*manager, 0, QStringLiteral("First"));
        // The first manager is destroyed at the end of this block, which plays the restart. The
        // queue file is all that passes from it to the next one.
        addTask(*manager, 1, QStringLiteral("Second"));
    }
    QCOMPARE(queuedTasks().size(), 2);
    m_published->clear();
    // Must exist before the restore, so that it is there when the tasks are announced.
    CPublishQueueWidget panel;
    auto restarted = newManager();
    QVERIFY(restore(*restarted));
    QCOMPARE(m_published->size(), 2);
    for (const QList<QVariant> &task : qAsConst(*m_published)) {
        CUploadTaskWidget *row = panel.taskWidget(task.at(0).toString());
        // Stops the test when the panel has no row for this id, before the pointer is used on the
        // next line.
        QVERIFY(row);
        QCOMPARE(row->statusText(), QStringLiteral("Upload failed"));
    }
}

// {video} and {cover}: a recorded video and the cover beside it.
void TestUploadManager::queueFileRoundTrip_data()
{
    QTest::addColumn<QByteArray>("stored");
    // Counts both the tasks announced and the entries in the queue file after the restore. The
    // keptAside column says whether a .broken copy of the stored bytes must exist.
    QTest::addColumn<int>("restored");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("screenScale");
    QTest::addColumn<bool>("keptAside");
    // The smallest entry with a title that is restored. The rows add single fields to it, so each
    // shows the effect of one change.
    const QByteArray full = "\"filepath\":\"{video}\",\"coverpath\":\"{cover}\",\"title\":\"A\"";
    QTest::newRow("missing numbers read as 0") << "{\"uploadarray\":[{" + full + "}]}" << 1 << 0 << 0 << false;
    QTest::newRow("state is ignored") << "{\"uploadarray\":[{" + full + ",\"state\":1,\"level\":4,\"screenscale\":2}]}"
                                      << 1 << 4 << 2 << false;
    // An entry without a cover is dropped, but its shape is valid, so no copy is kept aside.
    QTest::newRow("no cover") << QByteArray("{\"uploadarray\":[{\"filepath\":\"{video}\",\"title\":\"A\"}]}") << 0 << 0
                              << 0 << false;
    QTest::newRow("no file") << QByteArray("{\"uploadarray\":[{\"coverpath\":\"{cover}\"}]}") << 0 << 0 << 0 << false;
    // Two entries are no objects and are dropped. The third comes back although its level is a
    // text and is read as 0, and the copy is kept because of the wrong types.
    QTest::newRow("not objects, wrong types") << "{\"uploadarray\":[1,\"x\",{" + full + ",\"level\":\"high\"}]}" << 1 << 0
                                              << 0 << true;
    QTest::newRow("a number for a text") << "{\"uploadarray\":[{" + full + ",\"teamid\":7}]}" << 1 << 0 << 0 << true;
    QTest::newRow("root array") << "[{" + full + "}]" << 0 << 0 << 0 << true;
    QTest::newRow("uploadarray a text") << QByteArray("{\"uploadarray\":\"x\"}") << 0 << 0 << 0 << true;
    QTest::newRow("uploadarray missing") << QByteArray("{\"tasks\":[]}") << 0 << 0 << 0 << true;
    QTest::newRow("empty file") << QByteArray() << 0 << 0 << 0 << false;
    QTest::newRow("not JSON") << QByteArray("{\"uploadarray\": [") << 0 << 0 << 0 << true;
}

void TestUploadManager::queueFileRoundTrip()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, restored);
    QFETCH(int, level);
    QFETCH(int, screenScale);
    QFETCH(bool, keptAside);
    const QString video = m_service->recordedVideo(0);
    // The placeholders are filled in here because the rows are built before the recording exists:
    // init makes a new service for each row.
    stored.replace("{video}", video.toUtf8()).replace("{cover}", coverBeside(video).toUtf8());
    QVERIFY(writeAll(queuePath(), stored));
    auto manager = newManager();
    QVERIFY(restore(*manager));
    QCOMPARE(m_published->size(), restored);
    const QJsonArray tasks = queuedTasks();
    QCOMPARE(tasks.size(), restored);
    // What the file held is never lost: one of the wrong shape is kept as it was.
    QCOMPARE(readAllInUploadManager(queuePath() + QStringLiteral(".broken")), keptAside ? stored : QByteArray());
    if (restored == 0) {
        // A queue without tasks is written as a file of zero bytes, not as JSON with an empty
        // array. There is also no entry left to look at.
        QCOMPARE(QFileInfo(queuePath()).size(), 0);
        return;
    }
    QCOMPARE(m_published->first().at(3).toInt(), int(UploadFailed));
    QCOMPARE(tasks.at(0).toObject().value(QStringLiteral("level")).toInt(), level);
    QCOMPARE(tasks.at(0).toObject().value(QStringLiteral("screenscale")).toInt(), screenScale);
    // A stored state of 1 must come back as 0, as the row "state is ignored" shows; nothing is
    // running after a restart.
    QCOMPARE(tasks.at(0).toObject().value(QStringLiteral("state")).toInt(), 0);
    // An entry is written back with its full set of 12 keys, even when the stored one had only
    // three.
    QCOMPARE(tasks.at(0).toObject().keys().size(), 12);
}

// The file is read on a pool thread and its tasks queued a batch at a time:
// the restore returns at once and the event loop runs between batches.
void TestUploadManager::restoreLeavesTheWindowFree()
{
    const int count = 20000;
    const QString video = m_service->recordedVideo(0);
    // All entries name the same recording. Equal entries are not merged: the checks below expect
    // 20000 tasks.
    const QJsonObject task{{QStringLiteral("filepath"), video}, {QStringLiteral("coverpath"), coverBeside(video)},
                           {QStringLiteral("title"), QStringLiteral("A")}};
    QJsonArray tasks;
    for (int i = 0; i < count; ++i)
        tasks.append(task);
    QVERIFY(writeAll(queuePath(), queueOf(tasks)));
    auto manager = newManager();
    int turns = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&turns] { ++turns; });
    // A timer of 0 ms fires when the event loop comes round, so its count measures how often the
    // loop was free during the restore.
    ticker.start(0);
    manager->initUploadTasks();
    // Checked before the event loop has run again: the call must return with the restore still
    // open and nothing announced.
    QVERIFY(UploadManagerTestAccess::isRestoring(*manager));
    QCOMPARE(m_published->size(), 0);
    QVERIFY(QTest::qWaitFor([&] { return !UploadManagerTestAccess::isRestoring(*manager); }, TestSuite::guardMs(120000)));
    QCOMPARE(m_published->size(), count);
    QCOMPARE(queuedTasks().size(), count);
    // At least 20000 / 100 / 2 = 100 turns. That is half of one turn per 100 tasks, which leaves
    // room for turns the timer misses.
    QVERIFY2(turns >= count / 100 / 2, qPrintable(QString::number(turns)));
    // Restored tasks wait as failed for a retry, so none of them gets an uploader.
    QVERIFY(m_uploaders.isEmpty());
}

// Two tasks of one recording: removing one leaves the other's video.
void TestUploadManager::removalKeepsWhatAnotherTaskNames()
{
    auto manager = newManager();
    QVERIFY(writeAll(queuePath(), QByteArray()));
    QVERIFY(restore(*manager));
    const QString video = m_service->recordedVideo(0);
    // A second video in the same recording folder, so the tasks share the folder and the cover
    // even where their videos differ.
    const QString second = QFileInfo(video).path() + QStringLiteral("/clipfinal.mp4");
    QVERIFY(writeAll(second, "final"));
    const QString cover = coverBeside(video);
    // Used instead of addTask, which would pair a numbered recording with its own cover; here the
    // tasks have to name chosen files.
    const auto add = [&](const QString &file) {
        manager->addOneUploadTask(file, cover, QStringLiteral("T"), QString(), QStringLiteral("1"), 1, 1,
                                  QLatin1String(PublishFixture::Team), QStringLiteral("s1"), QString(), false);
        return m_published->last().at(0).toString();
    };
    const QString first = add(video);
    const QString other = add(second);
    const QString same = add(second);
    // All three uploads fail first, so the removals below take effect at once and wait for no
    // cancellation.
    for (const QPointer<UploaderDouble> &uploader : qAsConst(m_uploaders))
        emit uploader->sigUploadFinished(2);
    // The presenter hears of a recording that went, and of none that stayed.
    QSignalSpy removed(manager.get(), &UploadManager::sig_recordingRemoved);
    // Another task still names this video, so the file stays and no removal is told.
    emit BridgeConnector::getInstance()->signalRemoveTask(same);
    QVERIFY(QFileInfo::exists(second));
    QCOMPARE(removed.size(), 0);
    // No other task names this video, so it goes. The folder stays, because the remaining task
    // still needs its video and cover in it.
    emit BridgeConnector::getInstance()->signalRemoveTask(first);
    QVERIFY(!QFileInfo::exists(video));
    QVERIFY(QFileInfo::exists(second));
    QCOMPARE(removed.size(), 1);
    // The last task of the recording: now the whole folder goes with it, which makes the second
    // notice.
    emit BridgeConnector::getInstance()->signalRemoveTask(other);
    QVERIFY(!QFileInfo::exists(QFileInfo(video).path()));
    QCOMPARE(removed.size(), 2);
    QCOMPARE(removed.last().at(0).toString(), QStringLiteral("T"));
}

// How the queue is left once every upload is done: nothing to report.
void TestUploadManager::emptyOrMissingQueueIsTheEmptyQueue_data()
{
    QTest::addColumn<bool>("fileThere");
    QTest::newRow("empty file") << true;
    QTest::newRow("no file") << false;
}

void TestUploadManager::emptyOrMissingQueueIsTheEmptyQueue()
{
    QFETCH(bool, fileThere);
    QFile::remove(queuePath());
    if (fileThere)
        QVERIFY(writeAll(queuePath(), QByteArray()));
    // Set up before the manager, so warnings from its construction and from the restore are both
    // caught.
    MessageCapture log;
    auto manager = newManager();
    QVERIFY(restore(*manager));
    QCOMPARE(m_published->size(), 0);
    QVERIFY2(log.lines(QtWarningMsg).isEmpty(), qPrintable(log.joined()));
    QCOMPARE(log.count(QStringLiteral("parse json error")), 0);
    // QFileInfo gives a size of 0 for a missing file too, so this line holds whether or not the
    // restore wrote one.
    QCOMPARE(QFileInfo(queuePath()).size(), 0);
}

void TestUploadManager::addVideoIdSuccessInTheFile()
{
    QVERIFY(writeAll(queuePath(), QByteArray()));
    auto manager = newManager();
    QVERIFY(restore(*manager));
    addTask(*manager, 0, QStringLiteral("Keep"));
    QCOMPARE(queuedTasks().size(), 1);
    QCOMPARE(queuedTasks().at(0).toObject().value(QStringLiteral("title")).toString(), QStringLiteral("Keep"));
    emit m_uploaders.at(0)->sigUploadStarted(QStringLiteral("v-9"), 1);   // not registered yet
    QCOMPARE(queuedTasks().at(0).toObject().value(QStringLiteral("videoid")).toString(), QString());
    // The id is stored only with the value 2. It must reach the file at once, since after a
    // restart the file is the only source for the report to the service.
    emit m_uploaders.at(0)->sigUploadStarted(QStringLiteral("v-9"), 2);
    QCOMPARE(queuedTasks().at(0).toObject().value(QStringLiteral("videoid")).toString(), QStringLiteral("v-9"));
    emit m_uploaders.at(0)->sigUploadFinished(3);
    emit m_uploaders.at(0)->sigErrorInfo(8, QString());
    // The finished task leaves the queue, and as it was the last one the file shrinks to zero
    // bytes.
    QCOMPARE(QFileInfo(queuePath()).size(), 0);
}

void TestUploadManager::folderReplies_data()
{
    // Reply i uses codes 2 * i and 2 * i + 1, so two replies need four numbers.
    QTest::addColumn<QList<int>>("codes");        // network error and return code of each reply, in pairs
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("deepestFolder");   // of the first space after the replies
    const auto reply = [](const QJsonArray &spaces) {
        return QString::fromUtf8(QJsonDocument(QJsonObject{
            {QStringLiteral("code"), 0}, {QStringLiteral("data"), QJsonObject{{QStringLiteral("spaces"), spaces}}}}).toJson());
    };
    const QString nested = reply({PublishFixture::space(QStringLiteral("s1"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})});
    // Both folder chains end in c, so the deepest folder is the same for either. The second
    // "update" is what shows that a change of order is noticed.
    const QString reordered = reply({PublishFixture::space(QStringLiteral("s1"), {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")})});
    QTest::newRow("same reply twice") << QList<int>{0, 0, 0, 0} << QStringList{nested, nested}
                                      << QStringList{"update", "unchanged"} << "c";
    QTest::newRow("folder order changed") << QList<int>{0, 0, 0, 0} << QStringList{nested, reordered}
                                          << QStringList{"update", "update"} << "c";
    QTest::newRow("space without folders")
        << QList<int>{0, 0} << QStringList{reply({QJsonObject{{QStringLiteral("spaceId"), QStringLiteral("s9")}}})}
        << QStringList{"update"} << "";
    QTest::newRow("not a member") << QList<int>{0, 7090} << QStringList{QString()} << QStringList{"switch team"} << "";
    QTest::newRow("left the team") << QList<int>{0, 7100} << QStringList{QString()} << QStringList{"switch team"} << "";
    // The network error wins: the return code is not looked at, and the user is not told to switch
    // teams.
    QTest::newRow("7090 with a network error") << QList<int>{99, 7090} << QStringList{QString()}
                                               << QStringList{"network error"} << "";
    // Four unusable replies in a row: none may raise a signal or leave a space behind.
    QTest::newRow("not JSON, no data, spaces not an array, empty")
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0}
        << QStringList{"{\"data\":", "{\"code\":0}", "{\"data\":{\"spaces\":{}}}", QString()} << QStringList{} << "";
}

void TestUploadManager::folderReplies()
{
    QFETCH(QList<int>, codes);
    QFETCH(QStringList, replies);
    QFETCH(QStringList, expected);
    QFETCH(QString, deepestFolder);
    UploadManager manager;
    // One list for four signals, so the comparison covers their order and any signal that should
    // not have come.
    QStringList seen;
    connect(&manager, &UploadManager::sig_spaceFolderUpdate, this, [&] { seen << QStringLiteral("update"); });
    connect(&manager, &UploadManager::sig_reqSpaceFolderInfoFinished, this, [&] { seen << QStringLiteral("unchanged"); });
    connect(&manager, &UploadManager::sig_notifyNetworkError, this, [&] { seen << QStringLiteral("network error"); });
    connect(&manager, &UploadManager::sig_toTipUserSwitchTeam, this, [&] { seen << QStringLiteral("switch team"); });
    for (int i = 0; i < replies.size(); ++i)
        manager.slot_getTeamSpaceFolders(codes.at(2 * i), codes.at(2 * i + 1), replies.at(i));
    QCOMPARE(seen, expected);
    QString deepest;
    const QVector<TeamSpaceInfo> spaces = manager.teamSpaceFolders();
    if (!spaces.isEmpty()) {
        // Goes down through the first folder on each level until one has no children, which shows
        // that nested folders are kept and not only the top level. Without any space the result
        // stays empty.
        QVector<SpaceFolderInfo> level = spaces.first().folders;
        while (!level.isEmpty()) {
            deepest = level.first().resourceId;
            level = level.first().folders;
        }
    }
    QCOMPARE(deepest, deepestFolder);
}

// Only a video of one recording folder is restored, with its cover beside
// it; nothing a refused entry names is touched.
void TestUploadManager::entriesOutsideTheRecordingsRefused_data()
{
    // {outside}: a folder outside the recordings, {root}: the recordings,
    // {rec}: a recording folder, {home}: the home folder.
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("cover");
    QTest::addColumn<bool>("restored");
    // The first two rows are the accepted forms. The refused rows each break a rule about the
    // place, the name or the kind of the file.
    QTest::newRow("a recording's video") << "{rec}/video.mp4" << "{rec}/cover.jpg" << true;
    QTest::newRow("the default cover") << "{rec}/video.mp4" << "{default}" << true;
    QTest::newRow("a key in ~/.ssh") << "{home}/.ssh/id_ed25519" << "{rec}/cover.jpg" << false;
    QTest::newRow("a key as the cover") << "{rec}/video.mp4" << "{home}/.ssh/id_ed25519" << false;
    QTest::newRow("a folder outside") << "{outside}/x/video.mp4" << "{outside}/x/video.mp4" << false;
    // The folder name has the form of a recording's start time, but the folder is a link. The name
    // alone must not be enough.
    QTest::newRow("a link out of the recordings") << "{root}/20240301-120000.000/video.mp4"
                                                  << "{root}/20240301-120000.000/cover.jpg" << false;
    QTest::newRow("a linked video") << "{rec}/linked.mp4" << "{rec}/cover.jpg" << false;
    QTest::newRow("the recordings folder itself") << "{root}/video.mp4" << "{root}/cover.jpg" << false;
    QTest::newRow("a folder not named by a start") << "{root}/keep/video.mp4" << "{root}/keep/cover.jpg" << false;
    QTest::newRow("climbing out") << "{rec}/../../x/video.mp4" << "{rec}/cover.jpg" << false;
    QTest::newRow("a folder for a video") << "{rec}" << "{rec}/cover.jpg" << false;
    QTest::newRow("a missing video") << "{rec}/gone.mp4" << "{rec}/cover.jpg" << false;
}

void TestUploadManager::entriesOutsideTheRecordingsRefused()
{
    QFETCH(QString, video);
    QFETCH(QString, cover);
    QFETCH(bool, restored);
    const QString outside = m_dir->path() + QStringLiteral("/outside");
    const QString root = m_service->recordingsRoot();
    const QString recording = QFileInfo(m_service->recordedVideo(0)).path();
    QVERIFY(QDir().mkpath(outside + QStringLiteral("/x")));
    // The link leads to a folder that holds a real video.mp4 and cover.jpg, so this row is not
    // refused for missing files.
    QVERIFY(QFile::link(outside, root + QStringLiteral("/20240301-120000.000")));
    // The link is made before its target exists; the loop over the list below writes the target.
    QVERIFY(QFile::link(outside + QStringLiteral("/video.mp4"), recording + QStringLiteral("/linked.mp4")));
    // Takes the path by value, since replace() changes the string it is called on. A row may
    // contain any of the placeholders; those it lacks change nothing.
    const auto expand = [&](QString path) {
        return path.replace(QStringLiteral("{outside}"), outside)
            .replace(QStringLiteral("{root}"), root)
            .replace(QStringLiteral("{rec}"), recording)
            .replace(QStringLiteral("{home}"), QDir::homePath())
            .replace(QStringLiteral("{default}"), UploadManager::defaultCoverPath());
    };
    video = expand(video);
    cover = expand(cover);
    // The files that most refused rows name do exist, so those refusals rest on where a file lies.
    // The list also serves at the end to check that none was deleted.
    const QStringList made{outside + QStringLiteral("/x/video.mp4"), outside + QStringLiteral("/video.mp4"),
                           outside + QStringLiteral("/cover.jpg"), recording + QStringLiteral("/cover.jpg"),
                           root + QStringLiteral("/video.mp4"), root + QStringLiteral("/cover.jpg"),
                           root + QStringLiteral("/keep/video.mp4"), root + QStringLiteral("/keep/cover.jpg"),
                           QDir::homePath() + QStringLiteral("/.ssh/id_ed25519")};
    for (const QString &file : made)
        QVERIFY(writeAll(file, "secret"));
    // The title is left out: the video and cover paths are enough for an entry to be restored.
    const QJsonObject task{{QStringLiteral("filepath"), video}, {QStringLiteral("coverpath"), cover}};
    QVERIFY(writeAll(queuePath(), queueOf({task})));

    MessageCapture log;
    auto manager = newManager();
    QVERIFY(restore(*manager));
    QCOMPARE(m_published->size(), restored ? 1 : 0);
    QCOMPARE(log.count(QStringLiteral("queue entry refused")), restored ? 0 : 1);
    // A refused entry also leaves the queue file, so it is not looked at again at the next start.
    QCOMPARE(queuedTasks().size(), restored ? 1 : 0);
    for (const QString &file : made)
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    // Deletes the whole .ssh folder under the home path. This relies on the tests running with a
    // home of their own, so keep the isolation check in initTestCase ahead of it.
    QDir(QDir::homePath() + QStringLiteral("/.ssh")).removeRecursively();
}

void TestUploadManager::localSaveFolders()
{
    UploadManager manager;
    const QString video = m_service->recordedVideo(0);
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The first proposal is the desktop when that folder exists and the home folder otherwise, so
    // the test holds on machines without a desktop.
    const QString firstFolder = QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
    const QString chosen = m_dir->path() + QStringLiteral("/chosen");
    QVERIFY(QDir().mkpath(chosen));
    QSignalSpy saving(&manager, &UploadManager::sig_toTipUserSaving);

    QString proposed;
    // An empty answer plays a cancelled dialog: the save returns false and no saving notice is
    // sent. The proposed path is still recorded for the checks.
    answerSaveDialog(QString(), &proposed);
    QVERIFY(!manager.saveVideoToLocalFunc(video, QString(), nullptr));
    QCOMPARE(QFileInfo(proposed).path(), firstFolder);
    // Without a title the proposed name is made of a fixed prefix, eight digits, six digits and
    // the extension.
    QVERIFY(QFileInfo(proposed).fileName().contains(QRegularExpression(QStringLiteral("^Ocuvi Video_\\d{8}_\\d{6}\\.mp4$"))));
    QVERIFY(saving.isEmpty());

    answerSaveDialog(chosen + QStringLiteral("/first"), &proposed);
    // The slashes and the control character are dropped from the title, so "../a/b" becomes "..ab"
    // and cannot lead to another folder.
    QVERIFY(manager.saveVideoToLocalFunc(video, QStringLiteral("../a/b\x01 title"), nullptr));
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("..ab title"));
    // The chosen name had no extension; the saved file gets .mp4 added.
    QCOMPARE(QFileInfo(chosen + QStringLiteral("/first.mp4")).size(), qint64(1000));
    QCOMPARE(saving.size(), 1);

    answerSaveDialog(QString(), &proposed);
    // A title of dots alone is not usable as a file name, so the proposal falls back to the
    // made-up one. The folder is now the one chosen in the successful save before.
    QVERIFY(!manager.saveVideoToLocalFunc(video, QStringLiteral(".."), nullptr));
    QCOMPARE(QFileInfo(proposed).path(), chosen);
    QVERIFY(QFileInfo(proposed).fileName().startsWith(QStringLiteral("Ocuvi Video_")));
}

void TestUploadManager::localSaveOntoSourceAndFailedCopy()
{
    UploadManager manager;
    QSignalSpy failed(&manager, &UploadManager::sig_localSaveFailed);
    const QString video = m_service->recordedVideo(0);
    // Choosing the video itself as the target must count as a success and leave its 1000 bytes
    // alone; emptying the target before copying would destroy the source.
    answerSaveDialog(video, nullptr);
    QVERIFY(manager.saveVideoToLocalFunc(video, QString(), nullptr));
    QCOMPARE(QFileInfo(video).size(), qint64(1000));

    const QString target = m_dir->path() + QStringLiteral("/old.mp4");
    // An older file stands at the target, so the failed copy below has something to lose.
    QVERIFY(writeAll(target, "old copy"));
    answerSaveDialog(target, nullptr);
    QVERIFY(!manager.saveVideoToLocalFunc(m_dir->path() + QStringLiteral("/gone.mp4"), QString(), nullptr));
    QCOMPARE(readAllInUploadManager(target), QByteArray("old copy"));
    QCOMPARE(failed.size(), 1);
    // The old file is the only one in the directory: a failed copy leaves no partial file. The
    // service's folder is not listed, as the filter takes files only.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("old.mp4")});
}

// The studio's own uploader against the local service: a small video goes
// into a seeded folder, success is announced and its recording folder goes.
void TestUploadManager::publishEndToEnd()
{
    // Built without newManager, so no factory is set and the manager uses its own uploader.
    UploadManager manager;
    QSignalSpy succeeded(BridgeConnector::getInstance(), &BridgeConnector::signalOneVideoSucceed);
    QSignalSpy failed(BridgeConnector::getInstance(), &BridgeConnector::signalOneVideoFailed);
    QSignalSpy ended(&manager, &UploadManager::sig_uploadEnded);
    const QString video = m_service->recordedVideo(0, 300000);
    const QString cover = QFileInfo(video).path() + QStringLiteral("/cover.jpg");
    // Replaces the text file of the other tests with a real picture, as this cover goes through
    // the real uploader.
    QImage(64, 36, QImage::Format_RGB32).save(cover);
    manager.addOneUploadTask(video, cover, QStringLiteral("End to end"), QStringLiteral("about"), QStringLiteral("3"), 4,
                             1, QLatin1String(PublishFixture::Team), QStringLiteral("s1"), QStringLiteral("f3"), false);
    QCOMPARE(manager.uploadingCount(), 1);
    QVERIFY(succeeded.wait(TestSuite::guardMs(60000)));
    QVERIFY(failed.isEmpty());
    QCOMPARE(succeeded.first().at(2).toString(), QStringLiteral("End to end"));
    QCOMPARE(succeeded.first().at(5).toString(), QStringLiteral("f3"));
    // The id is chosen by the service, so the test can only ask that there is one.
    QVERIFY(!succeeded.first().at(1).toString().isEmpty());
    QCOMPARE(manager.uploadingCount(), 0);
    QVERIFY(!QFileInfo::exists(QFileInfo(video).path()));
    // The presenter hears where the video went and that the recording here did.
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.first(), (QList<QVariant>{QStringLiteral("End to end"), true}));
    QVERIFY(!SettingsDataManager::Instance()->getUploadingVideoFlag());
    // Asks the service what it stored: one object with all 300000 bytes of the video.
    const QJsonArray objects = m_service->service().get(QStringLiteral("/_local/storage/objects")).json().value(QStringLiteral("data")).toArray();
    QCOMPARE(objects.size(), 1);
    QCOMPARE(objects.first().toObject().value(QStringLiteral("size")).toInt(), 300000);
}

// The studio's own uploader against a web service that takes the
// connection and never answers: once the request's time-out (short here)
// runs out, the task fails with the reason the presenter is told.
void TestUploadManager::silentServiceFailsWithAReason()
{
    QTcpServer silent;
    // The server listens but takes no connection from its queue, so a client can connect and then
    // waits in vain for an answer.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    const QByteArray base = qgetenv("OCUVI_SERVICE_BASE_URL");
    // Both variables are set before the manager is built, so that its requests go to the silent
    // server and give up after 300 ms.
    qputenv("OCUVI_SERVICE_BASE_URL", QByteArrayLiteral("http://127.0.0.1:") + QByteArray::number(silent.serverPort()));
    qputenv("OCUVI_NET_TIMEOUT_MS", "300");
    UploadManager manager;
    QSignalSpy failed(BridgeConnector::getInstance(), &BridgeConnector::signalOneVideoFailed);
    const QString taskId = addTask(manager, 0, QStringLiteral("Unanswered"));
    // The result is kept and checked after the environment has been put back. A failing QVERIFY
    // leaves the function at once, and the tests that follow would inherit the silent server and
    // the short time-out.
    const bool failedInTime = failed.wait(TestSuite::guardMs(60000));
    qunsetenv("OCUVI_NET_TIMEOUT_MS");
    qputenv("OCUVI_SERVICE_BASE_URL", base);
    QVERIFY(failedInTime);
    QCOMPARE(failed.first().at(0).toString(), taskId);
    QCOMPARE(failed.first().at(1).toString(), UploadManager::tr("The upload service did not answer."));
    // A connection is queued at the server, so the task failed for want of an answer and not
    // because nothing could be reached.
    QVERIFY(silent.hasPendingConnections());
}

OCUVI_TEST_CLASS(TestUploadManager)
#include "tst_uploadmanager.moc"
