/*
 * Runs CurrentSceneTtsHttpGateway against a local service process and checks what it reports,
 * requests and logs. A case scripts the service's answers by path, builds a gateway from a test
 * configuration, connects a Reports record to its signals and sends a voice-list or synthesis
 * request. A synthesis goes from a create call through polling to an audio download. The cases
 * then compare the recorded events, the requests the service saw and the captured trace lines. One
 * service process is shared by all cases and reset before each row, so scripts must be set up anew
 * every time.
 */
#include "studiodesk/storyboard/CurrentSceneTtsClientErrors.h"
#include "studiodesk/storyboard/CurrentSceneTtsHttpGateway.h"

#include "LocalServiceProcess.h"
#include "MessageCapture.h"
#include "PeakMemory.h"
#include "TempHome.h"
#include "TestSuite.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QtTest>

#include <algorithm>
#include <memory>

#include <zlib.h>

namespace {

const QString kVoicesPath = QStringLiteral("/third/v1/ai-tts/voices");
const QString kCreatePath = QStringLiteral("/third/v1/ai-tts/task/create");
const QString kLoopPath = QStringLiteral("/third/v1/ai-tts/task/loop");
const QString kVoice = QStringLiteral("voice-1");
const QString kTask = QStringLiteral("task-1");
// logsHoldNoSecrets() searches the whole log for this phrase, so it should be wording that no
// ordinary log line would contain.
const QString kText = QStringLiteral("Secret narration words");
// Split: a hex escape takes every hex digit after it ("\x00fa" is one char).
const QByteArray kAudio("ID3\x03\x00" "fake-mp3-frames", 20);

using Gateway = CurrentSceneTtsHttpGateway;
namespace Errors = CurrentSceneTtsClientErrors;

// Wraps data in the service's reply form. An undefined value leaves the "data" key out altogether,
// which differs from sending an empty array or object; the error replies and the "no data" row
// rely on that.
QByteArray envelope(const QJsonValue &data, int code = 0)
{
    QJsonObject root{{QStringLiteral("code"), code}, {QStringLiteral("msg"), QStringLiteral("ok")}};
    if (!data.isUndefined())
        root.insert(QStringLiteral("data"), data);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QJsonObject voiceItem(const QString &id, const QString &url = QStringLiteral("https://cdn.example/v.mp3"))
{
    return {{QStringLiteral("voiceId"), id}, {QStringLiteral("name"), id.toUpper()}, {QStringLiteral("cosUrl"), url}};
}

// Writes all three keys even when a group is empty. A reply that lacks a group therefore has to be
// built by hand, as the "group missing" row does.
QJsonObject voiceGroups(const QJsonArray &female, const QJsonArray &male = {}, const QJsonArray &other = {})
{
    return {{QStringLiteral("female"), female}, {QStringLiteral("male"), male}, {QStringLiteral("other"), other}};
}

// In these cases status 0 or 1 keeps the gateway polling, 2 means finished and -1 failed. The ids
// default to the ones synthesize() leads to; another id makes an answer that does not belong to
// the request.
QJsonObject task(int status, const QString &taskId = kTask, const QString &voiceId = kVoice)
{
    return {{QStringLiteral("taskId"), taskId}, {QStringLiteral("voiceId"), voiceId}, {QStringLiteral("status"), status}};
}

QJsonArray oneSubtitle()
{
    return {QJsonObject{{QStringLiteral("text"), QStringLiteral("Secret")},
                        {QStringLiteral("startTime"), 0},
                        {QStringLiteral("endTime"), 0.5}}};
}

// A finished task with its audio address and one subtitle line.
QJsonObject finishedTask(const QString &audioAddress)
{
    QJsonObject finished = task(2);
    finished.insert(QStringLiteral("cosUrl"), audioAddress);
    finished.insert(QStringLiteral("subtitles"), oneSubtitle());
    return finished;
}

// What one gateway reported, in order.
struct Reports
{
    QStringList events;   // "stage:0", "voices:3", "succeeded", "failed:<code>:<service code>"
    // Replaced by each successful voice list and left empty by a failure, so a failing row reads
    // no categories from it.
    QList<CurrentSceneTtsVoice> voices;
    CurrentSceneTtsSynthesisResponse response;
    // Looks at the last event alone: after "stage:1" the request is still running, after
    // "failed:..." it is over. When a receiver submits again, a new "stage:0" makes this false
    // once more, so such cases wait for a number of events instead.
    bool ended() const
    {
        return !events.isEmpty()
               && (events.last() == QLatin1String("succeeded") || events.last().startsWith(QLatin1String("voices:"))
                   || events.last().startsWith(QLatin1String("failed:")));
    }
    QString last() const { return events.isEmpty() ? QString() : events.last(); }
};

// Must produce the same text as the requestFailed handler in watch(). The service code stays 0
// when the failure does not come from an envelope code: HTTP status 401 gives 0, an envelope with
// code 401 gives 401.
QString failed(const char *code, int serviceCode = 0)
{
    return QStringLiteral("failed:%1:%2").arg(QLatin1String(code)).arg(serviceCode);
}

// 600 MiB of blanks as gzip: about 597 KiB on the wire. Made once, without
// ever holding the inflated bytes.
const QByteArray &gzipBomb()
{
    static const QByteArray bomb = [] {
        z_stream stream = {};
        // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its
        // own. On failure the array stays empty, which the size check in
        // compressedRepliesNeverInflate() catches.
        if (deflateInit2(&stream, 6, Z_DEFLATED, MAX_WBITS + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
            return QByteArray();
        // One MiB of blanks, fed 600 times over, so the full input never exists in memory.
        QByteArray chunk(1 << 20, ' ');
        QByteArray out;
        char buffer[1 << 16];
        for (int i = 0; i < 600; ++i) {
            stream.next_in = reinterpret_cast<Bytef *>(chunk.data());
            stream.avail_in = uInt(chunk.size());
            // The stream may be finished with the last chunk only; finishing it sooner would end
            // it before the remaining blanks were added.
            const int flush = i == 599 ? Z_FINISH : Z_NO_FLUSH;
            // A buffer filled to the last byte can mean that more output is waiting, so deflate
            // runs again until it leaves room.
            do {
                stream.next_out = reinterpret_cast<Bytef *>(buffer);
                stream.avail_out = sizeof buffer;
                deflate(&stream, flush);
                // Only the part written in this pass counts: with 65,000 of the 65,536 bytes still
                // free, 536 are appended.
                out.append(buffer, int(sizeof buffer - stream.avail_out));
            } while (stream.avail_out == 0);
        }
        deflateEnd(&stream);
        return out;
    }();
    return bomb;
}

} // namespace

class TestTtsGateway : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void defaultLimits();
    void voiceLists_data();
    void voiceLists();
    void replyByteLimits_data();
    void replyByteLimits();
    void compressedRepliesNeverInflate_data();
    void compressedRepliesNeverInflate();
    void synthesisCreatesPollsAndDownloads();
    void failingPollsAreRetriedWithBackOff_data();
    void failingPollsAreRetriedWithBackOff();
    void taskAnswersThatEndTheRequest_data();
    void taskAnswersThatEndTheRequest();
    void downloadRedirects_data();
    void downloadRedirects();
    void synthesisDeadlineAndDownloadBudget();
    void cancelWhileWaitingToPoll();
    void receiversMayCancelAndResubmit();
    void destructionEndsRequestsSilently();
    void lostNetworkObjectEndsRequests();
    void configuration_data();
    void configuration();
    void logsHoldNoSecrets();

private:
    Gateway::Configuration gatewayConfiguration() const;
    void watch(Gateway *gateway, Reports *reports);
    bool script(const QString &path, const QByteArray &body, int status = 200, QJsonObject extra = {});
    bool appendScript(const QString &path, const QByteArray &body, int status = 200);
    QString url(const QString &path) const { return m_service->baseUrl().toString() + path; }
    int requestsTo(const QString &path);
    void synthesize(Gateway *gateway, const QString &voiceId = kVoice, const QString &requestId = QStringLiteral("r1"));

    // Declared before the service, so it is destroyed after it: the process works in a folder
    // below this home.
    TempHome m_home;
    std::unique_ptr<LocalServiceProcess> m_service;
    // Expected back in the access-token header of API requests, and looked for in the log.
    QByteArray m_token = "token-of-the-presenter";
};

void TestTtsGateway::initTestCase()
{
    // defaultLimits() receives the stage over a queued connection, and Qt can store the argument
    // for later delivery only if its type is registered.
    qRegisterMetaType<CurrentSceneTtsSynthesisStage>("CurrentSceneTtsSynthesisStage");
    QVERIFY(m_home.isValid());
    m_service = std::make_unique<LocalServiceProcess>(m_home.dataDir() + QStringLiteral("/localservice"));
    // A service that does not start fails the whole class here, with its own output as the
    // message.
    QVERIFY2(m_service->start(), qPrintable(m_service->output()));
}

// QtTest calls this before every test function and every data row. The cases count requests and
// read the first one, so nothing may be left from the row before.
void TestTtsGateway::init()
{
    QVERIFY(m_service->reset());
}

// A configuration that points at the local service. The callbacks hold copies of the values, so
// they do not depend on this object later. Polling every 20 ms keeps the cases short; limits not
// set here stay at the gateway's defaults unless a case changes them.
Gateway::Configuration TestTtsGateway::gatewayConfiguration() const
{
    Gateway::Configuration config;
    const QString base = m_service->baseUrl().toString();
    const QByteArray token = m_token;
    config.serviceBaseUrl = [base] { return base; };
    config.accessToken = [token] { return token; };
    config.device = [] { return QByteArray("linux-test-device"); };
    config.language = [] { return QByteArray("en"); };
    config.pollIntervalMs = 20;
    return config;
}

// Turns the gateway's signals into short texts in one list, so that a case can compare contents
// and order in one step. The handlers run inside the emission, which lets a case check events
// right after a call, without the event loop. They keep a bare pointer, so the record must exist
// whenever the gateway emits.
void TestTtsGateway::watch(Gateway *gateway, Reports *reports)
{
    connect(gateway, &Gateway::voicesSucceeded, this, [reports](const QString &, const QList<CurrentSceneTtsVoice> &voices) {
        reports->voices = voices;
        reports->events << QStringLiteral("voices:%1").arg(voices.size());
    });
    connect(gateway, &Gateway::synthesisStageChanged, this, [reports](const QString &, CurrentSceneTtsSynthesisStage stage) {
        // Stages are written as numbers: 0 is Creating, 1 is Polling and 2 is the one reported
        // before the download.
        reports->events << QStringLiteral("stage:%1").arg(int(stage));
    });
    connect(gateway, &Gateway::synthesisSucceeded, this, [reports](const CurrentSceneTtsSynthesisResponse &response) {
        reports->response = response;
        reports->events << QStringLiteral("succeeded");
    });
    connect(gateway, &Gateway::requestFailed, this, [reports](const QString &, const QString &code, int serviceCode) {
        reports->events << QStringLiteral("failed:%1:%2").arg(code).arg(serviceCode);
    });
}

// Sends one answer for a path to the service. The path and status arguments overwrite those in
// extra, while a "bodyBase64" or "times" already there is kept. Without "times" the order carries
// 0, which the cases use for an answer that repeats, such as a task that stays unfinished for poll
// after poll.
bool TestTtsGateway::script(const QString &path, const QByteArray &body, int status, QJsonObject extra)
{
    extra.insert(QStringLiteral("path"), path);
    extra.insert(QStringLiteral("status"), status);
    // The body travels as UTF-8 text inside JSON, so binary replies have to come through
    // "bodyBase64" in extra.
    if (!extra.contains(QStringLiteral("bodyBase64")))
        extra.insert(QStringLiteral("body"), QString::fromUtf8(body));
    if (!extra.contains(QStringLiteral("times")))
        extra.insert(QStringLiteral("times"), 0);
    return m_service->script(extra);
}

// Queues an answer that serves one request. Several calls for the same path form a sequence, for
// example "running" for the first poll and "finished" for the second.
bool TestTtsGateway::appendScript(const QString &path, const QByteArray &body, int status)
{
    return script(path, body, status, {{QStringLiteral("times"), 1}, {QStringLiteral("append"), true}});
}

// Counts requests whose path matches exactly; a base path in front, such as /api, would make it a
// different one.
int TestTtsGateway::requestsTo(const QString &path)
{
    int count = 0;
    for (const QJsonValue &request : m_service->requests())
        count += request.toObject().value(QStringLiteral("path")).toString() == path ? 1 : 0;
    return count;
}

// Submits kText under the given ids. The gateway announces "stage:0" before this returns, so a
// case may compare the events at once.
void TestTtsGateway::synthesize(Gateway *gateway, const QString &voiceId, const QString &requestId)
{
    gateway->synthesize({requestId, voiceId, kText});
}

// A gateway told only where the service is: each request runs under the
// default time-out and byte bound of its phase, and an accepted task under
// the synthesis deadline and the first poll's wait. The retry and redirect
// counts are the defaults the other cases run under.
void TestTtsGateway::defaultLimits()
{
    QVERIFY(script(kVoicesPath, envelope(voiceGroups({voiceItem("f1")}))));
    QVERIFY(script(kCreatePath, envelope(task(1))));
    QVERIFY(script(kLoopPath, envelope(finishedTask(url(QStringLiteral("/cdn/audio.mp3"))))));
    QVERIFY(script(QStringLiteral("/cdn/audio.mp3"), "mp3-bytes"));
    const Gateway::Configuration addresses = gatewayConfiguration();
    // Takes over the four callbacks but not the poll interval. Copying the whole configuration
    // would bring the 20 ms along, and the wait of 1000 ms checked below would not show.
    Gateway::Configuration config;
    config.serviceBaseUrl = addresses.serviceBaseUrl;
    config.accessToken = addresses.accessToken;
    config.device = addresses.device;
    config.language = addresses.language;
    Gateway gateway(config);
    Reports reports;
    watch(&gateway, &reports);
    // Looked at once the stage's announcement has returned and the wait for
    // the first poll is set.
    QList<int> acceptedTimers;
    connect(&gateway, &Gateway::synthesisStageChanged, this,
            [&](const QString &, CurrentSceneTtsSynthesisStage stage) {
                // Records the first Polling announcement and no later one, as the timers of a
                // later moment would spoil the comparison.
                if (stage != CurrentSceneTtsSynthesisStage::Polling || !acceptedTimers.isEmpty())
                    return;
                // Reaches the timers through the object tree, so the check depends on their being
                // children or deeper descendants of the gateway.
                for (const QTimer *timer : gateway.findChildren<QTimer *>()) {
                    if (timer->isActive())
                        acceptedTimers << timer->interval();
                }
                // The object tree gives no order by duration; sorted, the poll wait of 1000 ms
                // comes before the deadline of 120000 ms.
                std::sort(acceptedTimers.begin(), acceptedTimers.end());
            },
            Qt::QueuedConnection);
    MessageCapture capture;
    gateway.requestVoices(QStringLiteral("v1"));
    QTRY_VERIFY(reports.ended());
    QCOMPARE(reports.last(), QStringLiteral("voices:1"));
    synthesize(&gateway);
    QTRY_VERIFY_WITH_TIMEOUT(reports.last() == QLatin1String("succeeded"), TestSuite::guardMs(20000));
    QCOMPARE(acceptedTimers, (QList<int>{1000, 120000}));

    const auto field = [](const QString &line, const char *name) {
        // Takes the text after " name " up to the next blank, so "... timeoutMs 10000 ..." gives
        // 10000. The blanks around the name keep it from matching inside a longer word.
        return line.section(QStringLiteral(" %1 ").arg(QLatin1String(name)), 1).section(QLatin1Char(' '), 0, 0).toLongLong();
    };
    QMap<QString, QPair<qint64, qint64>> started;   // phase: time-out, byte bound
    for (const QString &line : capture.startingWith(QStringLiteral("CurrentSceneAutoRecordTrace event tts-http-start"))) {
        const QString phase = line.section(QStringLiteral(" phase "), 1).section(QLatin1Char(' '), 0, 0);
        started.insert(phase, {field(line, "timeoutMs"), field(line, "maximumResponseBytes")});
    }
    // A QMap returns its keys sorted, so the phases stand in alphabetical order here, not in the
    // order they ran. The comparison also shows that no other phase was logged.
    QCOMPARE(started.keys(), (QStringList{"creating", "downloading", "polling", "voices"}));
    // Ten seconds and 1 MiB (1024 * 1024 bytes) for each of the three JSON phases.
    for (const char *phase : {"voices", "creating", "polling"})
        QCOMPARE(started.value(QLatin1String(phase)), (QPair<qint64, qint64>(10000, 1048576)));
    // The download's time-out is what is left of its 60 s when it starts.
    const QPair<qint64, qint64> download = started.value(QStringLiteral("downloading"));
    QVERIFY2(download.first > 50000 && download.first <= 60000, qPrintable(QString::number(download.first)));
    // 20 MiB, or 20 * 1048576 bytes.
    QCOMPARE(download.second, qint64(20971520));
}

void TestTtsGateway::voiceLists_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("categories");   // of the voices, in order

    const QString json = QStringLiteral("application/json; charset=utf-8");
    // The category digits are 0 for female, 1 for male and 2 for other, and the voices keep the
    // order of the groups: f1, m1, m2, o1 read "0112".
    QTest::newRow("success") << 200
                             << envelope(voiceGroups({voiceItem("f1")}, {voiceItem("m1"), voiceItem("m2")},
                                                     {voiceItem("o1")}))
                             << json << "voices:4" << "0112";
    QTest::newRow("three empty groups") << 200 << envelope(voiceGroups({})) << json
                                        << failed(Errors::EmptyVoiceList) << "";
    // A number, a blank id and an address that does not parse are dropped one by one without
    // failing the list. The second f1 is dropped too, although it stands in another group, which
    // leaves f1 and m1: "01".
    QTest::newRow("invalid items and duplicates")
        << 200
        << envelope(voiceGroups({voiceItem("f1"), 5, voiceItem(""), voiceItem("f2", "http://[::1")},
                                {voiceItem("f1"), voiceItem("m1")}))
        << json << "voices:2" << "01";
    QTest::newRow("only unusable voices") << 200 << envelope(voiceGroups({voiceItem(" "), "x"})) << json
                                          << failed(Errors::EmptyVoiceList) << "";
    // An absent group makes the whole reply invalid even though it holds a usable voice; a group
    // that is present but empty does not.
    QTest::newRow("group missing")
        << 200 << envelope(QJsonObject{{QStringLiteral("female"), QJsonArray{voiceItem("f1")}}}) << json
        << failed(Errors::InvalidResponse) << "";
    QTest::newRow("data not an object") << 200 << envelope(QJsonArray()) << json << failed(Errors::InvalidResponse)
                                        << "";
    QTest::newRow("no data") << 200 << envelope(QJsonValue::Undefined) << json << failed(Errors::InvalidResponse)
                             << "";
    // The code has to be a JSON number. Text is refused, not converted, even where it reads as the
    // success code.
    QTest::newRow("code as text") << 200 << QByteArray(R"({"code":"0","data":{}})") << json
                                  << failed(Errors::InvalidResponse) << "";
    QTest::newRow("media type text/json") << 200 << envelope(voiceGroups({voiceItem("f1")})) << "text/json"
                                          << failed(Errors::InvalidResponse) << "";
    // The HTTP status is 200 here, so the failure comes from the envelope. Code 401 is told apart
    // as an authorization failure, other codes such as 5003 become a service error, and both are
    // passed on to the receiver.
    QTest::newRow("envelope 401") << 200 << envelope(QJsonValue::Undefined, 401) << json
                                  << failed(Errors::AuthFailed, 401) << "";
    QTest::newRow("envelope 5003") << 200 << envelope(QJsonValue::Undefined, 5003) << json
                                   << failed(Errors::ServiceError, 5003) << "";
    // The HTTP status decides before the envelope is used: the body also says 401, yet the
    // reported service code is 0.
    QTest::newRow("http 401") << 401 << envelope(QJsonValue::Undefined, 401) << json << failed(Errors::AuthFailed, 0)
                              << "";
    QTest::newRow("http 500 is not retried") << 500 << QByteArray() << json << failed(Errors::NetworkError) << "";
}

void TestTtsGateway::voiceLists()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, contentType);
    QFETCH(QString, outcome);
    QFETCH(QString, categories);
    QVERIFY(script(kVoicesPath, body, status, {{QStringLiteral("contentType"), contentType}}));
    Gateway gateway(gatewayConfiguration());
    Reports reports;
    watch(&gateway, &reports);
    gateway.requestVoices(QStringLiteral("v1"));
    QTRY_VERIFY(reports.ended());
    // Comparing the whole list shows that a voice request reports exactly one event and no stages.
    QCOMPARE(reports.events, QStringList{outcome});
    QString read;
    for (const CurrentSceneTtsVoice &voice : qAsConst(reports.voices))
        read += QString::number(int(voice.category));
    QCOMPARE(read, categories);
    // One request in every row, so a failed voice list is not fetched a second time.
    QCOMPARE(requestsTo(kVoicesPath), 1);

    // Checked in the failing rows too, because the headers go out before any answer is known. The
    // language is sent under two header names.
    const QJsonObject sent = m_service->requests().first().toObject();
    const QJsonObject headers = sent.value(QStringLiteral("headers")).toObject();
    QCOMPARE(headers.value(QStringLiteral("x-ocuvi-access-token")).toString(), QString::fromUtf8(m_token));
    QCOMPARE(headers.value(QStringLiteral("x-ocuvi-device")).toString(), QStringLiteral("linux-test-device"));
    QCOMPARE(headers.value(QStringLiteral("x-ocuvi-language")).toString(), QStringLiteral("en"));
    QCOMPARE(headers.value(QStringLiteral("language")).toString(), QStringLiteral("en"));
    QCOMPARE(headers.value(QStringLiteral("accept")).toString(), QStringLiteral("application/json"));
}

