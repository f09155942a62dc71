// The package downloader against the local service's https listener: the
// size probe and two ranges joined in order, the fall-backs to one stream,
// refused bodies and sizes, a stall, a host dripping bytes that only the
// deadline ends, the first failure ending the download,
// the redirect rule, an unwritable target and the memory it needs.
#include "DownloadControl.h"
#include "ExtractArguments.h"
#include "Utils.h"

#include "DripServer.h"
#include "MessageCapture.h"
#include "TestSuite.h"
#include "UpdateServer.h"

#include <QFile>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The tests share one server and one work folder. init() puts service and settings back before
// each test, while the run arguments stay, so a test that changes them has to restore them itself.
class TestDownloadControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void rangesJoinedInOrder_data();
    void rangesJoinedInOrder();
    void fallsBackToOneStream_data();
    void fallsBackToOneStream();
    void refusedAnswers_data();
    void refusedAnswers();
    void stallIsDetected();
    void drippingHostMeetsTheDeadline_data();
    void drippingHostMeetsTheDeadline();
    void firstFailureEndsTheDownload();
    void redirects_data();
    void redirects();
    void unwritableTargetIsReported();
    void peakMemoryStaysBelowThePackage();

private:
    struct Outcome
    {
        bool started = false;
        bool finished = false;
        QString error;   // of either error signal
        QByteArray file;   // files of up to 1 MiB
        QByteArray md5;
    };
    Outcome download(const QString &name, int ranges = 2);
    QStringList rangesAsked(const QString &name);

    std::unique_ptr<UpdateServer> m_server;
    QTemporaryDir m_work;
    QByteArray m_package;
};

namespace {

// The peak resident size says nothing under the address sanitizer.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang tells of the sanitizer through __has_feature, GCC through the macro above. The feature
// test sits in an #if of its own because a compiler without it could not parse both on one line.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The fixed seed matters: fallsBackToOneStream_data() calls this again with 300001 and needs the
// very bytes stored as p.bin.
QByteArray packageBytes(int size)
{
    QRandomGenerator random(7);
    QByteArray data(size, '\0');
    for (char &c : data)
        c = char(random.bounded(256));
    return data;
}

QJsonObject script(const QString &path, const QString &method, int status, const QJsonObject &extra = {})
{
    QJsonObject order{{QStringLiteral("path"), path},
                      {QStringLiteral("method"), method},
                      {QStringLiteral("status"), status}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        order.insert(it.key(), it.value());
    return order;
}

} // namespace

void TestDownloadControl::initTestCase()
{
    m_server = std::make_unique<UpdateServer>();
    QVERIFY2(m_server->start(), qPrintable(m_server->failure()));
    // The odd size makes the halves differ by one byte, so a mistake in splitting or joining
    // shows.
    m_package = packageBytes(300001);
    QVERIFY(m_server->putContent(QStringLiteral("p.bin"), m_package));
    QVERIFY(m_server->putContent(QStringLiteral("one.bin"), "1"));
    QVERIFY(m_server->putContent(QStringLiteral("five.bin"), "12345"));
    QVERIFY(m_server->putContent(QStringLiteral("ten.bin"), "0123456789"));
}

void TestDownloadControl::init()
{
    // The exact request lists compared below depend on this reset, since p.bin is asked for in
    // several tests.
    QVERIFY(m_server->service().reset());
    m_server->setSettings({});
}

TestDownloadControl::Outcome TestDownloadControl::download(const QString &name, int ranges)
{
    Outcome outcome;
    DownloadControl control;
    // The spies connect before start() so that no signal is missed, whichever of the three ends
    // the download.
    QSignalSpy finished(&control, &DownloadControl::downloadFinishSignal);
    QSignalSpy failed(&control, &DownloadControl::downloadErrorSignal);
    QSignalSpy probeFailed(&control, &DownloadControl::getDownloadFileSizeErrorSignal);
    const QString target = m_work.filePath(QStringLiteral("package"));
    // A file left by an earlier download must not be taken for this one's result.
    QFile::remove(target);
    outcome.started = control.start(m_server->url(name), target, ranges);
    // One signal of any kind ends the wait; a download that reports nothing shows up as an error
    // text of its own instead of hanging the run.
    const bool ended = QTest::qWaitFor([&] { return finished.count() + failed.count() + probeFailed.count() > 0; },
                                       TestSuite::guardMs(60000));
    if (!ended)
        outcome.error = QStringLiteral("neither finished nor failed");
    outcome.finished = finished.count() == 1 && failed.isEmpty();
    if (!failed.isEmpty())
        outcome.error = failed.first().first().toString();
    if (!probeFailed.isEmpty())
        outcome.error = probeFailed.first().first().toString();
    // A later error of the same download is not reported again.
    QTest::qWait(0);
    // This text replaces the earlier error, so a test that compares the error also checks that the
    // download reported once.
    if (failed.count() + probeFailed.count() + finished.count() > 1)
        outcome.error = QStringLiteral("reported %1 times").arg(failed.count() + probeFailed.count() + finished.count());
    QFile file(target);
    // Larger files are not read here, or the 48 MiB of the memory test would be loaded by the test
    // itself and count in its measurement.
    if (file.size() <= 1024 * 1024 && file.open(QIODevice::ReadOnly))
        outcome.file = file.readAll();
    outcome.md5 = Utils::fileMd5(target);
    return outcome;
}

QStringList TestDownloadControl::rangesAsked(const QString &name)
{
    QStringList asked;
    for (const QJsonValue &request : m_server->requestsFor(QStringLiteral("/content/") + name)) {
        const QJsonObject object = request.toObject();
        const QString range = object.value(QStringLiteral("headers")).toObject().value(QStringLiteral("range")).toString();
        asked.append(object.value(QStringLiteral("method")).toString() + QLatin1Char(' ') + range);
    }
    // The ranges can arrive in either order, so the list is sorted, which puts GET before HEAD. A
    // request without a Range keeps the bare space at its end, as in "HEAD ".
    asked.sort();
    return asked;
}

void TestDownloadControl::rangesJoinedInOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("asked");
    // The first range ends before size / 2, rounded down, and the last takes the rest: 300001 / 2
    // = 150000 gives 150000 and 150001 bytes, 5 / 2 = 2 gives two and three.
    QTest::newRow("two halves") << "p.bin" << QStringList{"GET bytes=0-149999", "GET bytes=150000-300000", "HEAD "};
    QTest::newRow("five bytes") << "five.bin" << QStringList{"GET bytes=0-1", "GET bytes=2-4", "HEAD "};
    // 1 / 2 = 0 leaves the first range without bytes, so one GET remains.
    QTest::newRow("one byte: the empty range is not asked") << "one.bin" << QStringList{"GET bytes=0-0", "HEAD "};
}

