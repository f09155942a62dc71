#include "EventDsn.h"
#include "EventReport.h"

#include "CrashFixture.h"
#include "FakeHelperRecord.h"
#include "ProgramRunner.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

#include <sys/resource.h>

namespace {

const char kCrashChildMode[] = "--crash-child";
const QString kCrashIdsBefore = QStringLiteral("0123456789abcdef0123456789abcdef");

// A store endpoint on 127.0.0.1 that records each request and answers with
// the status the test sets.
class StoreServer
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers;   // lower-case names
        QJsonObject event;
    };

    bool listen(quint16 port = 0)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
        });
        return m_server.listen(QHostAddress::LocalHost, port);
    }
    quint16 port() const { return m_server.serverPort(); }
    void setStatus(int status) { m_status = status; }
    QString dsn(const QString &key, const QString &project) const
    {
        return QStringLiteral("http://%1@127.0.0.1:%2/%3").arg(key).arg(port()).arg(project);
    }

    QList<Request> requests;

private:
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        Request request;
        const QList<QByteArray> first = lines.first().trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
        }
        const int length = request.headers.value("content-length").toInt();
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.event = QJsonDocument::fromJson(buffer.mid(headerEnd + 4, length)).object();
        requests << request;
        m_buffers.remove(socket);
        socket->write("HTTP/1.1 " + QByteArray::number(m_status) + " Answer\r\nContent-Length: 2\r\n"
                      "Connection: close\r\n\r\n{}");
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    int m_status = 200;
};

// A loopback port nobody listens on once this returns.
quint16 unusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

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

__attribute__((noinline)) int recurseForever(volatile char *previous, int depth)
{
    volatile char frame[1024];
    frame[0] = char(depth);
    if (previous)
        frame[1] = previous[0];
    return depth < INT_MAX ? recurseForever(frame, depth + 1) + frame[0] : 0;
}

void crashBy(const QString &mode)
{
    if (mode == QLatin1String("heap-corruption"))
        CrashFixture::corruptHeap();
    if (mode == QLatin1String("raise-segv"))
        std::raise(SIGSEGV);
    if (mode == QLatin1String("null-write")) {
        volatile int *volatile target = nullptr;
        *target = 1;
    }
    if (mode == QLatin1String("stack-overflow"))
        recurseForever(nullptr, 0);
    if (mode == QLatin1String("thread-stack-overflow"))
        std::thread([] { recurseForever(nullptr, 0); }).join();
    if (mode == QLatin1String("abort"))
        std::abort();
    if (mode == QLatin1String("raise-fpe"))
        std::raise(SIGFPE);
}

// The crashing process: this binary with kCrashChildMode, the crash kind, the
// database folder, the crash id file and the report copy. It prints its crash
// event id; with the kind "wait" it crashes only after a line on its input.
int runCrashChild(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);

    EventReportOptions options;
    options.databasePath = args.value(3);
    options.crashIdFile = args.value(4);
    options.release = QStringLiteral("crashing_1.0");
    if (EventReport::init(options) != 0)
        return 2;
    EventReport::setTag(QStringLiteral("phase"), QStringLiteral("crash-test"));
    EventReport::setUser(QJsonObject{{QStringLiteral("id"), QStringLiteral("u1")}});
    EventReport::setCrashReportCopy(args.value(5));
    EventReport::setCrashAction(CrashAction{
        ProgramRunner::testProgram(QStringLiteral("faultdesk")),
        {QString(), QStringLiteral("second"), QString(), QStringLiteral("fourth")},
        {QStringLiteral("OCUVI_FAKE_RECORD_DIR=") + qEnvironmentVariable("OCUVI_FAKE_RECORD_DIR"),
         QStringLiteral("CRASH_SECRET=s3cr3t")}});
    std::cout << "crash-event-id " << EventReport::crashEventId().toStdString() << std::endl;

    CrashFixture::startWitness("crash-witness");
    QString mode = args.value(2);
    if (mode == QLatin1String("wait")) {
        std::string line;
        std::getline(std::cin, line);
        mode = QStringLiteral("raise-segv");
    }
    crashBy(mode);
    return 3;
}