void TestTtsGateway::replyByteLimits_data()
{
    QTest::addColumn<int>("limitOverBody");   // the limit minus the body's size
    QTest::addColumn<bool>("withLength");
    QTest::addColumn<QString>("outcome");
    // A reply of exactly the limit is accepted and one byte more is refused. The rows without a
    // length cover replies whose size shows only as the bytes arrive.
    QTest::newRow("length at the limit") << 0 << true << "voices:1";
    QTest::newRow("length one over") << -1 << true << failed(Errors::ResponseTooLarge);
    QTest::newRow("no length, at the limit") << 0 << false << "voices:1";
    QTest::newRow("no length, streamed over") << -1 << false << failed(Errors::ResponseTooLarge);
}

void TestTtsGateway::replyByteLimits()
{
    QFETCH(int, limitOverBody);
    QFETCH(bool, withLength);
    QFETCH(QString, outcome);
    // The id appears again as the upper-case name, so the body is more than 40,000 bytes long.
    const QByteArray body = envelope(voiceGroups({voiceItem(QString(20000, QLatin1Char('f')))}));
    QVERIFY(script(kVoicesPath, body, 200, {{QStringLiteral("noContentLength"), !withLength}}));
    Gateway::Configuration config = gatewayConfiguration();
    // The limit follows the real body size, so the rows stay exact when the helper's JSON changes:
    // an offset of 0 allows the last byte, -1 does not.
    config.maximumJsonResponseBytes = body.size() + limitOverBody;
    Gateway gateway(config);
    Reports reports;
    watch(&gateway, &reports);
    gateway.requestVoices(QStringLiteral("v1"));
    QTRY_VERIFY(reports.ended());
    QCOMPARE(reports.last(), outcome);
}