void TestDownloadControl::rangesJoinedInOrder()
{
    QFETCH(QString, name);
    QFETCH(QStringList, asked);
    QFile source(m_server->service().dataDir() + QStringLiteral("/content/") + name);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const Outcome outcome = download(name);
    QVERIFY2(outcome.started && outcome.finished, qPrintable(outcome.error));
    QCOMPARE(outcome.file, source.readAll());
    // The content alone would not show a fall-back to one stream; the exact list of requests does.
    QCOMPARE(rangesAsked(name), asked);
}

void TestDownloadControl::fallsBackToOneStream_data()
{
    QTest::addColumn<QJsonObject>("order");
    const QString path = QStringLiteral("/content/p.bin");
    QTest::newRow("no Content-Length") << script(path, QStringLiteral("HEAD"), 200,
                                                 {{QStringLiteral("noContentLength"), true}});
    // The body is the complete file, so taking it for a range would store wrong bytes; the file
    // has to be asked for again without a Range.
    QTest::newRow("200 instead of 206")
        << script(path, QStringLiteral("GET"), 200,
                  {{QStringLiteral("bodyBase64"), QString::fromLatin1(packageBytes(300001).toBase64())}});
    // The total is right, but bytes 0-3 are not the 0-149999 or 150000-300000 that were asked for.
    QTest::newRow("Content-Range of another range")
        << script(path, QStringLiteral("GET"), 206,
                  {{QStringLiteral("body"), QStringLiteral("0123")},
                   {QStringLiteral("headers"), QJsonObject{{QStringLiteral("Content-Range"), QStringLiteral("bytes 0-3/300001")}}}});
    QTest::newRow("Content-Range of another size")
        << script(path, QStringLiteral("GET"), 206,
                  {{QStringLiteral("body"), QStringLiteral("0123")},
                   {QStringLiteral("headers"), QJsonObject{{QStringLiteral("Content-Range"), QStringLiteral("bytes 0-150499/999")}}}});
}

