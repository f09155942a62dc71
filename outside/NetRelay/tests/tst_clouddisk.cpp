/*
 * Runs the cloud-disk tasks against a real local service process and checks which signals they
 * send, what the service recorded and what was logged. One account and one service serve the whole
 * class, while each test resets the service and signs in anew through signIn(). startTask() hides
 * that three tasks run on the test's thread and the registration runs in the thread pool. Failure
 * cases script the service's answer for one route before the task starts, so the order is sign in,
 * script, start, then wait for signals.
 */
#include "CoreEngine.h"
#include "CosUploadTask.h"
#include "GetCloudFileInfoTask.h"
#include "LocalServiceProcess.h"
#include "MessageCapture.h"
#include "QueryFileTransitionStateTask.h"
#include "QueuedSignalSpy.h"
#include "TempHome.h"
#include "TestSuite.h"
#include "UploadToCloudThreadTask.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

using VyoEngine::CoreEngine;

namespace {

const QString kDiskEmail = QStringLiteral("presenter@localhost");
const QString kDiskPassword = QStringLiteral("s3cret pass");
const QString kObjectRoute = QStringLiteral("/api/v1/disk/object");
const QString kFileRoute = QStringLiteral("/api/v1/disk/file");
const QString kStateRoute = QStringLiteral("/api/v1/disk/file/state");
const QString kInfoRoute = QStringLiteral("/api/v1/disk/file/info");
// An upper bound for a wait: a passing test goes on as soon as its signal arrives.
const int kDiskWaitMs = 20000;

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The names of the signals one task sent, in order, as its owner sees them.
class SignalLog : public QObject
{
public:
    QStringList names;
    // Runs parallel to names: args.at(i) holds the arguments of the signal names.at(i).
    QList<QVariantList> args;

    template <typename Sender, typename... Args>
    void watch(Sender *sender, void (Sender::*signal)(Args...), const QString &name)
    {
        // The queued connection delivers through the log's own event loop, also for a task that
        // emits in a pool thread, so both lists are changed in one thread. Passing the log as
        // context ends the connection when the log is destroyed.
        connect(
            sender, signal, this, [this, name](Args... values) {
                names.append(name);
                // The pack expands to one QVariant per signal argument, so one watch() serves
                // signals of different arity.
                args.append(QVariantList{QVariant::fromValue(values)...});
            },
            Qt::QueuedConnection);
    }
};

} // namespace

// The cloud-disk tasks against the local service: upload, registration,
// conversion state and file information.
class TestCloudDisk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void uploadRegisterPollAndRead_data();
    void uploadRegisterPollAndRead();
    void refusalsAndFailures_data();
    void refusalsAndFailures();
    void abortedTaskSendsNothing_data();
    void abortedTaskSendsNothing();
    void unusableFileIsNotSent_data();
    void unusableFileIsNotSent();

private:
    QString signIn();
    QString writeFile(const QString &name, qint64 size);
    // Starts the named task and logs its signals; the pool task's abort flag
    // goes to *flag.
    void startTask(const QString &task, SignalLog *log, std::shared_ptr<std::atomic_bool> *flag = nullptr);
    // The task last started on the test's thread, owned here until cleanup() deletes it. It stays
    // null for the registration, which is handed to the thread pool.
    QObject *m_current = nullptr;

    // Must stay declared before m_service, whose initializer reads its data directory.
    TempHome m_home;
    LocalServiceProcess m_service{m_home.dataDir() + QStringLiteral("/localservice")};
    QTemporaryDir m_files;
};

void TestCloudDisk::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(m_files.isValid());
    QVERIFY2(m_service.addAccount(kDiskEmail, kDiskPassword), qPrintable(m_service.output()));
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
}

void TestCloudDisk::init()
{
    // The variable belongs to the whole process, so it is set again for each test instead of once
    // for the class.
    qputenv("OCUVI_SERVICE_BASE_URL", m_service.baseUrl().toString().toUtf8());
    QVERIFY(m_service.reset());
}