void TestTtsGateway::compressedRepliesNeverInflate_data()
{
    QTest::addColumn<bool>("audio");
    QTest::newRow("voice list") << false;
    QTest::newRow("audio") << true;
}

// A reply gzipped although identity was asked for, 597 KiB that would inflate
// to 600 MiB: refused as it came, and the memory never rises near its size.
void TestTtsGateway::compressedRepliesNeverInflate()
{
    QFETCH(bool, audio);
    // The first call also makes the data, ahead of the memory measurement below, and the lower
    // bound rejects the empty array of a failed zlib set-up.
    QVERIFY(gzipBomb().size() > 500 * 1024 && gzipBomb().size() < 700 * 1024);
    const QString path = audio ? QStringLiteral("/cdn/bomb.mp3") : kVoicesPath;
    QVERIFY(script(path, QByteArray(), 200,
                   {{QStringLiteral("bodyBase64"), QString::fromLatin1(gzipBomb().toBase64())},
                    {QStringLiteral("contentType"),
                     audio ? QStringLiteral("audio/mpeg") : QStringLiteral("application/json")},
                    {QStringLiteral("headers"), QJsonObject{{QStringLiteral("Content-Encoding"), QStringLiteral("gzip")}}}}));
    // An audio reply is reached only through a finished task, so the create and loop answers have
    // to lead to it.
    if (audio) {
        QVERIFY(script(kCreatePath, envelope(task(1))));
        QVERIFY(script(kLoopPath, envelope(finishedTask(url(path)))));
    }
    Gateway gateway(gatewayConfiguration());
    Reports reports;
    watch(&gateway, &reports);
    // Declared after the reply was made and scripted, so that this work is not counted as part of
    // the rise.
    const PeakMemory peak;
    if (audio)
        synthesize(&gateway);
    else
        gateway.requestVoices(QStringLiteral("v1"));
    QTRY_VERIFY_WITH_TIMEOUT(reports.ended(), TestSuite::guardMs(30000));
    // The 64 MiB leave room for ordinary use but are far below the 600 MiB that inflating would
    // take.
    QVERIFY2(peak.riseMib() < 64, qPrintable(QStringLiteral("rose by %1 MiB").arg(peak.riseMib())));
    QCOMPARE(reports.last(), failed(Errors::InvalidResponse));
    // Holds for the create and loop calls as well as the download. Setting this header by hand
    // also turns off Qt's own decompression, so the reply reaches the gateway as it was sent.
    for (const QJsonValue &request : m_service->requests())
        QCOMPARE(request.toObject().value(QStringLiteral("headers")).toObject().value(QStringLiteral("accept-encoding")),
                 QJsonValue(QStringLiteral("identity")));
}

