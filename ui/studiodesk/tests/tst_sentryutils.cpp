/*
 * Tests crash reporting from start to end: which log messages become events, what user, tags and
 * server address they carry, how the list of crash ids is kept tidy, and what a real crash leaves
 * behind. Each test runs in its own temporary home, starts reporting with initSentry, and reads
 * the JSON, dump and id files written there. For a crash, the test program starts itself again as
 * a child that dies on purpose, and the parent then examines the files and the recorded uploader
 * call. A second initSentry in the parent plays the next start of the studio.
 */
#include "capture/CSaTrack.h"
#include "CoreEngine.h"
#include "eventreport/EventReport.h"
#include "studiodesk/SentryUtils.h"

#include "CrashFixture.h"
#include "FakeHelperRecord.h"
#include "Logger.h"
#include "TempHome.h"
#include "TestSuite.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include <sys/resource.h>

namespace {

// Passed as the child's first argument; the kind of crash and its moment follow as argv[2] and
// argv[3].
const char kCrashChildMode[] = "--sentry-crash-child";
const QString kAppName = QStringLiteral("Ocuvi");
const QString kVersion = QStringLiteral("3.3.1.17");
// The token, secret and telephone are distinctive strings, so that finding one in output or
// arguments can only mean that it was passed on.
const QString kToken = QStringLiteral("tok-7Qx9-access");
const QString kSecret = QStringLiteral("sec-4Fz2-login");
const QString kTelephone = QStringLiteral("13800001111");
const QString kIdA = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kIdB = QStringLiteral("fedcba9876543210fedcba9876543210");
const QString kIdDashed = QStringLiteral("01234567-89ab-cdef-0123-456789abcdef");
// The keys dsnChoice expects in the address when services.ini names none of its own.
const QString kProductionKey = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
const QString kTestKey = QStringLiteral("7c3d9f0a1b2e4c5d6f8a9b0c1d2e3f40");

// A missing file or broken JSON gives an empty object, so a test fails on the value it compares.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the event of the latest id, so call it straight after forward; a message that was not
// forwarded leaves the previous event in place.
QJsonObject lastEvent()
{
    return readJson(EventReport::eventFilePath(EventReport::lastEventId()));
}

// Calls the forwarding function directly and not through Qt's logging, where a QtFatalMsg would
// abort the test program.
void forward(const QString &message, QtMsgType type = QtWarningMsg)
{
    SentryUtils::sendXlogToSentry(type, QMessageLogContext(), message);
}

// Puts user 4242 and tokens valid for another hour into the engine. The uploader tests look for
// these same values in the helper's arguments and environment.
void signIn()
{
    VyoEngine::SessionUser user;
    user.userId = 4242;
    user.userName = QStringLiteral("bob");
    user.telephone = kTelephone;
    user.email = QStringLiteral("bob@example.com");
    VyoEngine::CoreEngine::instance()->setSignedInUser(user);
    VyoEngine::CoreEngine::instance()->getLoginObject()->setLoginTokens(
        kToken, QStringLiteral("refresh"), kSecret, QDateTime::currentDateTimeUtc().addSecs(3600));
}

const QString kLastLine = QStringLiteral("the last line before the crash");

// Does not return. Should corruptHeap come back, SIGSEGV follows, and the rows that expect SIGABRT
// then fail on the signal number.
void crashNow(const char *kind)
{
    if (qstrcmp(kind, "heap-corruption") == 0)
        CrashFixture::corruptHeap();
    std::raise(SIGSEGV);
}

// The crashing studio: its log open, signed in, crash reporting started, a
// thread waiting, then the crash its second argument names: "segv" or
// "heap-corruption", at the moment its third names: "running", "closed"
// (after crash reporting closed, as the studio's exit does) or "exit" (in
// the exit's own handlers, after the close). It prints the crash event id
// first.
int runCrashChild(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(kAppName);
    QCoreApplication::setApplicationVersion(kVersion);
    // No core file is written for these deliberate crashes.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    Logger::Initial(kAppName, kVersion);
    signIn();
    SentryUtils::initSentry(kAppName, kVersion);
    SentryUtils::setSentryUser(QStringLiteral("4242"), QStringLiteral("bob"), kTelephone,
                               QStringLiteral("bob@example.com"), QStringLiteral("cam"), QStringLiteral("vyo"),
                               QStringLiteral("cpu"));
    // The line is flushed by endl, because a crash would lose whatever is still buffered, and the
    // parent needs the id to find the files.
    std::cout << "crash-event-id " << EventReport::crashEventId().toStdString() << std::endl;
    // The report is later searched for this thread name, which shows that threads other than the
    // crashing one are listed.
    CrashFixture::startWitness("crash-witness");
    // Logged as late as possible: the parent looks for it in the log file to see that the final
    // lines reached the disk.
    qInfo().noquote() << kLastLine;
    if (qstrcmp(argv[3], "running") != 0)
        SentryUtils::closeSentry();
    // The running and closed cases end here; only exit goes on to the handler below.
    if (qstrcmp(argv[3], "exit") != 0)
        crashNow(argv[2]);
    using ExitHandler = void (*)();
    // atexit takes a plain function without arguments, so the lambdas capture nothing and the kind
    // of crash is chosen beforehand.
    const ExitHandler atExit = qstrcmp(argv[2], "heap-corruption") == 0 ? ExitHandler([] { crashNow("heap-corruption"); })
                                                                       : ExitHandler([] { crashNow("segv"); });
    // Exit handlers run in reverse order of registration, so this one runs ahead of those
    // registered earlier, and after the app object above is gone.
    std::atexit(atExit);
    // Reached without a crash in the exit case. If the handler failed to crash, the child would
    // end normally and the parent's CrashExit check would catch it.
    return 3;
}

} // namespace