QString childEventId(QProcess &child)
{
    const QByteArray line = child.readLine().trimmed();
    return line.startsWith("crash-event-id ") ? QString::fromLatin1(line.mid(15)) : QString();
}

} // namespace

class TestEventReport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dsnEndpoint_data();
    void dsnEndpoint();
    void eventPostedAndRemoved();
    void failedEventKeptAndResent_data();
    void failedEventKeptAndResent();
    void beforeSendSeesAndChangesEvents();

    void crashLeavesReportAndStartsAction_data();
    void crashLeavesReportAndStartsAction();
    void liveRunReportIsLeftAlone();
    void unusableReports_data();
    void unusableReports();
    void runCrashActionStartsProgramNow();

private:
    QString database() const { return m_home->dataDir() + QStringLiteral("/db"); }
    QString crashIdFile() const { return m_home->dataDir() + QStringLiteral("/crashUuids.txt"); }
    QString recordDir() const { return m_home->path() + QStringLiteral("/records"); }
    EventReportOptions localOptions() const;
    QStringList eventFiles() const;

    std::unique_ptr<TempHome> m_home;
};

void TestEventReport::init()
{
    m_home = std::make_unique<TempHome>();
    QVERIFY(m_home->isValid());
    QVERIFY(QDir().mkpath(recordDir()));
}

void TestEventReport::cleanup()
{
    EventReport::close();
    m_home.reset();
}

EventReportOptions TestEventReport::localOptions() const
{
    EventReportOptions options;
    options.databasePath = database();
    options.release = QStringLiteral("Ocuvi_3.3.1.17");
    options.environment = QStringLiteral("staging");
    return options;
}

QStringList TestEventReport::eventFiles() const
{
    return QDir(database() + QStringLiteral("/events")).entryList({QStringLiteral("*.json")}, QDir::Files);
}

void TestEventReport::dsnEndpoint_data()
{
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("storeUrl");   // empty: refused
    QTest::addColumn<QString>("key");

    QTest::newRow("https") << "https://0f1e2d3c@errors.example.com/50"
                           << "https://errors.example.com/api/50/store/" << "0f1e2d3c";
    QTest::newRow("port and path") << "https://k1@errors.example.com:8443/relay/7"
                                   << "https://errors.example.com:8443/relay/api/7/store/" << "k1";
    QTest::newRow("http loopback") << "http://k@127.0.0.1:9000/3" << "http://127.0.0.1:9000/api/3/store/" << "k";
    QTest::newRow("http elsewhere") << "http://k@errors.example.com/3" << "" << "";
    QTest::newRow("other scheme") << "ftp://k@127.0.0.1/3" << "" << "";
    QTest::newRow("no key") << "https://errors.example.com/3" << "" << "";
    QTest::newRow("secret key") << "https://k:secret@errors.example.com/3" << "" << "";
    QTest::newRow("no project") << "https://k@errors.example.com/" << "" << "";
    QTest::newRow("project not a number") << "https://k@errors.example.com/x1" << "" << "";
    QTest::newRow("query") << "https://k@errors.example.com/1?sentry_key=k" << "" << "";
    QTest::newRow("no url") << "not a dsn" << "" << "";
}

void TestEventReport::dsnEndpoint()
{
    QFETCH(QString, dsn);
    QFETCH(QString, storeUrl);
    QFETCH(QString, key);

    const EventDsn parsed = EventDsn::parse(dsn);
    QCOMPARE(parsed.isValid(), !storeUrl.isEmpty());
    QCOMPARE(parsed.error().isEmpty(), parsed.isValid());
    if (!parsed.isValid())
        return;
    QCOMPARE(parsed.storeUrl().toString(), storeUrl);
    QCOMPARE(parsed.publicKey(), key);
    QVERIFY(!parsed.storeUrl().toString().contains(key));
}