// Follows one synthesis from end to end: the events in order, the contents of the response, and
// the four requests with their bodies and headers.
void TestTtsGateway::synthesisCreatesPollsAndDownloads()
{
    const QJsonObject finished = finishedTask(url(QStringLiteral("/cdn/audio.mp3")));
    QVERIFY(script(kCreatePath, envelope(task(0))));
    // The first poll finds the task running and the second finds it finished, so the gateway has
    // to poll again after an unfinished answer.
    QVERIFY(appendScript(kLoopPath, envelope(task(1))));
    QVERIFY(appendScript(kLoopPath, envelope(finished)));
    QVERIFY(script(QStringLiteral("/cdn/audio.mp3"), QByteArray(), 200,
                   {{QStringLiteral("bodyBase64"), QString::fromLatin1(kAudio.toBase64())},
                    {QStringLiteral("contentType"), QStringLiteral("audio/mpeg")}}));
    Gateway gateway(gatewayConfiguration());
    Reports reports;
    watch(&gateway, &reports);
    // Blanks around the voice id: the request still matches the service's answer.
    synthesize(&gateway, QStringLiteral("  ") + kVoice + QStringLiteral(" "));
    // Nothing else can have happened yet, because network answers arrive through the event loop,
    // which has not run since the call.
    QCOMPARE(reports.events, QStringList{"stage:0"});
    QTRY_VERIFY(reports.ended());
    QCOMPARE(reports.events, (QStringList{"stage:0", "stage:1", "stage:2", "succeeded"}));
    QCOMPARE(reports.response.requestId, QStringLiteral("r1"));
    QCOMPARE(reports.response.taskId, kTask);
    // The id comes back without the blanks it was submitted with.
    QCOMPARE(reports.response.voiceId, kVoice);
    QCOMPARE(reports.response.audio, kAudio);
    QCOMPARE(reports.response.subtitles.size(), 1);
    // A fraction, so a conversion to whole numbers on the way would show.
    QCOMPARE(reports.response.subtitles.first().endTime, 0.5);

    const QJsonArray requests = m_service->requests();
    // One create, two polls and one download; the indexes used below depend on this order.
    QCOMPARE(requests.size(), 4);
    const QJsonObject create = requests.at(0).toObject();
    // Compared as text, so the compact form and the key order are part of the check.
    QCOMPARE(create.value(QStringLiteral("body")).toString(),
             QStringLiteral("{\"text\":\"%1\",\"voiceId\":\"%2\"}").arg(kText, kVoice));
    QCOMPARE(create.value(QStringLiteral("headers")).toObject().value(QStringLiteral("content-type")).toString(),
             QStringLiteral("application/json"));
    QCOMPARE(requests.at(1).toObject().value(QStringLiteral("body")).toString(),
             QStringLiteral("{\"taskId\":\"%1\"}").arg(kTask));
    const QJsonObject download = requests.at(3).toObject().value(QStringLiteral("headers")).toObject();
    QCOMPARE(download.value(QStringLiteral("accept")).toString(), QStringLiteral("audio/mpeg, application/octet-stream"));
    // The audio address is taken from an answer and can lie on another host, so the token, device
    // and language headers of the API calls must not go along.
    QVERIFY(!download.contains(QStringLiteral("x-ocuvi-access-token")));
    QVERIFY(!download.contains(QStringLiteral("x-ocuvi-device")));
    QVERIFY(!download.contains(QStringLiteral("language")));
}