// QtTest calls init and cleanup around each data row, not just each test, so that files, event
// counts and the signed-in user do not carry over from one row to the next.
class TestSentryUtils : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void userRecord_data();
    void userRecord();
    void dsnChoice_data();
    void dsnChoice();
    void detailsTrimmedFromSeventhEvent();
    void markerAndLevel_data();
    void markerAndLevel();
    void rateLimit();
    void crashIdFileDeduplicated_data();
    void crashIdFileDeduplicated();
    void crashStartsUploaderAndLeavesId_data();
    void crashStartsUploaderAndLeavesId();
    void uploaderStartedOnRequest();

private:
    QString crashIdFile() const { return m_home->dataDir() + QStringLiteral("/.sentry-native/crashUuids.txt"); }
    QString recordDir() const { return m_home->path() + QStringLiteral("/records"); }
    QStringList eventFiles() const;
    void writeServices(const QByteArray &content);

    // Made in init and released in cleanup; the path helpers above are valid only in between.
    std::unique_ptr<TempHome> m_home;
};

void TestSentryUtils::initTestCase()
{
    QCoreApplication::setApplicationName(kAppName);
    QCoreApplication::setApplicationVersion(kVersion);
}

void TestSentryUtils::init()
{
    m_home = std::make_unique<TempHome>();
    QVERIFY(m_home->isValid());
    QVERIFY(QDir().mkpath(recordDir()));
}

void TestSentryUtils::cleanup()
{
    // Reporting is closed while the home still exists, since its files lie inside it. Some tests
    // have closed it already, so this can be a second call.
    SentryUtils::closeSentry();
    VyoEngine::CoreEngine::instance()->clearSignedInUser();
    m_home.reset();
}

void TestSentryUtils::cleanupTestCase()
{
    // The tracker is shared by the whole process, so it is released once, after the last test.
    CSaTrack::release();
}

// Gives an empty list also when the events folder was never created, which is how a message that
// was not forwarded shows.
QStringList TestSentryUtils::eventFiles() const
{
    return QDir(m_home->dataDir() + QStringLiteral("/.sentry-native/events"))
        .entryList({QStringLiteral("*.json")}, QDir::Files);
}

