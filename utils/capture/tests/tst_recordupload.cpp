/*
 * Runs video uploads end to end against a web service process on this machine, then checks the
 * emitted signals and the requests the service recorded. The fixture starts the service once,
 * points the engine at it through two environment variables and signs in once; the service is
 * reset after each test function or data row. A typical test scripts a reply or slows the storage,
 * starts an upload through a small helper holding the facade and its spies, waits for a signal,
 * then reads the request log back. The functions depend on running in declaration order, because
 * the bucket learned by one is reused by later ones.
 */
#include "CRecordUpload.h"
#include "CRecordUploadPrivate.h"
#include "CoreEngine.h"
#include "LocalServiceProcess.h"
#include "QueuedSignalSpy.h"
#include "TempHome.h"
#include "TestSuite.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <memory>

using VyoEngine::CoreEngine;

namespace {

const QString kEmail = QStringLiteral("uploader@localhost");
const QString kPassword = QStringLiteral("upload pass 5");
const QString kBucketPath = QStringLiteral("/api/v1/storage/bucket");
const QString kStsPath = QStringLiteral("/api/v1/storage/sts");
const QString kStartPath = QStringLiteral("/api/v1/video/upload/start");
const QString kFinishPath = QStringLiteral("/api/v1/video/upload/finish");
const QString kTeam = QStringLiteral("team7");
const QString kSpace = QStringLiteral("space3");
// Upper limit for each wait, in milliseconds. The QTRY macros go on as soon as their condition
// holds, so only a failing wait takes this long.
constexpr int kWaitMs = 30000;

// Text that is not a JSON object gives an empty object, so a later value() returns a default
// instead of failing at the parse.
QJsonObject jsonOf(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// One upload's facade with a spy on each of its signals.
struct Upload
{
    // The spies connect before start() can be called, so signals emitted inside that call are
    // recorded too, as with the -4 of a refused file.
    Upload()
        : started(&uploader, &CRecordUpload::sigUploadStarted),
          progress(&uploader, &CRecordUpload::sigUploadProcess),
          finished(&uploader, &CRecordUpload::sigUploadFinished),
          info(&uploader, &CRecordUpload::sigErrorInfo)
    {
    }

    // Only the file and the level vary between tests. The fixed values are checked further on: the
    // duration "12" and the scale 1 in the start request, the team and space in the storage key.
    // False means the upload was refused at once.
    bool start(const QString &file, QUALITY_LEVEL level = QUALITY_LEVEL_2)
    {
        return uploader.uploadVideoFileToCos(file, QString(), QStringLiteral("Title"), QStringLiteral("About"),
                                             QStringLiteral("12"), level, 1, kTeam, kSpace, QString());
    }
    // The codes of sigErrorInfo so far.
    QList<int> infoCodes() const
    {
        QList<int> codes;
        for (const QList<QVariant> &call : info)
            codes.append(call.at(0).toInt());
        return codes;
    }

    // Declared before the spies because members are built in declaration order and destroyed in
    // reverse: the spies need a complete object to connect to, and they are gone before it is.
    CRecordUpload uploader;
    QSignalSpy started;
    QSignalSpy progress;
    QSignalSpy finished;
    QSignalSpy info;
};

} // namespace

// Uploads against the local web service and its storage. The bucket is
// fetched once per process, so the first functions see it unknown: the
// failed fetch comes first, then the shared one.
class TestRecordUpload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    // QtTest runs these slots in the order they are declared. Moving secondUploadAsksNoBucket() up
    // to the front would make it see the one bucket request it expects not to happen.
    void bucketErrorGivesMinusFiveThenMinusFour();
    void concurrentStartsShareOneBucketRequest();
    void secondUploadAsksNoBucket();
    void filesRefusedOrAccepted_data();
    void filesRefusedOrAccepted();
    void cancelDuringSlowedPut();
    void fileShrinkingDuringThePutFails();
    void storageRefusals_data();
    void storageRefusals();
    void lateCallsAfterTheDoneCallEmitNothing();
    void destroyingDuringThePutReturns();

private:
    QString writeFile(const QString &name, qint64 size, bool sparse = false);
    QJsonArray requestsTo(const QString &path);
    QJsonObject lastBody(const QString &path);
    void signIn();