void TestEventReport::eventPostedAndRemoved()
{
    StoreServer server;
    QVERIFY(server.listen());
    EventReportOptions options = localOptions();
    options.dsn = server.dsn(QStringLiteral("publickey"), QStringLiteral("42"));
    QCOMPARE(EventReport::init(options), 0);
    EventReport::setTag(QStringLiteral("uuid"), QStringLiteral("machine"));
    EventReport::setUser(QJsonObject{{QStringLiteral("id"), QStringLiteral("7")}});

    const QString id = EventReport::captureEvent(
        EventReport::messageEvent(EventReport::Warning, QStringLiteral("Logger"), QStringLiteral("hello")));
    QCOMPARE(id.size(), 32);
    QCOMPARE(EventReport::lastEventId(), id);
    QTRY_COMPARE(server.requests.size(), 1);

    const StoreServer::Request request = server.requests.first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/api/42/store/"));
    QVERIFY(request.headers.value("x-sentry-auth").contains("sentry_key=publickey"));
    QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
    const QJsonObject event = request.event;
    QCOMPARE(event.value("event_id").toString(), id);
    QCOMPARE(event.value("level").toString(), QStringLiteral("warning"));
    QCOMPARE(event.value("logger").toString(), QStringLiteral("Logger"));
    QCOMPARE(event.value("message").toObject().value("formatted").toString(), QStringLiteral("hello"));
    QCOMPARE(event.value("release").toString(), QStringLiteral("Ocuvi_3.3.1.17"));
    QCOMPARE(event.value("environment").toString(), QStringLiteral("staging"));
    QCOMPARE(event.value("tags").toObject().value("uuid").toString(), QStringLiteral("machine"));
    QCOMPARE(event.value("user").toObject().value("id").toString(), QStringLiteral("7"));
    QVERIFY(!event.value("debug_meta").toObject().value("images").toArray().isEmpty());
    QTRY_VERIFY(!QFile::exists(EventReport::eventFilePath(id)));

    // An event captured just before close still goes out during the close.
    const QString last = EventReport::captureEvent(
        EventReport::messageEvent(EventReport::Info, QStringLiteral("Logger"), QStringLiteral("last words")));
    EventReport::close();
    QCOMPARE(server.requests.size(), 2);
    QCOMPARE(server.requests.last().event.value("event_id").toString(), last);
    QVERIFY(eventFiles().isEmpty());
}

void TestEventReport::failedEventKeptAndResent_data()
{
    QTest::addColumn<int>("status");   // 0: nobody listens
    QTest::newRow("server error") << 500;
    QTest::newRow("too many requests") << 429;
    QTest::newRow("bad request") << 400;
    QTest::newRow("nobody listens") << 0;
}

void TestEventReport::failedEventKeptAndResent()
{
    QFETCH(int, status);

    std::unique_ptr<StoreServer> failing;
    if (status != 0) {
        failing = std::make_unique<StoreServer>();
        failing->setStatus(status);
        QVERIFY(failing->listen());
    }
    const QString dsn = failing ? failing->dsn(QStringLiteral("k"), QStringLiteral("5"))
                                : QStringLiteral("http://k@127.0.0.1:%1/5").arg(unusedPort());

    EventReportOptions options = localOptions();
    options.dsn = dsn;
    QCOMPARE(EventReport::init(options), 0);
    const QString id = EventReport::captureEvent(
        EventReport::messageEvent(EventReport::Error, QStringLiteral("Logger"), QStringLiteral("kept")));
    if (failing)
        QTRY_COMPARE(failing->requests.size(), 1);
    EventReport::close();
    QVERIFY(QFile::exists(database() + QStringLiteral("/events/") + id + QStringLiteral(".json")));

    StoreServer accepting;
    QVERIFY(accepting.listen());
    options.dsn = accepting.dsn(QStringLiteral("k"), QStringLiteral("5"));
    QCOMPARE(EventReport::init(options), 0);
    QTRY_COMPARE(accepting.requests.size(), 1);
    QCOMPARE(accepting.requests.first().event.value("event_id").toString(), id);
    QCOMPARE(accepting.requests.first().event.value("message").toObject().value("formatted").toString(),
             QStringLiteral("kept"));
    QTRY_VERIFY(eventFiles().isEmpty());
}