// Call this before initSentry, as dsnChoice does, so that the start finds the settings. A failed
// QVERIFY here leaves only this helper; the calling test goes on, though it is marked as failed.
void TestSentryUtils::writeServices(const QByteArray &content)
{
    QVERIFY(!m_home->writeFile(QStringLiteral("config/Ocuvi/services.ini"), content).isEmpty());
}

void TestSentryUtils::userRecord_data()
{
    QTest::addColumn<QString>("telephone");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("sentTelephone");
    QTest::addColumn<QString>("sentEmail");

    // An empty telephone or email is expected as "0" in the event, each independently of the
    // other.
    QTest::newRow("both empty") << "" << "" << "0" << "0";
    QTest::newRow("both set") << kTelephone << "bob@example.com" << kTelephone << "bob@example.com";
    QTest::newRow("telephone empty") << "" << "bob@example.com" << "0" << "bob@example.com";
}

void TestSentryUtils::userRecord()
{
    QFETCH(QString, telephone);
    QFETCH(QString, email);
    QFETCH(QString, sentTelephone);
    QFETCH(QString, sentEmail);

    SentryUtils::initSentry(kAppName, kVersion);
    // Until a user is set, events carry the placeholder user with id 0 and the name initial.
    forward(QStringLiteral("[Sentry] before sign-in"));
    const QJsonObject placeholder = lastEvent().value("user").toObject();
    QCOMPARE(placeholder.value("id").toString(), QStringLiteral("0"));
    QCOMPARE(placeholder.value("username").toString(), QStringLiteral("initial"));

    SentryUtils::setSentryUser(QStringLiteral("42"), QStringLiteral("bob"), telephone, email, QStringLiteral("cam-1"),
                               QStringLiteral("vyo-1"), QStringLiteral("Some CPU"));
    forward(QStringLiteral("[Sentry] after sign-in"));
    const QJsonObject user = lastEvent().value("user").toObject();
    // The whole object is compared, so an additional field fails the test just as a missing one
    // does. The {{auto}} text asks a Sentry server to take the address from the connection.
    const QJsonObject expected{{"id", "42"},           {"camid", "cam-1"},
                               {"vyoid", "vyo-1"},     {"cputype", "Some CPU"},
                               {"telephone", sentTelephone}, {"email", sentEmail},
                               {"username", "bob"},    {"ip_address", "{{auto}}"}};
    QCOMPARE(user, expected);
}

void TestSentryUtils::dsnChoice_data()
{
    QTest::addColumn<QByteArray>("services");
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<bool>("telephoneTag");

    const QByteArray hosts = "[crash]\nproductionHost=http://127.0.0.1:9\ntestHost=http://127.0.0.1:9/relay\n";
    QTest::newRow("production") << "[environment]\nname=production\n" + hosts
                                << "http://" + kProductionKey + "@127.0.0.1:9/50" << false;
    // Despite its own name, im2 is expected to behave like production: same host, key and project,
    // and no telephone tag.
    QTest::newRow("test environment im2") << "[environment]\nname=im2\n" + hosts
                                          << "http://" + kProductionKey + "@127.0.0.1:9/50" << false;
    QTest::newRow("other test environment") << "[environment]\nname=staging\n" + hosts
                                            << "http://" + kTestKey + "@127.0.0.1:9/relay/68" << true;
    QTest::newRow("own key and project") << "[environment]\nname=staging\n" + hosts + "testKey=abc123\ntestProject=7\n"
                                         << "http://abc123@127.0.0.1:9/relay/7" << true;
    // Without a scheme the address gets https, and without an environment name the production
    // settings apply.
    QTest::newRow("host without scheme") << QByteArray("[crash]\nproductionHost=localhost:9\n")
                                         << "https://" + kProductionKey + "@localhost:9/50" << false;
    // With no host the address stays empty, yet the test still reads an event and its tags
    // afterwards: events are stored locally even when there is nowhere to send them.
    QTest::newRow("no host") << QByteArray("[environment]\nname=staging\n") << QString() << true;
}