// The whole file as one plain stream, without a Range, when the server gives
// no size or does not answer a range as asked.
void TestDownloadControl::fallsBackToOneStream()
{
    QFETCH(QJsonObject, order);
    QVERIFY(m_server->service().script(order));
    const Outcome outcome = download(QStringLiteral("p.bin"));
    QVERIFY2(outcome.finished, qPrintable(outcome.error));
    QCOMPARE(outcome.file, m_package);
    // An entry "GET " with nothing behind it is the request without a Range; the right content
    // alone could also come from two ranges.
    QVERIFY2(rangesAsked(QStringLiteral("p.bin")).contains(QStringLiteral("GET ")),
             qPrintable(rangesAsked(QStringLiteral("p.bin")).join(QLatin1Char('|'))));
}

void TestDownloadControl::refusedAnswers_data()
{
    QTest::addColumn<QJsonObject>("order");
    QTest::addColumn<QString>("error");
    const QString path = QStringLiteral("/content/ten.bin");
    // The right Content-Range for all of ten.bin in one range, so the rows that use it fail on
    // their body or length and not on this header.
    const QJsonObject range{{QStringLiteral("Content-Range"), QStringLiteral("bytes 0-9/10")}};
    QTest::newRow("body longer than the range")
        << script(path, QStringLiteral("GET"), 206,
                  {{QStringLiteral("body"), QStringLiteral("0123456789abcd")}, {QStringLiteral("noContentLength"), true},
                   {QStringLiteral("headers"), range}})
        << "The download is longer than its size";
    QTest::newRow("body shorter than the range")
        << script(path, QStringLiteral("GET"), 206,
                  {{QStringLiteral("body"), QStringLiteral("012345")}, {QStringLiteral("noContentLength"), true},
                   {QStringLiteral("headers"), range}})
        << "The download ended before all of it arrived";
    QJsonObject lying = range;
    // noContentLength drops the service's own header so that this false value is the one sent: 14
    // for a range of 10 bytes.
    lying.insert(QStringLiteral("Content-Length"), QStringLiteral("14"));
    QTest::newRow("Content-Length not the range's")
        << script(path, QStringLiteral("GET"), 206,
                  {{QStringLiteral("body"), QStringLiteral("0123456789abcd")}, {QStringLiteral("noContentLength"), true},
                   {QStringLiteral("headers"), lying}})
        << "The download's length does not match its size";
    QTest::newRow("huge size")
        << script(path, QStringLiteral("HEAD"), 200,
                  {{QStringLiteral("noContentLength"), true},
                   {QStringLiteral("headers"), QJsonObject{{QStringLiteral("Content-Length"), QStringLiteral("1099511627776")}}}})
        << "The download is larger than allowed";
    // Twenty digits do not fit in 64 signed bits. The size must still count as too large and not
    // as missing, which would start the fall-back to one stream.
    QTest::newRow("size that is not a number")
        << script(path, QStringLiteral("HEAD"), 200,
                  {{QStringLiteral("noContentLength"), true},
                   {QStringLiteral("headers"), QJsonObject{{QStringLiteral("Content-Length"), QStringLiteral("99999999999999999999")}}}})
        << "The download is larger than allowed";
    QTest::newRow("missing") << script(QStringLiteral("/content/ten.bin"), QStringLiteral("HEAD"), 404)
                             << "The remote content was not found at the server (similar to HTTP error 404)";
}

void TestDownloadControl::refusedAnswers()
{
    QFETCH(QJsonObject, order);
    QFETCH(QString, error);
    m_server->setSettings({{QStringLiteral("maxPackageBytes"), QStringLiteral("1073741824")}});
    QVERIFY(m_server->service().script(order));
    // With one range a single GET meets the scripted answer, so there is one error text to expect.
    const Outcome outcome = download(QStringLiteral("ten.bin"), 1);
    QVERIFY(!outcome.finished);
    QCOMPARE(outcome.error, error);
}

// The server answers the ranges only after a minute; with checks every
// 100 ms the ranges fail at the second check without progress.
void TestDownloadControl::stallIsDetected()
{
    m_server->setSettings({{QStringLiteral("stallCheckMs"), QStringLiteral("100")}});
    // times 0 keeps the order in force for both ranges; were one of them served, the download
    // would still make progress.
    QVERIFY(m_server->service().script(script(QStringLiteral("/content/p.bin"), QStringLiteral("GET"), 206,
                                              {{QStringLiteral("delayMs"), 60000}, {QStringLiteral("times"), 0}})));
    const Outcome outcome = download(QStringLiteral("p.bin"));
    QVERIFY(outcome.started);
    QCOMPARE(outcome.error, QStringLiteral("The current network is unstable"));
}

void TestDownloadControl::drippingHostMeetsTheDeadline_data()
{
    QTest::addColumn<int>("ranges");
    // The host sends 400 bytes: two ranges of 200 at half a second a byte take 100 s, one range
    // takes 200 s.
    QTest::newRow("two ranges") << 2;
    QTest::newRow("one range") << 1;
}