void TestEventReport::beforeSendSeesAndChangesEvents()
{
    QList<QJsonObject> seen;
    EventReportOptions options = localOptions();
    options.beforeSend = [&seen](QJsonObject event) {
        seen << event;
        if (event.value("message").toObject().value("formatted").toString() == QLatin1String("drop me"))
            return QJsonObject();
        event.remove(QStringLiteral("breadcrumbs"));
        QJsonObject tags = event.value("tags").toObject();
        tags.insert(QStringLiteral("hook"), QStringLiteral("ran"));
        event.insert(QStringLiteral("tags"), tags);
        return event;
    };
    QCOMPARE(EventReport::init(options), 0);
    EventReport::setTag(QStringLiteral("scope"), QStringLiteral("yes"));
    EventReport::addBreadcrumb(QStringLiteral("clicked"), QStringLiteral("ui"));

    const QString kept = EventReport::captureEvent(
        EventReport::messageEvent(EventReport::Info, QStringLiteral("Logger"), QStringLiteral("keep me")));
    const QString dropped = EventReport::captureEvent(
        EventReport::messageEvent(EventReport::Info, QStringLiteral("Logger"), QStringLiteral("drop me")));

    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.first().value("tags").toObject().value("scope").toString(), QStringLiteral("yes"));
    QCOMPARE(seen.first().value("breadcrumbs").toObject().value("values").toArray().size(), 1);
    QVERIFY(seen.first().contains("debug_meta"));
    QVERIFY(dropped.isEmpty());
    QCOMPARE(EventReport::lastEventId(), kept);
    QCOMPARE(eventFiles(), QStringList{kept + QStringLiteral(".json")});

    const QJsonObject stored = readJson(EventReport::eventFilePath(kept));
    QCOMPARE(stored.value("tags").toObject().value("hook").toString(), QStringLiteral("ran"));
    QCOMPARE(stored.value("tags").toObject().value("scope").toString(), QStringLiteral("yes"));
    QVERIFY(!stored.contains("breadcrumbs"));
}

void TestEventReport::crashLeavesReportAndStartsAction_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("signalName");

    QTest::newRow("raised SIGSEGV") << "raise-segv" << int(SIGSEGV) << "SIGSEGV";
    QTest::newRow("write through null") << "null-write" << int(SIGSEGV) << "SIGSEGV";
    QTest::newRow("stack overflow") << "stack-overflow" << int(SIGSEGV) << "SIGSEGV";
    QTest::newRow("stack overflow off the main thread") << "thread-stack-overflow" << int(SIGSEGV) << "SIGSEGV";
    QTest::newRow("abort") << "abort" << int(SIGABRT) << "SIGABRT";
    QTest::newRow("raised SIGFPE") << "raise-fpe" << int(SIGFPE) << "SIGFPE";
    QTest::newRow("heap corruption") << "heap-corruption" << int(SIGABRT) << "SIGABRT";
}