    // Declared before the service, so by default it is destroyed after it; the service works in a
    // directory below this home.
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<LocalServiceProcess> m_service;
};

// The account is added before the service starts, and both variables are set before the first
// upload. A failed check here makes QtTest skip the test functions.
void TestRecordUpload::initTestCase()
{
    m_home = std::make_unique<TempHome>();
    QVERIFY(m_home->isValid());
    m_service = std::make_unique<LocalServiceProcess>(m_home->dataDir() + QStringLiteral("/localservice"));
    QVERIFY2(m_service->addAccount(kEmail, kPassword), qPrintable(m_service->output()));
    QVERIFY2(m_service->start(), qPrintable(m_service->output()));
    qputenv("OCUVI_SERVICE_BASE_URL", m_service->baseUrl().toString().toUtf8());
    // The {bucket} part is passed on literally; nothing in the tests fills it in.
    qputenv("OCUVI_STORAGE_URL_TEMPLATE", (m_service->baseUrl().toString() + QStringLiteral("/storage/{bucket}")).toUtf8());
    signIn();
}

// Logs in by a plain request to the service, not through the engine, and then hands the tokens to
// the engine's login object with a time one hour ahead in UTC. Uploads started later use that
// shared login object.
void TestRecordUpload::signIn()
{
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("account"), kEmail},
                                                      {QStringLiteral("password"), kPassword}})
                                .toJson(QJsonDocument::Compact);
    const QJsonObject data =
        m_service->post(QStringLiteral("/api/v1/account/login"), body).json().value(QStringLiteral("data")).toObject();
    QVERIFY(!data.value(QStringLiteral("accessToken")).toString().isEmpty());
    CoreEngine::instance()->getLoginObject()->setLoginTokens(data.value(QStringLiteral("accessToken")).toString(),
                                                             data.value(QStringLiteral("refreshToken")).toString(),
                                                             QString(), QDateTime::currentDateTimeUtc().addSecs(3600));
}

// Runs after each data row as well as after each plain function. Tests count requests from zero
// and expect no leftover scripted replies, so both have to go here. The sign-in is not repeated,
// so the tokens must outlive the reset.
void TestRecordUpload::cleanup()
{
    QVERIFY(m_service->reset());
}

void TestRecordUpload::cleanupTestCase()
{
    CoreEngine::instance()->getLoginObject()->clearLoginInfo();
    // This destroys the process object through the smart pointer, unlike the reset() call on the
    // service itself in cleanup(). It comes before the home directory is removed.
    m_service.reset();
    qunsetenv("OCUVI_SERVICE_BASE_URL");
    qunsetenv("OCUVI_STORAGE_URL_TEMPLATE");
    m_home.reset();
}

// Returns the full path, or an empty string if the file cannot be opened. An existing file of that
// name is overwritten.
QString TestRecordUpload::writeFile(const QString &name, qint64 size, bool sparse)
{
    const QString path = m_home->path() + '/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // Setting the length without writing data lets a 10 GiB file be made quickly, and on file
    // systems with sparse files it takes hardly any disk space.
    if (sparse) {
        file.resize(size);
        return path;
    }
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i * 7);
    // The last block is cut to what is left: 3 MiB + 17 bytes is written as 48 blocks of 65536 and
    // one of 17. The counter may end below zero, which also stops the loop.
    for (qint64 left = size; left > 0; left -= block.size())
        file.write(block.constData(), qMin<qint64>(left, block.size()));
    return path;
}

// Fetches the service's log anew on each call and keeps the entries whose path matches exactly, in
// the log's order.
QJsonArray TestRecordUpload::requestsTo(const QString &path)
{
    QJsonArray matching;
    for (const QJsonValue &request : m_service->requests()) {
        if (request.toObject().value(QStringLiteral("path")).toString() == path)
            matching.append(request);
    }
    return matching;
}

// The log holds each body as text, so it is parsed here. With no matching request the result is an
// empty object.
QJsonObject TestRecordUpload::lastBody(const QString &path)
{
    const QJsonArray requests = requestsTo(path);
    if (requests.isEmpty())
        return QJsonObject();
    return jsonOf(requests.last().toObject().value(QStringLiteral("body")).toString());
}