void TestCloudDisk::cleanup()
{
    // A failed check leaves the test function early, so the task is deleted here and not at the
    // end of the tests.
    delete m_current;
    m_current = nullptr;
    CoreEngine::instance()->clearSignedInUser();
}

// The session signed in as the studio does; returns its access token.
QString TestCloudDisk::signIn()
{
    const QByteArray body = compact({{QStringLiteral("account"), kDiskEmail}, {QStringLiteral("password"), kDiskPassword}});
    const QJsonObject data = m_service.post(QStringLiteral("/api/v1/account/login"), body).json().value(QStringLiteral("data")).toObject();
    VyoEngine::SessionUser user;
    // JSON numbers arrive as double, which is exact for ids up to 2^53.
    user.userId = quint64(data.value(QStringLiteral("userId")).toDouble());
    user.email = kDiskEmail;
    CoreEngine::instance()->setSignedInUser(user);
    const QString token = data.value(QStringLiteral("accessToken")).toString();
    // The expiry lies an hour ahead so that the token counts as current for the length of a test.
    CoreEngine::instance()->getLoginObject()->setLoginTokens(token, data.value(QStringLiteral("refreshToken")).toString(),
                                                             QString(), QDateTime::currentDateTimeUtc().addSecs(3600));
    // Drops the recorded login, so that requests() starts with the test's own traffic. The issued
    // tokens stay valid, as the upload that follows relies on them.
    m_service.reset();
    return token;
}

// Sparse: a size past the upload cap costs no disk.
QString TestCloudDisk::writeFile(const QString &name, qint64 size)
{
    const QString path = m_files.filePath(name);
    QFile file(path);
    // Writes at most 4096 bytes and lets resize() add the rest as a hole: 1000 gives 1000 bytes of
    // 'd', 3145735 gives 4096 of them followed by zeros. The size is capped before the cast to
    // int, so a large value cannot overflow it.
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(int(qMin<qint64>(size, 4096)), 'd')) < 0
        || !file.resize(size))
        return QString();
    return path;
}

void TestCloudDisk::startTask(const QString &task, SignalLog *log, std::shared_ptr<std::atomic_bool> *flag)
{
    if (task == QLatin1String("upload")) {
        auto *upload = new CosUploadTask(writeFile(QStringLiteral("slides.pptx"), 1000));
        // The signals are connected after run(), here and for the other two tasks on this thread.
        // That holds only while a task answers later, from the event loop; one that emitted inside
        // run() would go unnoticed and the test would time out.
        upload->run();
        log->watch(upload, &CosUploadTask::signalNotifyUpload, QStringLiteral("notify"));
        log->watch(upload, &CosUploadTask::signalUploadFailed, QStringLiteral("failed"));
        log->watch(upload, &CosUploadTask::signalShouldRefreshToken, QStringLiteral("token"));
        m_current = upload;
    } else if (task == QLatin1String("register")) {
        auto *registration = new UploadToCloudThreadTask(QStringLiteral("k1"), QStringLiteral("n.docx"));
        log->watch(registration, &UploadToCloudThreadTask::signalUploadFinished, QStringLiteral("finished"));
        log->watch(registration, &UploadToCloudThreadTask::signalShouldRefreshAccessToken, QStringLiteral("token"));
        // The flag is shared, so it outlives the task. It has to be fetched before start(),
        // because from then on the pool may run and delete the task at once.
        if (flag)
            *flag = registration->abortFlag();
        // Unlike the other branches, the signals are connected before the start, since the pool
        // thread could finish before this function returns.
        QThreadPool::globalInstance()->start(registration);
    } else if (task == QLatin1String("state")) {
        auto *query = new QueryFileTransitionStateTask(QStringLiteral("f1"), true);
        query->run();
        log->watch(query, &QueryFileTransitionStateTask::signalQuertyStateFinished, QStringLiteral("state"));
        log->watch(query, &QueryFileTransitionStateTask::signalQueryFailed, QStringLiteral("failed"));
        log->watch(query, &QueryFileTransitionStateTask::signalShouldRefreshAccessToken, QStringLiteral("token"));
        m_current = query;
    } else {
        auto *info = new GetCloudFileInfoTask(QStringLiteral("f1"), false);
        info->run();
        log->watch(info, &GetCloudFileInfoTask::signalGetInfoFinished, QStringLiteral("info"));
        log->watch(info, &GetCloudFileInfoTask::signalGetInfoFailed, QStringLiteral("failed"));
        log->watch(info, &GetCloudFileInfoTask::signalShouldRefreshAccessToken, QStringLiteral("token"));
        m_current = info;
    }
}