void TestSentryUtils::dsnChoice()
{
    QFETCH(QByteArray, services);
    QFETCH(QString, dsn);
    QFETCH(bool, telephoneTag);

    writeServices(services);
    SentryUtils::initSentry(kAppName, kVersion);
    QCOMPARE(EventReport::options().dsn, dsn);
    // The release is the application name and the version joined by an underscore.
    QCOMPARE(EventReport::options().release, QStringLiteral("Ocuvi_3.3.1.17"));

    SentryUtils::setSentryUser(QStringLiteral("42"), QStringLiteral("bob"), kTelephone, QString(), QString(),
                               QString(), QString());
    forward(QStringLiteral("[Sentry] tags"));
    const QJsonObject tags = lastEvent().value("tags").toObject();
    // The telephone appears as a tag only outside production, so the production rows check that it
    // is absent.
    QCOMPARE(tags.contains("user.telephone"), telephoneTag);
    if (telephoneTag)
        QCOMPARE(tags.value("user.telephone").toString(), kTelephone);
    QVERIFY(tags.contains("uuid"));
}

// The first six events of a run carry the debug_meta and breadcrumbs sections; the seventh and
// eighth must arrive without them but with their message intact.
void TestSentryUtils::detailsTrimmedFromSeventhEvent()
{
    SentryUtils::initSentry(kAppName, kVersion);
    // Without a breadcrumb of its own, the test could not rely on the early events having that
    // section.
    EventReport::addBreadcrumb(QStringLiteral("opened the studio"), QStringLiteral("ui"));
    for (int number = 1; number <= 8; ++number) {
        forward(QStringLiteral("[Sentry] event %1").arg(number));
        const QJsonObject event = lastEvent();
        QCOMPARE(event.value("message").toObject().value("formatted").toString(),
                 QStringLiteral("[Sentry] event %1").arg(number));
        const bool details = number <= 6;
        QCOMPARE(event.contains("debug_meta"), details);
        QCOMPARE(event.contains("breadcrumbs"), details);
    }
}

void TestSentryUtils::markerAndLevel_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("level");   // empty: not forwarded

    // The marker counts in upper, lower or mixed case and anywhere in the text, but only with its
    // brackets and unbroken. QtCriticalMsg becomes the level error; the other types keep their own
    // names.
    QTest::newRow("marker") << "[Sentry] upload failed" << int(QtWarningMsg) << "warning";
    QTest::newRow("lower case") << "[sentry] lower" << int(QtInfoMsg) << "info";
    QTest::newRow("upper case, inside") << "step 3 [SENTRY] upper" << int(QtCriticalMsg) << "error";
    QTest::newRow("debug") << "[SeNtRy] debug" << int(QtDebugMsg) << "debug";
    QTest::newRow("fatal") << "[Sentry] fatal" << int(QtFatalMsg) << "fatal";
    QTest::newRow("no brackets") << "Sentry upload failed" << int(QtWarningMsg) << "";
    QTest::newRow("broken marker") << "[Sentr y] upload failed" << int(QtWarningMsg) << "";
    QTest::newRow("empty") << "" << int(QtWarningMsg) << "";
}

void TestSentryUtils::markerAndLevel()
{
    QFETCH(QString, message);
    QFETCH(int, type);
    QFETCH(QString, level);

    SentryUtils::initSentry(kAppName, kVersion);
    forward(message, QtMsgType(type));
    if (level.isEmpty()) {
        QVERIFY(eventFiles().isEmpty());
        return;
    }
    // The home is new for each row, so one file means that this message produced exactly one
    // event.
    QCOMPARE(eventFiles().size(), 1);
    const QJsonObject event = lastEvent();
    QCOMPARE(event.value("level").toString(), level);
    QCOMPARE(event.value("logger").toString(), QStringLiteral("Logger"));
    // The marker is not stripped: the event holds the message as it was logged.
    QCOMPARE(event.value("message").toObject().value("formatted").toString(), message);
}