void TestTtsGateway::failingPollsAreRetriedWithBackOff_data()
{
    QTest::addColumn<QList<int>>("loopAnswers");   // HTTP statuses; 0: no answer in time
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("retryDelays");
    // With a poll interval of 40 ms the first retry waits 40 ms and the second 80 ms. A third
    // failure in a row ends the request, so at most two delays are logged.
    QTest::newRow("503, 503, then valid") << QList<int>{503, 503} << "succeeded" << "40,80";
    QTest::newRow("three 503") << QList<int>{503, 503, 503} << failed(Errors::NetworkError) << "40,80";
    QTest::newRow("three dropped") << QList<int>{-1, -1, -1} << failed(Errors::NetworkError) << "40,80";
    // The code reported at the end tells the kinds of failure apart: unanswered polls give a
    // time-out, dropped connections and 503 a network error.
    QTest::newRow("three timed out") << QList<int>{0, 0, 0} << failed(Errors::Timeout) << "40,80";
    // A 4xx answer ends the request at the first poll, hence no delays.
    QTest::newRow("404 is not retried") << QList<int>{404} << failed(Errors::NetworkError) << "";
    QTest::newRow("401 is not retried") << QList<int>{401} << failed(Errors::AuthFailed) << "";
}

// Queues the row's failing poll answers with a valid one behind them, then compares the outcome
// with the retry delays read from the trace.
void TestTtsGateway::failingPollsAreRetriedWithBackOff()
{
    QFETCH(QList<int>, loopAnswers);
    QFETCH(QString, outcome);
    QFETCH(QString, retryDelays);
    const QJsonObject finished = finishedTask(url(QStringLiteral("/cdn/a.mp3")));
    QVERIFY(script(kCreatePath, envelope(task(1))));
    for (const int status : loopAnswers) {
        QJsonObject order{{QStringLiteral("times"), 1}, {QStringLiteral("append"), true}};
        // Qt's network object sends a request whose connection closed unanswered once more.
        if (status < 0)
            order.insert(QStringLiteral("drop"), true), order.insert(QStringLiteral("times"), 2);
        // The answer comes after 2000 ms, long past the 300 ms that one poll is given below.
        if (status == 0)
            order.insert(QStringLiteral("delayMs"), 2000);
        // Statuses -1 and 0 are marks for this loop, not HTTP codes, so they are sent as 200; the
        // drop or the delay decides what happens.
        QVERIFY(script(kLoopPath, "{}", qMax(status, 200), order));
    }
    // Left unused in the failing rows. A retry too many there would reach this answer and turn the
    // failure into "succeeded".
    QVERIFY(appendScript(kLoopPath, envelope(finished)));
    QVERIFY(script(QStringLiteral("/cdn/a.mp3"), "mp3"));
    Gateway::Configuration config = gatewayConfiguration();
    config.pollIntervalMs = 40;
    config.loopTimeoutMs = 300;
    Gateway gateway(config);
    Reports reports;
    watch(&gateway, &reports);
    MessageCapture capture;
    synthesize(&gateway);
    QTRY_VERIFY_WITH_TIMEOUT(reports.ended(), 10000);
    QCOMPARE(reports.last(), outcome);

    QStringList delays;
    // The waits are read from the log rather than timed, which keeps the check independent of the
    // machine's speed.
    for (const QString &line : capture.messages()) {
        if (line.contains(QStringLiteral("event tts-http-retry")))
            delays << line.section(QStringLiteral(" delayMs "), 1).section(' ', 0, 0);
    }
    QCOMPARE(delays.join(','), retryDelays);
    // The retries of the polls must not be carried over: the download starts with a count of 0
    // even after two failed polls.
    if (outcome == QLatin1String("succeeded")) {
        const QStringList downloads = capture.startingWith(QStringLiteral("CurrentSceneAutoRecordTrace event tts-http-start"))
                                          .filter(QStringLiteral("phase downloading"));
        QCOMPARE(downloads.size(), 1);
        QVERIFY2(downloads.first().contains(QStringLiteral(" retryCount 0 ")), qPrintable(downloads.first()));
    }
}

void TestTtsGateway::taskAnswersThatEndTheRequest_data()
{
    QTest::addColumn<QByteArray>("createAnswer");
    QTest::addColumn<int>("createStatus");
    QTest::addColumn<QByteArray>("loopAnswer");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("loops");

    const QByteArray running = envelope(task(1));
    // The variants below each break one thing: this one has subtitles but no audio address, and
    // its copies add an address that must be refused.
    QJsonObject noAudio = task(2);
    noAudio.insert(QStringLiteral("subtitles"), oneSubtitle());
    QJsonObject fileAudio = noAudio;
    fileAudio.insert(QStringLiteral("cosUrl"), QStringLiteral("file:///etc/passwd"));
    QJsonObject remoteHttpAudio = noAudio;
    remoteHttpAudio.insert(QStringLiteral("cosUrl"), QStringLiteral("http://cdn.example/a.mp3"));
    QJsonObject noSubtitles = task(2);
    // The host is one for which plain http is accepted, so the missing subtitles are what makes
    // the answer invalid.
    noSubtitles.insert(QStringLiteral("cosUrl"), QStringLiteral("http://127.0.0.1:1/a.mp3"));

    QTest::newRow("create 500 is not retried") << QByteArray() << 500 << running << failed(Errors::NetworkError) << 0;
    QTest::newRow("create for another voice") << envelope(task(1, kTask, QStringLiteral("voice-2"))) << 200
                                              << running << failed(Errors::InvalidResponse) << 0;
    // A fractional status is invalid; cutting it to 1 would let the task pass as running.
    QTest::newRow("create with status 1.5") << envelope(QJsonObject{{"taskId", kTask}, {"voiceId", kVoice}, {"status", 1.5}})
                                            << 200 << running << failed(Errors::InvalidResponse) << 0;
    QTest::newRow("create with status \"2\"")
        << envelope(QJsonObject{{"taskId", kTask}, {"voiceId", kVoice}, {"status", "2"}}) << 200 << running
        << failed(Errors::InvalidResponse) << 0;
    QTest::newRow("create with a blank task") << envelope(task(1, QStringLiteral(" "))) << 200 << running
                                              << failed(Errors::InvalidResponse) << 0;
    // The envelope itself reports success, so the service error carries code 0.
    QTest::newRow("task failed") << envelope(task(-1)) << 200 << running << failed(Errors::ServiceError, 0) << 0;
    // A create answer of "finished" does not lead straight to the download. The one poll is made,
    // and its -1 decides the outcome.
    QTest::newRow("create already finished still polls") << envelope(task(2)) << 200 << envelope(task(-1))
                                                         << failed(Errors::ServiceError, 0) << 1;
    QTest::newRow("loop for another task") << running << 200 << envelope(task(1, QStringLiteral("task-2")))
                                           << failed(Errors::InvalidResponse) << 1;
    QTest::newRow("finished without audio") << running << 200 << envelope(noAudio) << failed(Errors::InvalidResponse)
                                            << 1;
    QTest::newRow("audio from a file") << running << 200 << envelope(fileAudio) << failed(Errors::InvalidResponse) << 1;
    QTest::newRow("audio over http from afar") << running << 200 << envelope(remoteHttpAudio)
                                               << failed(Errors::InvalidResponse) << 1;
    QTest::newRow("finished without subtitles") << running << 200 << envelope(noSubtitles)
                                                << failed(Errors::InvalidResponse) << 1;
    // An authorization failure inside a 200 answer ends the request at once, like HTTP 401, and
    // one poll is all there is.
    QTest::newRow("envelope 401 on loop") << running << 200 << envelope(QJsonValue::Undefined, 401)
                                          << failed(Errors::AuthFailed, 401) << 1;
}