void TestCloudDisk::uploadRegisterPollAndRead_data()
{
    // States as the polls below see them: 1 while pending, then 2 for converted or 3 for failed.
    QTest::addColumn<int>("pendingPolls");
    QTest::addColumn<int>("finalState");
    QTest::newRow("converted after two polls") << 2 << 2;
    QTest::newRow("conversion failed") << 1 << 3;
}

// The steps as the studio chains them; progress ends at the total, and
// no log line holds the token.
void TestCloudDisk::uploadRegisterPollAndRead()
{
    QFETCH(int, pendingPolls);
    QFETCH(int, finalState);
    const QString token = signIn();
    // The JSON is passed as a string value and must come back character for character at the end
    // of the chain.
    const QString info = QStringLiteral("{\"vyoFileType\":\"vyo-doc\",\"output\":{\"PDF\":{\"path\":\"a.pdf\"}}}");
    QCOMPARE(m_service.post(QStringLiteral("/_local/disk/conversion"),
                            compact({{QStringLiteral("pendingPolls"), pendingPolls}, {QStringLiteral("state"), finalState},
                                     {QStringLiteral("path"), QStringLiteral("content/disk/x/")},
                                     {QStringLiteral("file"), info}}))
                 .status,
             200);
    // 3145735 bytes: the odd 7 keeps the size off a round block boundary, so a lost last piece
    // would show in the totals.
    const qint64 size = 3 * 1024 * 1024 + 7;
    // The name holds characters that mean something in an address (&, #, %20). It must be escaped
    // once and come back unchanged, with "50%20 off" not turned into "50 off".
    const QString name = QStringLiteral("Report & notes #1, 50%20 off.docx");
    MessageCapture capture;

    CosUploadTask upload(writeFile(name, size));
    upload.run();
    QSignalSpy progress(&upload, &CosUploadTask::signalUploadProgress);
    QSignalSpy notified(&upload, &CosUploadTask::signalNotifyUpload);
    QVERIFY(notified.wait(kDiskWaitMs));
    QVERIFY(!progress.isEmpty());
    // Strictly growing: a repeated value fails as well as one that goes back.
    for (int i = 1; i < progress.size(); ++i)
        QVERIFY(progress.at(i).at(0).toULongLong() > progress.at(i - 1).at(0).toULongLong());
    QCOMPARE(progress.last().at(0).toULongLong(), qulonglong(size));
    QCOMPARE(progress.last().at(1).toULongLong(), qulonglong(size));
    const QString objectKey = notified.first().at(0).toString();
    QVERIFY(!objectKey.isEmpty());
    QCOMPARE(notified.first().at(1).toString(), name);

    // Created on the heap because the pool takes it over; the pointer is not used after start().
    auto *registration = new UploadToCloudThreadTask(objectKey, name);
    QueuedSignalSpy registered(registration, &UploadToCloudThreadTask::signalUploadFinished);
    QThreadPool::globalInstance()->start(registration);
    QVERIFY(registered.wait(kDiskWaitMs));
    QCOMPARE(registered.first().at(0).toBool(), true);
    const QString fileId = registered.first().at(1).toString();
    QVERIFY(!fileId.isEmpty());

    // Makes pendingPolls + 1 queries, each with a fresh task: two pending polls give the states 1,
    // 1, 2, and one gives 1, 3.
    for (int poll = 0; poll <= pendingPolls; ++poll) {
        QueryFileTransitionStateTask query(fileId, false);
        query.run();
        QSignalSpy state(&query, &QueryFileTransitionStateTask::signalQuertyStateFinished);
        QVERIFY(state.wait(kDiskWaitMs));
        QCOMPARE(state.first().at(0).toString(), fileId);
        QCOMPARE(state.first().at(1).toInt(), poll < pendingPolls ? 1 : finalState);
    }

    GetCloudFileInfoTask fileInfo(fileId, true);
    fileInfo.run();
    QSignalSpy read(&fileInfo, &GetCloudFileInfoTask::signalGetInfoFinished);
    QSignalSpy failed(&fileInfo, &GetCloudFileInfoTask::signalGetInfoFailed);
    // Waits for either outcome, so a failed conversion need not run into the time-out before it is
    // judged.
    QTRY_COMPARE_WITH_TIMEOUT(read.size() + failed.size(), 1, kDiskWaitMs);
    QCOMPARE(read.size(), finalState == 2 ? 1 : 0);
    if (finalState == 2) {
        QCOMPARE(read.first().at(0).toString(), QStringLiteral("content/disk/x/"));
        QCOMPARE(read.first().at(1).toString(), info);
    }
    const QString log = capture.joined();
    QVERIFY(log.contains(QStringLiteral("[Proxy] PUT /api/v1/disk/object 200")));
    QVERIFY(!log.contains(token));
    // The conversion setup was posted before the upload, yet the upload is expected first: the
    // service's own control route is not among the recorded requests.
    const QJsonObject put = m_service.requests().first().toObject();
    QCOMPARE(put.value(QStringLiteral("path")).toString(), kObjectRoute);
    QCOMPARE(put.value(QStringLiteral("headers")).toObject().value(QStringLiteral("x-ocuvi-access-token")).toString(), token);
}