void TestSentryUtils::rateLimit()
{
    // All within the first second of the window, where the whole seconds are 0.
    SentryUtils::initSentry(kAppName, kVersion);
    for (int i = 0; i < 30; ++i)
        forward(QStringLiteral("[Sentry] burst %1").arg(i));
    // Of the 30 messages, numbers 0 to 25 pass and the last four are dropped. The latest event is
    // therefore burst 25, and a dropped message does not replace the last event id.
    QCOMPARE(eventFiles().size(), 26);
    QCOMPARE(lastEvent().value("message").toObject().value("formatted").toString(), QStringLiteral("[Sentry] burst 25"));
}

void TestSentryUtils::crashIdFileDeduplicated_data()
{
    QTest::addColumn<QByteArray>("content");   // empty: no file
    QTest::addColumn<QString>("tidy");
    QTest::addColumn<bool>("keptAside");

    // Tidying keeps the order of first appearance: A,B,A,A,B becomes A,B.
    const QString ab = kIdA + "," + kIdB;
    QTest::newRow("no file") << QByteArray() << "" << false;
    QTest::newRow("tidy") << ab.toUtf8() << ab << false;
    QTest::newRow("duplicates") << (ab + "," + kIdA + "," + kIdA + "," + kIdB).toUtf8() << ab << false;
    QTest::newRow("empty parts") << ("," + kIdA + ",,," + kIdB + ",").toUtf8() << ab << false;
    // Duplicates, empty parts and a line break are mended quietly. Only content that is no id at
    // all, as in the next rows but one, puts the original file aside.
    QTest::newRow("line break") << (ab + "\n").toUtf8() << ab << false;
    QTest::newRow("dashed id") << kIdDashed.toUtf8() << kIdDashed << false;
    // Parts are split at commas only, so "not-an-id;rm -rf" is one part and is dropped whole,
    // while the ids on both sides stay.
    QTest::newRow("junk") << (kIdA + ",not-an-id;rm -rf," + kIdB).toUtf8() << ab << true;
    // The length is given because the bytes contain a zero, at which a plain C string would end.
    QTest::newRow("binary") << QByteArray("\xff\xfe\x00\x01garbage", 11) << "" << true;
}

void TestSentryUtils::crashIdFileDeduplicated()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, tidy);
    QFETCH(bool, keptAside);

    if (!content.isEmpty())
        QVERIFY(!m_home->writeFile(QStringLiteral("data/Ocuvi/.sentry-native/crashUuids.txt"), content).isEmpty());
    SentryUtils::initSentry(kAppName, kVersion);
    if (!content.isEmpty())
        QCOMPARE(QString::fromUtf8(readAll(crashIdFile())), tidy);
    // The copy put aside must hold the original bytes unchanged. A missing file reads as empty,
    // which is what the other rows expect.
    QCOMPARE(readAll(crashIdFile() + QStringLiteral(".broken")), keptAside ? content : QByteArray());

    SentryUtils::closeSentry();
    // Closing normally must not add the id of this run: the list names crashes, and none happened.
    QCOMPARE(QString::fromUtf8(readAll(crashIdFile())), tidy);
}

// The kind and moment are handed to the child as they stand. The number is the signal that must
// end it, also when the crash comes after reporting has been closed.
void TestSentryUtils::crashStartsUploaderAndLeavesId_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("moment");
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGSEGV") << "segv" << "running" << int(SIGSEGV);
    QTest::newRow("heap corruption") << "heap-corruption" << "running" << int(SIGABRT);
    QTest::newRow("SIGSEGV after closeSentry") << "segv" << "closed" << int(SIGSEGV);
    QTest::newRow("SIGSEGV at the exit") << "segv" << "exit" << int(SIGSEGV);
    QTest::newRow("heap corruption at the exit") << "heap-corruption" << "exit" << int(SIGABRT);
}