// Runs one synthesis per row. The loop answer is scripted even for rows that should never poll, so
// an unwanted poll would be answered and show in the count.
void TestTtsGateway::taskAnswersThatEndTheRequest()
{
    QFETCH(QByteArray, createAnswer);
    QFETCH(int, createStatus);
    QFETCH(QByteArray, loopAnswer);
    QFETCH(QString, outcome);
    QFETCH(int, loops);
    QVERIFY(script(kCreatePath, createAnswer, createStatus));
    QVERIFY(script(kLoopPath, loopAnswer));
    Gateway gateway(gatewayConfiguration());
    Reports reports;
    watch(&gateway, &reports);
    synthesize(&gateway);
    QTRY_VERIFY(reports.ended());
    QCOMPARE(reports.last(), outcome);
    // The create call is sent once whatever it answers, including the 500.
    QCOMPARE(requestsTo(kCreatePath), 1);
    QCOMPARE(requestsTo(kLoopPath), loops);
}

void TestTtsGateway::downloadRedirects_data()
{
    QTest::addColumn<QStringList>("locations");   // the answers of /cdn/0, /cdn/1, ...: a Location or "audio"
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("downloads");
    QTest::newRow("three followed") << QStringList{"/cdn/1", "/cdn/2", "/cdn/3", "audio"} << "succeeded" << 4;
    // /cdn/0 to /cdn/3 are fetched, which is four requests. The answer of /cdn/3 would be the
    // fourth redirect, so /cdn/4 is never asked for.
    QTest::newRow("the fourth refused") << QStringList{"/cdn/1", "/cdn/2", "/cdn/3", "/cdn/4", "audio"}
                                        << failed(Errors::InvalidResponse) << 4;
    // Resolved against the address that sent it: "1" from /cdn/0 leads to /cdn/1.
    QTest::newRow("relative target") << QStringList{"1", "audio"} << "succeeded" << 2;
    QTest::newRow("no target") << QStringList{""} << failed(Errors::InvalidResponse) << 1;
    // A redirect target has to meet the same demands as the first audio address. This and the next
    // three rows stop after the one request that returned the target.
    QTest::newRow("file target") << QStringList{"file:///etc/passwd"} << failed(Errors::InvalidResponse) << 1;
    QTest::newRow("data target") << QStringList{"data:audio/mpeg;base64,SUQz"} << failed(Errors::InvalidResponse) << 1;
    QTest::newRow("ftp target") << QStringList{"ftp://127.0.0.1/a.mp3"} << failed(Errors::InvalidResponse) << 1;
    QTest::newRow("http to a host afar") << QStringList{"http://cdn.example/a.mp3"} << failed(Errors::InvalidResponse)
                                         << 1;
    // Status 200 with no bytes does not count as audio.
    QTest::newRow("empty audio") << QStringList{"empty"} << failed(Errors::InvalidResponse) << 1;
}

void TestTtsGateway::downloadRedirects()
{
    QFETCH(QStringList, locations);
    QFETCH(QString, outcome);
    QFETCH(int, downloads);
    const QJsonObject finished = finishedTask(url(QStringLiteral("/cdn/0")));
    QVERIFY(script(kCreatePath, envelope(task(1))));
    QVERIFY(script(kLoopPath, envelope(finished)));
    for (int i = 0; i < locations.size(); ++i) {
        const QString path = QStringLiteral("/cdn/%1").arg(i);
        // "audio" and "empty" are marks for a 200 answer and an empty string means a 302 without a
        // Location; other entries are sent as the Location itself.
        if (locations.at(i) == QLatin1String("audio"))
            QVERIFY(script(path, "mp3-bytes"));
        else if (locations.at(i) == QLatin1String("empty"))
            QVERIFY(script(path, QByteArray()));
        else if (locations.at(i).isEmpty())
            QVERIFY(script(path, QByteArray(), 302));
        else
            QVERIFY(script(path, QByteArray(), 302,
                           {{QStringLiteral("headers"), QJsonObject{{QStringLiteral("Location"), locations.at(i)}}}}));
    }
    Gateway gateway(gatewayConfiguration());
    Reports reports;
    watch(&gateway, &reports);
    synthesize(&gateway);
    QTRY_VERIFY(reports.ended());
    QCOMPARE(reports.last(), outcome);
    int fetched = 0;
    // Counts by prefix, so the create and loop calls are left out and each step of the redirect
    // chain is counted.
    for (const QJsonValue &request : m_service->requests())
        fetched += request.toObject().value(QStringLiteral("path")).toString().startsWith(QLatin1String("/cdn/")) ? 1 : 0;
    QCOMPARE(fetched, downloads);
}

void TestTtsGateway::synthesisDeadlineAndDownloadBudget()
{
    const QJsonObject finished = finishedTask(url(QStringLiteral("/cdn/slow.mp3")));
    Gateway::Configuration config = gatewayConfiguration();
    config.synthesisTimeoutMs = 300;
    config.downloadTimeoutMs = 300;
    MessageCapture capture;

    // The task never finishes: the deadline ends it.
    QVERIFY(script(kCreatePath, envelope(task(1))));
    QVERIFY(script(kLoopPath, envelope(task(1))));
    {
        // The gateway lives in its own block, so it is gone before the service is reset for the
        // second part.
        Gateway gateway(config);
        Reports reports;
        watch(&gateway, &reports);
        synthesize(&gateway);
        QTRY_VERIFY(reports.ended());
        QCOMPARE(reports.last(), failed(Errors::Timeout));
        // The outcome alone would not tell which limit ran out; the trace line names the deadline
        // and its 300 ms.
        const QStringList deadline = capture.messages().filter(QStringLiteral("reason synthesis-deadline"));
        QCOMPARE(deadline.size(), 1);
        QVERIFY2(deadline.first().contains(QStringLiteral(" timeoutMs 300")), qPrintable(deadline.first()));
    }

    // The deadline ends when the task is finished: a slow download over a
    // redirect outlasts it and succeeds within its own budget, or fails once
    // that budget is spent.
    config.synthesisTimeoutMs = 1000;
    // Two polls 100 ms apart finish well within the deadline of 1000 ms, so the download is what
    // takes long.
    config.pollIntervalMs = 100;
    // The redirect takes 200 ms and the audio 1200 ms, 1400 ms together. That is past the 1000 ms
    // deadline but within 2500. With 300 ms the redirect still fits and about 100 ms are left for
    // the audio, so it times out; a budget renewed at the redirect would log the same events.
    for (const int budget : {2500, 300}) {
        // The answers below are appended to a queue, so the ones from the earlier part or pass
        // have to be removed first.
        QVERIFY(m_service->reset());
        QVERIFY(script(kCreatePath, envelope(task(1))));
        QVERIFY(appendScript(kLoopPath, envelope(task(1))));
        QVERIFY(appendScript(kLoopPath, envelope(finished)));
        QVERIFY(script(QStringLiteral("/cdn/slow.mp3"), QByteArray(), 302,
                       {{QStringLiteral("delayMs"), 200},
                        {QStringLiteral("headers"),
                         QJsonObject{{QStringLiteral("Location"), QStringLiteral("/cdn/b.mp3")}}}}));
        QVERIFY(script(QStringLiteral("/cdn/b.mp3"), "mp3", 200, {{QStringLiteral("delayMs"), 1200}}));
        config.downloadTimeoutMs = budget;
        Gateway gateway(config);
        Reports reports;
        watch(&gateway, &reports);
        synthesize(&gateway);
        QTRY_VERIFY(reports.ended());
        QCOMPARE(reports.events, (QStringList{"stage:0", "stage:1", "stage:2",
                                              budget > 2000 ? QStringLiteral("succeeded") : failed(Errors::Timeout)}));
        // One request for the second address in both passes: the short budget runs out after the
        // redirect was followed, and the timed-out download is not tried again.
        QCOMPARE(requestsTo(QStringLiteral("/cdn/b.mp3")), 1);
    }
}