void TestEventReport::crashLeavesReportAndStartsAction()
{
    QFETCH(QString, mode);
    QFETCH(int, signal);
    QFETCH(QString, signalName);
#ifdef __SANITIZE_ADDRESS__
    if (mode == QLatin1String("null-write") || mode == QLatin1String("heap-corruption"))
        QSKIP("The address sanitizer takes a real memory fault itself, before the crash handler");
#endif

    QVERIFY(!m_home->writeFile(QStringLiteral("data/Ocuvi/crashUuids.txt"), kCrashIdsBefore.toLatin1()).isEmpty());
    const QString reportCopy = m_home->dataDir() + QStringLiteral("/copy.dmp");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OCUVI_FAKE_RECORD_DIR"), recordDir());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kCrashChildMode), mode, database(), crashIdFile(), reportCopy});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(child.exitCode(), signal);
    const QString id = childEventId(child);
    QCOMPARE(id.size(), 32);

    const QString report = database() + QStringLiteral("/crashes/") + id + QStringLiteral(".dmp");
    const QByteArray reportText = readAll(report);
    QVERIFY(reportText.startsWith("OCUVI-CRASH 1\nevent_id " + id.toLatin1() + "\n"));
    QVERIFY(reportText.endsWith("\nend\n"));
    QCOMPARE(readAll(reportCopy), reportText);
    QCOMPARE(readAll(crashIdFile()), (kCrashIdsBefore + QLatin1Char(',') + id).toLatin1());

    const FakeHelperRecord record = FakeHelperRecord::waitFor(recordDir(), QStringLiteral("faultdesk"), 20000);
    QVERIFY(record.valid);
    QCOMPARE(record.arguments, (QStringList{QString(), QStringLiteral("second"), QString(), QStringLiteral("fourth")}));
    QCOMPARE(record.environment.value(QStringLiteral("CRASH_SECRET")), QStringLiteral("s3cr3t"));
    QVERIFY(!record.environment.contains(QStringLiteral("HOME")));

    int calls = 0;
    EventReportOptions options = localOptions();
    options.onCrash = [&](QJsonObject event, const QString &path) {
        ++calls;
        [&] {
            QCOMPARE(path, report);
            QVERIFY(QFile::exists(path));
        }();
        QJsonObject tags = event.value("tags").toObject();
        tags.insert(QStringLiteral("crashStat.sysCpu"), QStringLiteral("1.0"));
        event.insert(QStringLiteral("tags"), tags);
        return event;
    };
    QCOMPARE(EventReport::init(options), 0);
    QCOMPARE(calls, 1);
    QVERIFY(!QFile::exists(report));

    const QJsonObject event = readJson(EventReport::eventFilePath(id));
    QCOMPARE(event.value("event_id").toString(), id);
    QCOMPARE(event.value("level").toString(), QStringLiteral("fatal"));
    QCOMPARE(event.value("release").toString(), QStringLiteral("crashing_1.0"));
    QCOMPARE(event.value("user").toObject().value("id").toString(), QStringLiteral("u1"));
    QCOMPARE(event.value("tags").toObject().value("phase").toString(), QStringLiteral("crash-test"));
    QCOMPARE(event.value("tags").toObject().value("crashStat.sysCpu").toString(), QStringLiteral("1.0"));
    QCOMPARE(event.value("extra").toObject().value("crash_report_complete").toBool(), true);
    const QJsonObject exception = event.value("exception").toObject().value("values").toArray().first().toObject();
    QCOMPARE(exception.value("type").toString(), signalName);
    QCOMPARE(exception.value("mechanism").toObject().value("meta").toObject().value("signal").toObject()
                 .value("number").toInt(), signal);
    const QJsonArray crashedFrames = exception.value("stacktrace").toObject().value("frames").toArray();
    QVERIFY(!crashedFrames.isEmpty());
    for (const QJsonValue &frame : crashedFrames)
        QVERIFY2(!frame.toObject().value("function").toString().contains("onSignal"), "the handler's own frames");

    // Every thread, the waiting one with its own stack.
    const QJsonArray threads = event.value("threads").toObject().value("values").toArray();
    QVERIFY2(threads.size() > 1, qPrintable(QString::fromUtf8(reportText)));
    int crashed = 0;
    bool witnessed = false;
    for (const QJsonValue &value : threads) {
        const QJsonObject thread = value.toObject();
        crashed += thread.value("crashed").toBool() ? 1 : 0;
        witnessed = witnessed
                    || (thread.value("name").toString() == QLatin1String("crash-witness")
                        && !thread.value("stacktrace").toObject().value("frames").toArray().isEmpty());
    }
    QCOMPARE(crashed, 1);
    QVERIFY2(witnessed, qPrintable(QString::fromUtf8(reportText)));
}