// One byte every half second keeps each stall check content; the deadline
// for 400 bytes at 1,000 bytes a second after a 5 s grace ends it long
// before the 100 s the host would take.
void TestDownloadControl::drippingHostMeetsTheDeadline()
{
    QFETCH(int, ranges);
    // The deadline comes to 5 s + 400 / 1,000 s = 5.4 s. The stall check is put off to 600 s so
    // that it cannot be what ends the download.
    m_server->setSettings({{QStringLiteral("stallCheckMs"), QStringLiteral("600000")},
                           {QStringLiteral("deadlineGraceMs"), QStringLiteral("5000")},
                           {QStringLiteral("minBytesPerSecond"), QStringLiteral("1000")}});
    DripServer host(m_server->certificates().certificateFile(), m_server->certificates().keyFile(),
                    QByteArray(400, 'd'), 500);
    QVERIFY(host.start());
    ExtractArguments *record = ExtractArguments::instance();
    const QString updateHost = record->updateJsonUrl;
    record->updateJsonUrl = host.url(QStringLiteral("update.json"));
    DownloadControl control;
    QSignalSpy finished(&control, &DownloadControl::downloadFinishSignal);
    QSignalSpy failed(&control, &DownloadControl::downloadErrorSignal);
    QSignalSpy probeFailed(&control, &DownloadControl::getDownloadFileSizeErrorSignal);
    const bool started = control.start(host.url(QStringLiteral("drip.bin")), m_work.filePath(QStringLiteral("drip")), ranges);
    const bool ended = QTest::qWaitFor([&] { return finished.count() + failed.count() + probeFailed.count() > 0; },
                                       TestSuite::guardMs(60000));
    // Put back before the next check: a failing QVERIFY leaves the function at once, and later
    // tests would then run with the address of a host that is gone.
    record->updateJsonUrl = updateHost;

    QVERIFY2(started && probeFailed.isEmpty(), qPrintable(probeFailed.value(0).value(0).toString()));
    QVERIFY(ended);
    QVERIFY(finished.isEmpty());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("The download did not end in time: the network is too slow"));
    // One HEAD for the size and one GET per range, so 3 or 2; a retry after the deadline would
    // show here.
    QCOMPARE(host.requests(), 1 + ranges);
}

void TestDownloadControl::firstFailureEndsTheDownload()
{
    // Both ranges get the 500, so two failures are on their way; download() would turn a second
    // report into another error text.
    QVERIFY(m_server->service().script(script(QStringLiteral("/content/p.bin"), QStringLiteral("GET"), 500,
                                              {{QStringLiteral("times"), 2}})));
    const Outcome outcome = download(QStringLiteral("p.bin"));
    QCOMPARE(outcome.error, QStringLiteral("The server encountered an unexpected condition which prevented it from "
                                           "fulfilling the request."));
}

void TestDownloadControl::redirects_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("error");
    // {tls} and {plain} stand for the service's ports.
    const QString followed;
    // Two redirects, one for each range; once they are used up the service answers the new address
    // with the file. The size probe is a single request, so 1 is enough for it, and 0 keeps the
    // redirect coming for the loops.
    QTest::newRow("https, same host") << "GET" << 302 << "https://127.0.0.1:{tls}/content/p.bin?moved" << 2 << followed;
    QTest::newRow("relative") << "GET" << 301 << "/content/p.bin?moved" << 2 << followed;
    QTest::newRow("308 like 307") << "GET" << 308 << "p.bin?moved" << 2 << followed;
    QTest::newRow("size probe, relative") << "HEAD" << 307 << "/content/p.bin?moved" << 1 << followed;
    QTest::newRow("plain http") << "GET" << 302 << "http://127.0.0.1:{plain}/content/p.bin" << 2
                                << "The download url is redirected to an address that is not allowed";
    QTest::newRow("another host") << "GET" << 302 << "https://localhost:{tls}/content/p.bin" << 2
                                  << "The download url is redirected to an address that is not allowed";
    QTest::newRow("a loop of 11") << "GET" << 302 << "/content/p.bin" << 0
                                  << "The download url is constantly redirected";
    QTest::newRow("size probe, a loop of 11") << "HEAD" << 302 << "/content/p.bin" << 0 << "Download file error";
    QTest::newRow("size probe, plain http") << "HEAD" << 302 << "http://127.0.0.1:{plain}/content/p.bin" << 1
                                            << "Download file error";
}