void TestTtsGateway::cancelWhileWaitingToPoll()
{
    QVERIFY(script(kCreatePath, envelope(task(1))));
    Gateway::Configuration config = gatewayConfiguration();
    // Long enough for the cancel, which runs on the next turn of the event loop, to come before
    // the first poll.
    config.pollIntervalMs = 300;
    Gateway gateway(config);
    Reports reports;
    watch(&gateway, &reports);
    // Cancelled from the event loop just after the wait for the first poll began.
    connect(&gateway, &Gateway::synthesisStageChanged, this, [&gateway](const QString &id, CurrentSceneTtsSynthesisStage stage) {
        if (stage != CurrentSceneTtsSynthesisStage::Polling)
            return;
        // Deferred, because the wait for the poll is set up only after the stage's receivers have
        // returned.
        QTimer::singleShot(0, &gateway, [&gateway, id] {
            gateway.cancel(id);
            // The second cancel and the unknown id must do nothing, so a single failure is
            // expected.
            gateway.cancel(id);
            gateway.cancel(QStringLiteral("unknown"));
        });
    });
    synthesize(&gateway);
    QTRY_COMPARE(reports.last(), failed(Errors::Cancelled));
    // Longer than the 300 ms interval: a poll left pending by the cancel would have been sent by
    // now.
    QTest::qWait(500);
    QCOMPARE(reports.events, (QStringList{"stage:0", "stage:1", failed(Errors::Cancelled)}));
    QCOMPARE(requestsTo(kLoopPath), 0);
}

// Calls the gateway from inside its own signals. The first part cancels during the Creating
// announcement, the second submits the same id again from requestFailed, and the third uses an id
// that is still busy.
void TestTtsGateway::receiversMayCancelAndResubmit()
{
    QVERIFY(script(kCreatePath, QByteArray(), 500));
    Gateway gateway(gatewayConfiguration());
    Reports reports;
    watch(&gateway, &reports);
    bool cancelOnCreating = true;
    int resubmissions = 0;
    connect(&gateway, &Gateway::synthesisStageChanged, this, [&](const QString &id, CurrentSceneTtsSynthesisStage stage) {
        if (cancelOnCreating && stage == CurrentSceneTtsSynthesisStage::Creating)
            gateway.cancel(id);
    });
    synthesize(&gateway);
    // The cancel takes effect within synthesize() itself, so no waiting is needed, and the request
    // never reaches the service.
    QCOMPARE(reports.events, (QStringList{"stage:0", failed(Errors::Cancelled)}));
    QTest::qWait(100);
    QCOMPARE(requestsTo(kCreatePath), 0);

    // The id is free when requestFailed comes: a receiver submits it again.
    cancelOnCreating = false;
    reports.events.clear();
    // Connected after watch(), and Qt calls receivers in connection order. The failure is
    // therefore recorded before the new "stage:0"; the other way round the expected list would not
    // match.
    connect(&gateway, &Gateway::requestFailed, this, [&](const QString &id, const QString &) {
        // Submits again after the first failure only, since the service answers 500 each time and
        // the cycle would not end.
        if (resubmissions++ == 0)
            synthesize(&gateway, kVoice, id);
    });
    synthesize(&gateway);
    // Waits for a count, because the last event is a failure after the first round already.
    QTRY_COMPARE(reports.events.size(), 4);
    QCOMPARE(reports.events,
             (QStringList{"stage:0", failed(Errors::NetworkError), "stage:0", failed(Errors::NetworkError)}));
    QCOMPARE(requestsTo(kCreatePath), 2);

    // An id in use is refused without disturbing its request.
    QVERIFY(script(kCreatePath, envelope(task(1)), 200, {{QStringLiteral("delayMs"), 300}}));
    reports.events.clear();
    synthesize(&gateway, kVoice, QStringLiteral("busy"));
    gateway.requestVoices(QStringLiteral("busy"));
    synthesize(&gateway, kVoice, QStringLiteral("busy"));
    gateway.requestVoices(QStringLiteral("  "));
    synthesize(&gateway, QStringLiteral(" "), QStringLiteral("r2"));
    // One "stage:0" belongs to the accepted request. The four refusals are a voice list and a
    // synthesis under the busy id, a blank request id and a blank voice id; they fail at once and
    // announce no stage.
    QCOMPARE(reports.events, (QStringList{"stage:0", failed(Errors::InvalidRequest), failed(Errors::InvalidRequest),
                                          failed(Errors::InvalidRequest), failed(Errors::InvalidRequest)}));
    // The first request still reaches polling, so the refusals under its id did not end it.
    QTRY_VERIFY(reports.events.contains(QStringLiteral("stage:1")));
}

void TestTtsGateway::destructionEndsRequestsSilently()
{
    QVERIFY(script(kVoicesPath, envelope(voiceGroups({voiceItem("f1")})), 200, {{QStringLiteral("delayMs"), 2000}}));
    QVERIFY(script(kCreatePath, envelope(task(1)), 200, {{QStringLiteral("delayMs"), 2000}}));
    MessageCapture capture;
    // Declared outside the block so that it outlives the gateway; a signal sent during destruction
    // would still be recorded.
    Reports reports;
    {
        Gateway gateway(gatewayConfiguration());
        watch(&gateway, &reports);
        gateway.requestVoices(QStringLiteral("v1"));
        synthesize(&gateway);
        // Both requests must have reached the service, otherwise the destructor might find nothing
        // in progress.
        QTRY_COMPARE(m_service->requests().size(), 2);
    }
    QTest::qWait(100);
    // The voice list has no stage, so the synthesis accounts for the one event, and neither
    // request reports a failure.
    QCOMPARE(reports.events, QStringList{"stage:0"});
    // One shutdown line for each of the two open requests; the log is where their end can be seen.
    QCOMPARE(capture.count(QStringLiteral("event tts-http-shutdown")), 2);
    QCOMPARE(capture.count(QStringLiteral("reason gateway-destroyed")), 2);
}