void TestEventReport::liveRunReportIsLeftAlone()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kCrashChildMode), QStringLiteral("wait"), database(), crashIdFile(), QString()});
    QVERIFY(child.waitForStarted());
    QTRY_VERIFY(child.canReadLine());
    const QString id = childEventId(child);
    QCOMPARE(id.size(), 32);
    const QString report = database() + QStringLiteral("/crashes/") + id + QStringLiteral(".dmp");

    int calls = 0;
    EventReportOptions options = localOptions();
    options.onCrash = [&calls](QJsonObject event, const QString &) {
        ++calls;
        return event;
    };
    QCOMPARE(EventReport::init(options), 0);
    QCOMPARE(calls, 0);
    QVERIFY(QFile::exists(report));

    child.write("crash\n");
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(EventReport::init(options), 0);
    QCOMPARE(calls, 1);
    QCOMPARE(readJson(EventReport::eventFilePath(id)).value("event_id").toString(), id);
}

void TestEventReport::unusableReports_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("becomesEvent");
    QTest::addColumn<bool>("complete");

    const QByteArray head = "OCUVI-CRASH 1\nevent_id 00000000000000000000000000000abc\nscope {\"release\":\"r\"}\n";
    QTest::newRow("junk") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0garbage", 16) << false << false;
    QTest::newRow("unknown format line") << QByteArray("CRASH 2\nevent_id 00000000000000000000000000000abc\n")
                                         << false << false;
    QTest::newRow("no event id") << QByteArray("OCUVI-CRASH 1\nsignal 11\n") << false << false;
    QTest::newRow("cut in the backtrace")
        << head + "signal 11\nsignal_name SIGSEGV\nbacktrace\n/lib/x.so(f+0x1) [0x10]\n/lib/y.so(+0x2" << true << false;
    QTest::newRow("broken scope and frames")
        << QByteArray("OCUVI-CRASH 1\nevent_id 00000000000000000000000000000abc\nscope {\"rel\nsignal x\n"
                      "backtrace\n???\nend\n")
        << true << true;
}

void TestEventReport::unusableReports()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, becomesEvent);
    QFETCH(bool, complete);

    const QString name = QStringLiteral("00000000000000000000000000000abc.dmp");
    const QString report = m_home->writeFile(QStringLiteral("data/Ocuvi/db/crashes/") + name, content);
    QVERIFY(!report.isEmpty());
    int calls = 0;
    EventReportOptions options = localOptions();
    options.onCrash = [&calls](QJsonObject event, const QString &) {
        ++calls;
        return event;
    };
    QCOMPARE(EventReport::init(options), 0);

    QCOMPARE(calls, becomesEvent ? 1 : 0);
    QVERIFY(!QFile::exists(report));
    QCOMPARE(QFile::exists(report + QStringLiteral(".broken")), !becomesEvent);
    if (!becomesEvent)
        return;
    const QJsonObject event = readJson(EventReport::eventFilePath(QStringLiteral("00000000000000000000000000000abc")));
    QCOMPARE(event.value("level").toString(), QStringLiteral("fatal"));
    QCOMPARE(event.value("extra").toObject().value("crash_report_complete").toBool(), complete);
}

void TestEventReport::runCrashActionStartsProgramNow()
{
    QCOMPARE(EventReport::init(localOptions()), 0);
    QVERIFY(!EventReport::runCrashAction());

    EventReport::setCrashAction(CrashAction{ProgramRunner::testProgram(QStringLiteral("faultdesk")),
                                            {QStringLiteral("now")},
                                            {QStringLiteral("OCUVI_FAKE_RECORD_DIR=") + recordDir()}});
    QVERIFY(EventReport::runCrashAction());
    const FakeHelperRecord record = FakeHelperRecord::waitFor(recordDir(), QStringLiteral("faultdesk"), 20000);
    QVERIFY(record.valid);
    QCOMPARE(record.arguments, QStringList{QStringLiteral("now")});

    EventReport::setCrashAction(CrashAction{recordDir() + QStringLiteral("/missing"), {}, {}});
    QVERIFY(!EventReport::runCrashAction());
}

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], kCrashChildMode) == 0)
        return runCrashChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestEventReport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_eventreport.moc"