void TestRecordUpload::bucketErrorGivesMinusFiveThenMinusFour()
{
    QVERIFY(m_service->script(kBucketPath, 500, R"({"code":1500,"msg":"bucket store down"})"));
    const QString file = writeFile(QStringLiteral("bucket.mp4"), 1000);
    Upload upload;
    QVERIFY(upload.start(file));
    // One failed fetch is reported twice: -5 with the error of the request, then -4 for the upload
    // that cannot go on. start() had already returned true, since the failure only arrives later.
    QTRY_COMPARE_WITH_TIMEOUT(upload.info.count(), 2, kWaitMs);
    QCOMPARE(upload.infoCodes(), (QList<int>{-5, -4}));
    QVERIFY(upload.info.at(0).at(1).toString().contains(QLatin1String("errorString")));
    QCOMPARE(upload.info.at(1).at(1).toString(), QStringLiteral("request bucket failure"));
    // Without a bucket the upload stops before asking for credentials. The failure must not be
    // remembered either, as the next function expects a new bucket request.
    QVERIFY(requestsTo(kStsPath).isEmpty());
}

// Two uploads started while the bucket is unknown: one request, both go on
// and store their files under the keys issued to them.
void TestRecordUpload::concurrentStartsShareOneBucketRequest()
{
    const QByteArray bucket =
        R"({"code":0,"msg":"ok","data":{"bucket":{"Bucket":"ocuvi-local-1250000000","Region":"ap-local"}}})";
    QVERIFY(m_service->script(kBucketPath, 200, bucket, 300));
    const QString first = writeFile(QStringLiteral("first.mp4"), 3 * 1024 * 1024 + 17);
    const QString second = writeFile(QStringLiteral("second.mp4"), 1000);
    Upload a;
    Upload b;
    QVERIFY(a.start(first));
    QVERIFY(b.start(second));
    for (Upload *upload : {&a, &b}) {
        // Code 8 is the last signal of an upload, so once it is there the started, finished and
        // progress signals can be checked without more waiting.
        QTRY_COMPARE_WITH_TIMEOUT(upload->info.count(), 1, kWaitMs);
        QCOMPARE(upload->infoCodes(), QList<int>{8});
        QCOMPARE(upload->started.count(), 1);
        QVERIFY(!upload->started.at(0).at(0).toString().isEmpty());
        QCOMPARE(upload->started.at(0).at(1).toInt(), 2);
        QCOMPARE(upload->finished.count(), 1);
        QCOMPARE(upload->finished.at(0).at(0).toInt(), int(CRecordUpload::FinishStored));
        QVERIFY(!upload->progress.isEmpty());
        QVERIFY(!upload->uploader.isUploading());
    }
    // The final progress call must report the whole file in both arguments, here 3145745 and
    // 3145745.
    const QList<QVariant> lastProgress = a.progress.last();
    QCOMPARE(lastProgress.at(0).value<uint64_t>(), uint64_t(QFile(first).size()));
    QCOMPARE(lastProgress.at(1).value<uint64_t>(), uint64_t(QFile(first).size()));
    QCOMPARE(requestsTo(kBucketPath).size(), 1);

    // Maps each key in the storage to its stored size, to be matched with what the start requests
    // announced.
    QHash<QString, qint64> stored;
    for (const QJsonValue &object : m_service->get(QStringLiteral("/_local/storage/objects")).json().value(QStringLiteral("data")).toArray())
        stored.insert(object.toObject().value(QStringLiteral("key")).toString(),
                      qint64(object.toObject().value(QStringLiteral("size")).toDouble()));
    const QJsonArray starts = requestsTo(kStartPath);
    QCOMPARE(starts.size(), 2);
    // A set, because the two uploads may reach the service in either order.
    QSet<qint64> sizes;
    for (const QJsonValue &start : starts) {
        const QJsonObject body = jsonOf(start.toObject().value(QStringLiteral("body")).toString());
        const QString key = body.value(QStringLiteral("cosPath")).toString();
        QVERIFY2(key.startsWith(QStringLiteral("video/team7/space3/")), qPrintable(key));
        QVERIFY(stored.contains(key));
        // The start request carries the size as a string, so the stored number is turned into
        // text, for example "1000".
        QCOMPARE(QString::number(stored.value(key)), body.value(QStringLiteral("fileSize")).toString());
        sizes.insert(stored.value(key));
    }
    QCOMPARE(sizes, (QSet<qint64>{QFile(first).size(), 1000}));
    // A stored upload reports status "3"; the cancel test expects "1" and the failure tests "0".
    for (const QJsonValue &finish : requestsTo(kFinishPath))
        QCOMPARE(jsonOf(finish.toObject().value(QStringLiteral("body")).toString()).value(QStringLiteral("status")).toString(),
                 QStringLiteral("3"));
}