void TestTtsGateway::lostNetworkObjectEndsRequests()
{
    QVERIFY(script(kCreatePath, envelope(task(1)), 200, {{QStringLiteral("delayMs"), 2000}}));
    // The gateway is lent this network object and the test keeps ownership, so it can destroy it
    // while a request is running.
    auto network = std::make_unique<QNetworkAccessManager>();
    Gateway gateway(gatewayConfiguration(), network.get());
    Reports reports;
    watch(&gateway, &reports);
    synthesize(&gateway);
    network.reset();
    // The failure is reported while the object is being destroyed, before the service's delayed
    // answer could come.
    QCOMPARE(reports.events, (QStringList{"stage:0", failed(Errors::NetworkError)}));
    // A gateway that has lost its network object refuses new requests at once and does not make
    // another object.
    gateway.requestVoices(QStringLiteral("v1"));
    QCOMPARE(reports.last(), failed(Errors::NetworkError));
}

void TestTtsGateway::configuration_data()
{
    QTest::addColumn<QString>("base");   // %1: the local service's port
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("requestPath");   // of the voice list as the service saw it

    const QByteArray token("t");
    QTest::newRow("http on 127.0.0.1") << "http://127.0.0.1:%1" << token << QByteArray("en") << "voices:1"
                                       << "/third/v1/ai-tts/voices";
    // An answer is scripted for the path without /api alone, so the request fails; the path seen
    // by the service shows that the base path was put in front.
    QTest::newRow("path /api") << "http://127.0.0.1:%1/api" << token << QByteArray("en")
                               << failed(Errors::NetworkError) << "/api/third/v1/ai-tts/voices";
    // Surrounding blanks and the closing slash are removed, giving the same path as the row above,
    // with no double slash.
    QTest::newRow("path /api/") << " http://127.0.0.1:%1/api/ " << token << QByteArray("en")
                                << failed(Errors::NetworkError) << "/api/third/v1/ai-tts/voices";
    // Accepted; the plain service never answers the TLS handshake.
    QTest::newRow("https") << "https://127.0.0.1:%1" << token << QByteArray("en") << failed(Errors::Timeout) << "";
    // Plain http is accepted for the local address but not for a remote host. Like the other
    // NotConfigured rows it expects an empty path, as no request leaves.
    QTest::newRow("http on a remote host") << "http://cdn.example:%1" << token << QByteArray("en")
                                           << failed(Errors::NotConfigured) << "";
    QTest::newRow("query") << "http://127.0.0.1:%1/?a=1" << token << QByteArray("en")
                           << failed(Errors::NotConfigured) << "";
    QTest::newRow("fragment") << "http://127.0.0.1:%1/#x" << token << QByteArray("en")
                              << failed(Errors::NotConfigured) << "";
    QTest::newRow("credentials") << "http://user:pw@127.0.0.1:%1" << token << QByteArray("en")
                                 << failed(Errors::NotConfigured) << "";
    QTest::newRow("ftp") << "ftp://127.0.0.1:%1" << token << QByteArray("en") << failed(Errors::NotConfigured) << "";
    QTest::newRow("empty base") << "" << token << QByteArray("en") << failed(Errors::NotConfigured) << "";
    // A line feed in a header value would begin a new header line, so the token is refused before
    // anything is sent.
    QTest::newRow("token with a line feed") << "http://127.0.0.1:%1" << QByteArray("t\nx-admin: 1") << QByteArray("en")
                                            << failed(Errors::NotConfigured) << "";
    // A language of blanks counts as empty.
    QTest::newRow("empty language") << "http://127.0.0.1:%1" << token << QByteArray(" ")
                                    << failed(Errors::NotConfigured) << "";
}

// Asks for the voice list with the row's base address, token and language, then checks the path
// the service saw. Rows that are refused go on to a synthesis, which reports the same refusal in a
// different way.
void TestTtsGateway::configuration()
{
    QFETCH(QString, base);
    QFETCH(QByteArray, token);
    QFETCH(QByteArray, language);
    QFETCH(QString, outcome);
    QFETCH(QString, requestPath);
    QVERIFY(script(kVoicesPath, envelope(voiceGroups({voiceItem("f1")}))));
    Gateway::Configuration config = gatewayConfiguration();
    // QString::arg() prints a warning when the text has no place marker, as in the empty-base row.
    const QString address = base.contains(QLatin1String("%1")) ? base.arg(m_service->port()) : base;
    config.serviceBaseUrl = [address] { return address; };
    config.accessToken = [token] { return token; };
    config.language = [language] { return language; };
    // Bounds the wait of the https row, which ends by this time-out.
    config.voicesTimeoutMs = 1500;
    Gateway gateway(config);
    Reports reports;
    watch(&gateway, &reports);
    MessageCapture capture;
    gateway.requestVoices(QStringLiteral("v1"));
    QTRY_VERIFY(reports.ended());
    QCOMPARE(reports.last(), outcome);
    const QJsonArray requests = m_service->requests();
    QCOMPARE(requests.isEmpty() ? QString() : requests.first().toObject().value(QStringLiteral("path")).toString(),
             requestPath);
    // A voice list refused for its configuration writes no trace at all, so the count of 1 further
    // down belongs to the synthesis.
    if (outcome == failed(Errors::NotConfigured))
        QCOMPARE(capture.count(QStringLiteral("CurrentSceneAutoRecordTrace")), 0);

    // A synthesis reports Creating first, then fails with a trace line.
    if (outcome != failed(Errors::NotConfigured))
        return;
    reports.events.clear();
    synthesize(&gateway);
    // Compared without waiting: the configuration is checked within the call, after the stage was
    // announced.
    QCOMPARE(reports.events, (QStringList{"stage:0", outcome}));
    QCOMPARE(capture.count(QStringLiteral("event tts-http-failed")), 1);
}

void TestTtsGateway::logsHoldNoSecrets()
{
    // An unusual file name, so that finding it in the log can only mean that the audio address was
    // written there.
    const QString audioPath = QStringLiteral("/cdn/private-audio-4711.mp3");
    const QJsonObject finished = finishedTask(url(audioPath) + QStringLiteral("?sign=abc"));
    QVERIFY(script(kCreatePath, envelope(task(1))));
    QVERIFY(script(kLoopPath, envelope(finished)));
    QVERIFY(script(audioPath, "mp3"));
    MessageCapture capture;
    Gateway gateway(gatewayConfiguration());
    Reports reports;
    watch(&gateway, &reports);
    synthesize(&gateway);
    QTRY_VERIFY(reports.ended());
    QCOMPARE(reports.last(), QStringLiteral("succeeded"));
    const QString all = capture.joined();
    // The two lines that must be present show that the log was really captured; an empty one would
    // pass the search below.
    QVERIFY(all.contains(QStringLiteral("company-tts request succeeded")));
    QVERIFY(all.contains(QStringLiteral("event tts-http-succeeded")));
    // The token, the narration text, the device, the audio file's name and the service's host are
    // each searched for in the whole log, and a hit is named in the failure message.
    for (const QString &secret : {QString::fromUtf8(m_token), kText, QStringLiteral("linux-test-device"),
                                  QStringLiteral("private-audio-4711"), QStringLiteral("127.0.0.1")})
        QVERIFY2(!all.contains(secret), qPrintable(secret));
}

OCUVI_TEST_CLASS(TestTtsGateway)
#include "tst_ttsgateway.moc"