void TestCloudDisk::refusalsAndFailures_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    const QByteArray refused("{\"code\":1006,\"msg\":\"token\"}");
    const QByteArray serverError("{\"code\":1500,\"msg\":\"boom\"}");
    const QByteArray noKeys("{\"code\":0,\"msg\":\"ok\",\"data\":{}}");
    const QStringList tasks{QStringLiteral("upload"), QStringLiteral("register"), QStringLiteral("state"), QStringLiteral("info")};
    const QStringList paths{kObjectRoute, kFileRoute, kStateRoute, kInfoRoute};
    // Parallel to tasks and paths. The registration has no separate failure signal; it reports
    // through "finished" with false.
    const QStringList failures{QStringLiteral("failed"), QStringLiteral("finished"), QStringLiteral("failed"),
                               QStringLiteral("failed")};
    for (int i = 0; i < tasks.size(); ++i) {
        const QByteArray task = tasks.at(i).toLatin1();
        // The HTTP status decides, not the code alone: 1006 with a 401 asks for a new token, while
        // the same body in a 200 in the next row is an ordinary failure.
        QTest::newRow((task + ": token refused").constData()) << tasks.at(i) << paths.at(i) << 401 << refused << QStringLiteral("token");
        QTest::newRow((task + ": 1006 without 401").constData()) << tasks.at(i) << paths.at(i) << 200 << refused << failures.at(i);
        QTest::newRow((task + ": server error").constData()) << tasks.at(i) << paths.at(i) << 500 << serverError << failures.at(i);
        // Code 0 without the expected data must not pass as a success with empty values.
        QTest::newRow((task + ": keys missing").constData()) << tasks.at(i) << paths.at(i) << 200 << noKeys << failures.at(i);
    }
    // The empty path means that nothing is scripted; the service itself has to refuse the token.
    QTest::newRow("upload: token unknown to the service") << QStringLiteral("upload") << QString() << 0 << QByteArray()
                                                          << QStringLiteral("token");
}