void TestRecordUpload::secondUploadAsksNoBucket()
{
    const QString file = writeFile(QStringLiteral("again.mp4"), 2000);
    Upload upload;
    QVERIFY(upload.start(file, QUALITY_LEVEL(5)));
    QTRY_COMPARE_WITH_TIMEOUT(upload.info.count(), 1, kWaitMs);
    QCOMPARE(upload.finished.at(0).at(0).toInt(), int(CRecordUpload::FinishStored));
    QVERIFY(requestsTo(kBucketPath).isEmpty());
    const QJsonObject start = lastBody(kStartPath);
    // The type is checked first because toString() also gives an empty string for a missing key,
    // so the next comparison alone could not tell the two apart.
    QVERIFY(start.value(QStringLiteral("level")).isString());
    QCOMPARE(start.value(QStringLiteral("level")).toString(), QString());
    QCOMPARE(start.value(QStringLiteral("duration")).toString(), QStringLiteral("12"));
    QCOMPARE(start.value(QStringLiteral("screenScale")).toInt(), 1);
    QCOMPARE(lastBody(kStsPath).value(QStringLiteral("fileName")).toString(), QStringLiteral("again.mp4"));
}

// The limit is inclusive: 10 * 1024^3 = 10737418240 bytes pass and one more is refused. Size -1
// stands for a file that is never created, and %1 is replaced by the path.
void TestRecordUpload::filesRefusedOrAccepted_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("text");

    QTest::newRow("missing") << qint64(-1) << false << "file  %1  is not exists";
    QTest::newRow("exactly 10 GiB") << qint64(10737418240) << true << QString();
    QTest::newRow("one byte more") << qint64(10737418241) << false << "file  %1  is too large to upload";
}

void TestRecordUpload::filesRefusedOrAccepted()
{
    QFETCH(qint64, size);
    QFETCH(bool, accepted);
    QFETCH(QString, text);

    const QString file = size < 0 ? m_home->path() + QStringLiteral("/nowhere.mp4")
                                  : writeFile(QStringLiteral("sparse.mp4"), size, true);
    // The accepted one stops at its credentials, before any byte is sent.
    QVERIFY(m_service->script(kStsPath, 403, R"({"code":1008,"msg":"scripted refusal"})"));
    Upload upload;
    // A refusal is immediate: start() returns false and the -4 has been emitted by then, so that
    // branch needs no wait.
    QCOMPARE(upload.start(file), accepted);
    if (!accepted) {
        QCOMPARE(upload.infoCodes(), QList<int>{-4});
        QCOMPARE(upload.info.at(0).at(1).toString(), text.arg(file));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(upload.info.count(), 1, kWaitMs);
        QCOMPARE(upload.infoCodes(), QList<int>{-6});
        // JSON numbers are read as doubles, which hold 10737418240 exactly.
        QCOMPARE(lastBody(kStsPath).value(QStringLiteral("fileSize")).toDouble(), double(size));
        QVERIFY(requestsTo(kStartPath).isEmpty());
    }
    QCOMPARE(upload.started.count(), 0);
    QVERIFY(!upload.uploader.isUploading());
    QFile::remove(file);
}