void TestDownloadControl::redirects()
{
    QFETCH(QString, method);
    QFETCH(int, status);
    QFETCH(QString, location);
    QFETCH(int, times);
    QFETCH(QString, error);
    location.replace(QStringLiteral("{tls}"), QString::number(m_server->service().tlsPort()));
    location.replace(QStringLiteral("{plain}"), QString::number(m_server->service().port()));
    QVERIFY(m_server->service().script(
        script(QStringLiteral("/content/p.bin"), method, status,
               {{QStringLiteral("times"), times},
                {QStringLiteral("headers"), QJsonObject{{QStringLiteral("Location"), location}}}})));
    // The capture has to exist before the download starts, or the first request lines would be
    // missing from the count.
    MessageCapture capture;
    const Outcome outcome = download(QStringLiteral("p.bin"));
    QCOMPARE(outcome.error, error);
    if (error.isEmpty())
        QCOMPARE(outcome.file, m_package);
    // One log line per request made, redirects included. The second range
    // may be dropped before its last request reached the server.
    const int sent = m_server->requestsFor(QStringLiteral("/content/p.bin")).size();
    const int logged = capture.startingWith(QStringLiteral("request url:")).size();
    QVERIFY2(logged >= sent && logged <= sent + 1, qPrintable(QStringLiteral("%1 logged, %2 sent").arg(logged).arg(sent)));
    // 11 is the first request plus ten redirects followed.
    if (times == 0 && method == QLatin1String("HEAD"))
        QCOMPARE(sent, 11);
    // At least 1 probe, 11 requests of the failing range and 1 of the other, 13 in all; at most 1
    // + 2 x 11 = 23, when both ranges run to the end.
    if (times == 0 && method == QLatin1String("GET"))
        QVERIFY2(logged >= 1 + 11 + 1 && logged <= 1 + 2 * 11, qPrintable(QString::number(logged)));
}

// A target that cannot be opened is a failure the run hears of.
void TestDownloadControl::unwritableTargetIsReported()
{
    DownloadControl control;
    QSignalSpy failed(&control, &DownloadControl::downloadErrorSignal);
    // The target is a folder, which cannot be opened as a file for writing. start() returns false
    // at once, but the error signal comes later through the event loop, so wait() can still see
    // it.
    QVERIFY(!control.start(m_server->url(QStringLiteral("p.bin")), m_work.path(), 2));
    QVERIFY(failed.wait(TestSuite::guardMs(10000)));
    QCOMPARE(failed.first().first().toString(), QStringLiteral("Write file error"));
    QCOMPARE(control.state(), int(DownloadControl::Failed));
}

// The ranges go to the file as they arrive: a 48 MiB package never sits in
// memory.
void TestDownloadControl::peakMemoryStaysBelowThePackage()
{
    if (kSanitized)
        QSKIP("the address sanitizer keeps freed memory in its quarantine");
    constexpr int kMiB = 1024 * 1024;
    QByteArray bigMd5;
    {
        // The block frees this array before the measurement, and only its digest is kept.
        const QByteArray big(48 * kMiB, 'p');
        QVERIFY(m_server->putContent(QStringLiteral("big.bin"), big));
        bigMd5 = QCryptographicHash::hash(big, QCryptographicHash::Md5).toHex();
    }
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    auto peakKib = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        status.open(QIODevice::ReadOnly);
        for (const QByteArray &line : status.readAll().split('\n')) {
            // The line reads like "VmHWM: 20480 kB"; behind the six characters of the name the
            // first word is the number in KiB.
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
        }
        return -1LL;
    };
    const qint64 resident = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        status.open(QIODevice::ReadOnly);
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
        }
        return -1LL;
    }();
    // Writing 5 to clear_refs makes Linux set the peak back to the present resident size;
    // otherwise the 48 MiB array above could still be the peak.
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        QSKIP("the peak resident size cannot be reset here");
    // QFile buffers the write, so the close sends the 5 to the kernel; without it the reset would
    // come after the download.
    clear.close();
    const Outcome outcome = download(QStringLiteral("big.bin"));
    QVERIFY2(outcome.finished, qPrintable(outcome.error));
    QCOMPARE(outcome.md5, bigMd5);
    const qint64 growthKib = peakKib() - resident;
    // A package held in memory would add about 49,152 KiB; the limit of 16,384 KiB leaves room for
    // network buffers and the event loop.
    QVERIFY2(growthKib < 16 * 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(growthKib)));
}

OCUVI_TEST_CLASS(TestDownloadControl)
#include "tst_downloadcontrol.moc"