// Exactly one signal per task: a refused token asks for a refresh only.
void TestCloudDisk::refusalsAndFailures()
{
    QFETCH(QString, task);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    signIn();
    if (path.isEmpty())
        CoreEngine::instance()->getLoginObject()->setLoginTokens(QStringLiteral("access-never-issued"), QString(), QString(),
                                                                 QDateTime::currentDateTimeUtc().addSecs(3600));
    else
        QVERIFY(m_service.script(path, status, body));
    SignalLog log;
    startTask(task, &log);
    QTRY_VERIFY_WITH_TIMEOUT(!log.names.isEmpty(), kDiskWaitMs);
    // Leaves time for a second signal, which the comparison of the whole list would then reveal.
    QTest::qWait(50);
    QCOMPARE(log.names, QStringList{expected});
    if (expected == QLatin1String("finished"))
        QCOMPARE(log.args.first(), (QVariantList{false, QString()}));
}

void TestCloudDisk::abortedTaskSendsNothing_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("path");
    QTest::newRow("upload") << QStringLiteral("upload") << kObjectRoute;
    QTest::newRow("register") << QStringLiteral("register") << kFileRoute;
    QTest::newRow("state") << QStringLiteral("state") << kStateRoute;
    QTest::newRow("info") << QStringLiteral("info") << kInfoRoute;
}

// A second task of the same kind, not aborted, marks when the first one's
// answer would have come.
void TestCloudDisk::abortedTaskSendsNothing()
{
    QFETCH(QString, task);
    QFETCH(QString, path);
    signIn();
    // Delays the answer by 300 ms, which leaves time to abort, and scripts it twice, once for each
    // of the two tasks.
    QVERIFY(m_service.script(path, 500, "{\"code\":1500,\"msg\":\"late\"}", 300, 2));
    SignalLog aborted;
    std::shared_ptr<std::atomic_bool> flag;
    startTask(task, &aborted, &flag);
    // Tested first because m_current is null for the registration, and the casts below would then
    // fall through to a call on a null pointer.
    if (flag)
        *flag = true;
    else if (auto *upload = qobject_cast<CosUploadTask *>(m_current))
        upload->abort();
    else if (auto *query = qobject_cast<QueryFileTransitionStateTask *>(m_current))
        query->abort();
    else
        qobject_cast<GetCloudFileInfoTask *>(m_current)->abort();
    // startTask() overwrites m_current, so the aborted task moves to its own owner. It stays alive
    // to the end of the test, which keeps a late signal possible and the check meaningful.
    const std::unique_ptr<QObject> first(m_current);
    m_current = nullptr;
    SignalLog sentinel;
    startTask(task, &sentinel);
    QTRY_VERIFY_WITH_TIMEOUT(!sentinel.names.isEmpty(), kDiskWaitMs);
    QTest::qWait(50);
    QCOMPARE(aborted.names, QStringList());
}

void TestCloudDisk::unusableFileIsNotSent_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("vanished") << QStringLiteral("gone.docx");
    // "." resolves to the temporary directory itself, a path that exists but is no file.
    QTest::newRow("a folder") << QStringLiteral(".");
    QTest::newRow("over the cap") << QStringLiteral("huge.docx");
}

void TestCloudDisk::unusableFileIsNotSent()
{
    QFETCH(QString, file);
    signIn();
    QString path = m_files.filePath(file);
    // One byte past the cap is the smallest size that must be refused; the file is sparse, so it
    // takes little space.
    if (file == QLatin1String("huge.docx"))
        path = writeFile(file, CosUploadTask::MaxUploadBytes + 1);
    MessageCapture capture;
    CosUploadTask upload(path);
    upload.run();
    // Connected after run(), so even a refusal found without a request has to be reported later,
    // through the event loop.
    QSignalSpy failed(&upload, &CosUploadTask::signalUploadFailed);
    QSignalSpy notified(&upload, &CosUploadTask::signalNotifyUpload);
    QVERIFY(failed.wait(kDiskWaitMs));
    QCOMPARE(notified.size(), 0);
    QVERIFY(capture.joined().contains(QStringLiteral("cloud-disk upload")));
    QVERIFY(m_service.requests().isEmpty());
    // Removes the oversized file; for the missing file and the folder the call just returns false.
    QFile::remove(path);
}

OCUVI_TEST_CLASS(TestCloudDisk)
#include "tst_clouddisk.moc"