void TestRecordUpload::cancelDuringSlowedPut()
{
    // At 262144 bytes per second 32 MiB take 128 seconds, so the put is still running when
    // cancel() is called. That is also longer than the 30 second wait, so a cancel that let the
    // put run to its end would fail the test.
    QVERIFY(m_service->post(QStringLiteral("/_local/storage/pace"), R"({"bytesPerSecond":262144})").status == 200);
    const QString file = writeFile(QStringLiteral("slow.mp4"), 32 * 1024 * 1024);
    Upload upload;
    // cancel() returns false when nothing is running, both before the start and after the end.
    QVERIFY(!upload.uploader.cancel());
    QVERIFY(upload.start(file));
    QTRY_VERIFY_WITH_TIMEOUT(!upload.progress.isEmpty(), kWaitMs);
    QVERIFY(upload.uploader.isUploading());
    QVERIFY(upload.uploader.cancel());
    QTRY_COMPARE_WITH_TIMEOUT(upload.finished.count(), 1, kWaitMs);
    QCOMPARE(upload.finished.at(0).at(0).toInt(), int(CRecordUpload::FinishCancelled));
    QTRY_COMPARE_WITH_TIMEOUT(upload.info.count(), 1, kWaitMs);
    // Code 8 follows cancelled and failed uploads as well as stored ones, so the outcome has to be
    // read from the finished signal.
    QCOMPARE(upload.infoCodes(), QList<int>{8});
    QCOMPARE(lastBody(kFinishPath).value(QStringLiteral("status")).toString(), QStringLiteral("1"));
    QVERIFY(!upload.uploader.isUploading());
    QVERIFY(!upload.uploader.cancel());
}

void TestRecordUpload::fileShrinkingDuringThePutFails()
{
    QVERIFY(m_service->post(QStringLiteral("/_local/storage/pace"), R"({"bytesPerSecond":262144})").status == 200);
    const QString file = writeFile(QStringLiteral("shrinking.mp4"), 32 * 1024 * 1024);
    Upload upload;
    QVERIFY(upload.start(file));
    QTRY_VERIFY_WITH_TIMEOUT(!upload.progress.isEmpty(), kWaitMs);
    // Cuts the file from 32 MiB to 1 MiB once progress shows that the put has begun, long before
    // it could end at this pace.
    QVERIFY(QFile::resize(file, 1024 * 1024));
    QTRY_COMPARE_WITH_TIMEOUT(upload.finished.count(), 1, kWaitMs);
    const int code = upload.finished.at(0).at(0).toInt();
    // Either failure code is accepted, because the put may end with or without an answer from the
    // storage.
    QVERIFY2(code == CRecordUpload::FinishFailedWithoutAnswer || code == CRecordUpload::FinishFailedWithAnswer,
             qPrintable(QString::number(code)));
    QTRY_COMPARE_WITH_TIMEOUT(upload.info.count(), 1, kWaitMs);
    QCOMPARE(lastBody(kFinishPath).value(QStringLiteral("status")).toString(), QStringLiteral("0"));
}

void TestRecordUpload::storageRefusals_data()
{
    QTest::addColumn<bool>("tampered");
    QTest::addColumn<int>("code");

    QTest::newRow("tampered signature: the storage answers") << true << int(CRecordUpload::FinishFailedWithAnswer);
    QTest::newRow("closed port: no answer") << false << int(CRecordUpload::FinishFailedWithoutAnswer);
}