// Follows one crash all the way: the child dies, its files and the uploader's call are checked,
// and then a new start in this process picks up the report. The steps build on each other, since
// the id printed by the child names the files looked for later.
void TestSentryUtils::crashStartsUploaderAndLeavesId()
{
    QFETCH(QString, kind);
    QFETCH(QString, moment);
    QFETCH(int, signal);
#ifdef __SANITIZE_ADDRESS__
    if (kind == QLatin1String("heap-corruption"))
        QSKIP("The address sanitizer takes the heap corruption itself, before the crash handler");
#endif
    // An id from an earlier crash is already listed, so the test can see that the new one is
    // appended and does not replace it.
    QVERIFY(!m_home->writeFile(QStringLiteral("data/Ocuvi/.sentry-native/crashUuids.txt"), kIdA.toUtf8()).isEmpty());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Added to a copy of this process's own environment; the fake uploader inherits it through the
    // child and leaves its record in that folder.
    environment.insert(QStringLiteral("OCUVI_FAKE_RECORD_DIR"), recordDir());
    child.setProcessEnvironment(environment);
    // With both channels merged, the search for the token and secret below covers error output as
    // well.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kCrashChildMode), kind, moment});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // On Unix QProcess gives the signal number as the exit code of a crashed process. The crash
    // handler must therefore let the original signal end the process and not exit by itself.
    QCOMPARE(child.exitCode(), signal);
    const QString output = QString::fromLocal8Bit(child.readAll());
    const QRegularExpressionMatch idLine = QRegularExpression(QStringLiteral("crash-event-id ([0-9a-f]{32})")).match(output);
    QVERIFY2(idLine.hasMatch(), qPrintable(output));
    const QString id = idLine.captured(1);
    QVERIFY(!output.contains(kToken));
    QVERIFY(!output.contains(kSecret));

    QCOMPARE(QString::fromUtf8(readAll(crashIdFile())), kIdA + "," + id);
    const QString dumpCopy = m_home->dataDir() + QStringLiteral("/dump/") + id + QStringLiteral("_Linux_Ocuvi3.3.1.17.dmp");
    const QByteArray report = readAll(dumpCopy);
    QVERIFY(report.startsWith("OCUVI-CRASH 1\nevent_id " + id.toLatin1()));
    // The closing end line shows that the report was written completely, not cut off by the dying
    // process.
    QVERIFY2(report.contains(" crash-witness\n") && report.endsWith("\nend\n"), report.constData());
    const QDir logs(m_home->dataDir() + QStringLiteral("/logs"));
    const QStringList logFiles = logs.entryList({QStringLiteral("*.log")}, QDir::Files);
    QCOMPARE(logFiles.size(), 1);
    QVERIFY(readAll(logs.filePath(logFiles.first())).contains(kLastLine.toUtf8()));

    // The uploader is a process of its own and may still be at work when the child has ended,
    // hence the wait of up to 20 seconds.
    const FakeHelperRecord record = FakeHelperRecord::waitFor(recordDir(), QStringLiteral("faultdesk"), 20000);
    QVERIFY(record.valid);
    // The arguments go by position, so the empty ones at 0 and 8 must be present too; dropping one
    // would shift those after it.
    QCOMPARE(record.arguments.size(), 10);
    QCOMPARE(record.arguments.at(0), QString());
    QCOMPARE(record.arguments.at(1), QStringLiteral("Ocuvi-3.3.1.17"));
    QCOMPARE(record.arguments.at(2), QStringLiteral("3"));
    QCOMPARE(record.arguments.at(3), QStringLiteral("4242"));
    QCOMPARE(record.arguments.at(4), kTelephone);
    QVERIFY(record.arguments.at(5).endsWith(QStringLiteral("/ci-api/uploadClientlog")));
    QCOMPARE(record.arguments.at(6), QStringLiteral("1"));
    QCOMPARE(record.arguments.at(7), m_home->dataDir() + QStringLiteral("/dump"));
    QCOMPARE(record.arguments.at(8), QString());
    QVERIFY(QJsonDocument::fromJson(record.arguments.at(9).toUtf8()).isObject());
    // The token and secret travel in the environment because command-line arguments can be read in
    // the system's process list. The loop below makes sure that they appear in no argument.
    QCOMPARE(record.environment.value(QStringLiteral("OCUVI_FAULTDESK_TOKEN")), kToken);
    QCOMPARE(record.environment.value(QStringLiteral("OCUVI_FAULTDESK_SECRET")), kSecret);
    for (const QString &argument : record.arguments)
        QVERIFY(!argument.contains(kToken) && !argument.contains(kSecret));

    // The next start turns the report into the crash event, tracks the crash
    // and mends a dump copy that was cut short.
    QVERIFY(!m_home->writeFile(QStringLiteral("data/Ocuvi/dump/") + QFileInfo(dumpCopy).fileName(), "OCUVI").isEmpty());
    // The spy has to be connected before initSentry, which sends the tracking signal while it
    // starts.
    QSignalSpy tracked(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    SentryUtils::initSentry(kAppName, kVersion);
    QCOMPARE(readAll(dumpCopy), report);
    QCOMPARE(tracked.count(), 1);
    QCOMPARE(tracked.first().first().toString(), QStringLiteral("AppCrashed"));
    const QJsonObject event = readJson(EventReport::eventFilePath(id));
    QCOMPARE(event.value("level").toString(), QStringLiteral("fatal"));
    QCOMPARE(event.value("user").toObject().value("id").toString(), QStringLiteral("4242"));
    // More than one thread is expected, as the child had at least its main thread and the waiting
    // one.
    QVERIFY(event.value("threads").toObject().value("values").toArray().size() > 1);
    const QJsonObject tags = event.value("tags").toObject();
    // Exactly one decimal: 12.3 matches, 12 and 12.34 do not. A missing tag reads as an empty
    // string and fails as well.
    const QRegularExpression oneDecimal(QStringLiteral("^\\d+\\.\\d$"));
    for (const char *key : {"crashStat.sysCpu", "crashStat.procCpu", "crashStat.sysTotalMemInMB",
                            "crashStat.curSysMemUsedRate", "crashStat.curProcMemUsed"})
        QVERIFY2(oneDecimal.match(tags.value(QLatin1String(key)).toString()).hasMatch(), key);
    // The new start must neither list the handled crash twice nor add an id of its own.
    QCOMPARE(QString::fromUtf8(readAll(crashIdFile())), kIdA + "," + id);
}

// The uploader can also be started without a crash. Here the sign-in comes after initSentry and
// setSentryUser is not called, so the user id and tokens have to be taken from the engine at the
// time of the request.
void TestSentryUtils::uploaderStartedOnRequest()
{
    SentryUtils::initSentry(kAppName, kVersion);
    signIn();
    // The helper inherits the environment at the moment it is started, so the variable is needed
    // only around this call and is removed before other tests run.
    qputenv("OCUVI_FAKE_RECORD_DIR", recordDir().toLocal8Bit());
    SentryUtils::oldDumpCallback();
    qunsetenv("OCUVI_FAKE_RECORD_DIR");
    const FakeHelperRecord record = FakeHelperRecord::waitFor(recordDir(), QStringLiteral("faultdesk"), 20000);
    QVERIFY(record.valid);
    QCOMPARE(record.arguments.size(), 10);
    QCOMPARE(record.arguments.at(3), QStringLiteral("4242"));
    QCOMPARE(record.environment.value(QStringLiteral("OCUVI_FAULTDESK_TOKEN")), kToken);
    QCOMPARE(record.environment.value(QStringLiteral("OCUVI_FAULTDESK_SECRET")), kSecret);
}

// The test program serves as its own crashing child, so the mode flag is registered next to the
// test class.
OCUVI_TEST_CLASS(TestSentryUtils)
OCUVI_TEST_CHILD_MODE(kCrashChildMode, runCrashChild)

#include "tst_sentryutils.moc"