void TestRecordUpload::storageRefusals()
{
    QFETCH(bool, tampered);
    QFETCH(int, code);

    // Finds a port nobody listens on: the system picks a free one, its number is noted and the
    // server is closed. The number must be read before close(), as serverPort() gives 0
    // afterwards.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    if (tampered) {
        // Real credentials of the service, with a secret key of our own.
        const QByteArray ask = R"({"fileName":"x.mp4","fileSize":10,"teamId":"team7","spaceId":"space3"})";
        const QString accessToken = CoreEngine::instance()->getLoginObject()->getLoginAccessToken();
        // Asked before the scripted reply is set, so this is the service's own answer.
        const LocalServiceProcess::Reply real = m_service->postSignedIn(accessToken, kStsPath, ask);
        QJsonObject data = real.json().value(QStringLiteral("data")).toObject();
        QJsonObject token = data.value(QStringLiteral("token")).toObject();
        QJsonObject credentials = token.value(QStringLiteral("credentials")).toObject();
        QVERIFY(!credentials.isEmpty());
        // value() returned copies, so the changed object has to be put back level by level, from
        // the credentials out to the data.
        credentials.insert(QStringLiteral("tmpSecretKey"), QStringLiteral("not-the-key"));
        token.insert(QStringLiteral("credentials"), credentials);
        data.insert(QStringLiteral("token"), token);
        const QJsonObject answer{{QStringLiteral("code"), 0}, {QStringLiteral("msg"), QStringLiteral("ok")},
                                 {QStringLiteral("data"), data}};
        QVERIFY(m_service->script(kStsPath, 200, QJsonDocument(answer).toJson(QJsonDocument::Compact)));
    } else {
        qputenv("OCUVI_STORAGE_URL_TEMPLATE", QStringLiteral("http://127.0.0.1:%1/storage/{bucket}").arg(closedPort).toUtf8());
    }
    const QString file = writeFile(QStringLiteral("refused.mp4"), 4096);
    Upload upload;
    QVERIFY(upload.start(file));
    QTRY_COMPARE_WITH_TIMEOUT(upload.info.count(), 1, kWaitMs);
    // Put back once the upload has ended and before the comparisons, since a failed QCOMPARE
    // leaves the function at once and later tests need the real address.
    qputenv("OCUVI_STORAGE_URL_TEMPLATE", (m_service->baseUrl().toString() + QStringLiteral("/storage/{bucket}")).toUtf8());
    QCOMPARE(upload.finished.count(), 1);
    QCOMPARE(upload.finished.at(0).at(0).toInt(), code);
    QCOMPARE(upload.infoCodes(), QList<int>{8});
    QCOMPARE(lastBody(kFinishPath).value(QStringLiteral("status")).toString(), QStringLiteral("0"));
}

// Uses the worker without its facade, so that its callbacks can be called by hand after the upload
// is over.
void TestRecordUpload::lateCallsAfterTheDoneCallEmitNothing()
{
    const QString file = writeFile(QStringLiteral("late.mp4"), 5000);
    CRecordUploadPrivate worker;
    QueuedSignalSpy finished(&worker, &CRecordUploadPrivate::sigUploadFinished);
    QueuedSignalSpy progress(&worker, &CRecordUploadPrivate::sigUploadProcess);
    QueuedSignalSpy info(&worker, &CRecordUploadPrivate::sigErrorInfo);
    QVERIFY(worker.getUploadSts(file, QString(), QStringLiteral("t"), QString(), QStringLiteral("1"), QStringLiteral("1"),
                                1, kTeam, kSpace, QString()));
    QTRY_COMPARE_WITH_TIMEOUT(info.count(), 1, kWaitMs);
    QCOMPARE(finished.count(), 1);
    // The number of progress calls depends on the transfer, so it is noted here and compared later
    // instead of being fixed.
    const int progressCalls = progress.count();

    // Repeats both callbacks as a late transfer would. Events are processed before the counts are
    // compared, so a signal queued by mistake would be delivered and noticed.
    ProgressCallback(&worker, 1, 5000, nullptr);
    CRecordUploadPrivate::UploadDone(std::make_shared<CosPutClient>(CosPutClient::Credentials()), &worker);
    QCoreApplication::processEvents();
    QCOMPARE(progress.count(), progressCalls);
    QCOMPARE(finished.count(), 1);
    // The second done call must not report the upload to the service again.
    QCOMPARE(requestsTo(kFinishPath).size(), 1);
}

void TestRecordUpload::destroyingDuringThePutReturns()
{
    // 16 MiB at 65536 bytes per second take 256 seconds, so the object is destroyed in the middle
    // of the put.
    QVERIFY(m_service->post(QStringLiteral("/_local/storage/pace"), R"({"bytesPerSecond":65536})").status == 200);
    const QString file = writeFile(QStringLiteral("dropped.mp4"), 16 * 1024 * 1024);
    // Held by pointer so that the test can destroy the facade and its spies at a chosen moment
    // instead of at the end of the scope.
    auto upload = std::make_unique<Upload>();
    QVERIFY(upload->start(file));
    QTRY_VERIFY_WITH_TIMEOUT(!upload->progress.isEmpty(), kWaitMs);
    upload.reset();
    QCoreApplication::processEvents();
    // An upload dropped this way sends no finish request, unlike a cancelled one, which reports
    // status "1".
    QVERIFY(requestsTo(kFinishPath).isEmpty());
}

// The class with Q_OBJECT is defined in this source file, so its moc output is included after it.
OCUVI_TEST_CLASS(TestRecordUpload)
#include "tst_recordupload.moc"
