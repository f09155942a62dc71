/*
 * Runs the service program as a child process and talks to it over plain HTTP on loopback.
 * Starting it reads the ports it chose from its printed output, and the base URLs are built from
 * those ports. The request helpers, test-control calls included, all pass through one blocking
 * send, which also records the outcome for failure messages. Output of runs that have ended is
 * kept and put before that of the current one.
 */
#include "LocalServiceProcess.h"

#include "ProgramRunner.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>

namespace {

const char kProgram[] = "ocuvi-localservice";
const int kStartTimeoutMs = 10000;
const int kRequestTimeoutMs = 15000;
const int kReportedOutputChars = 700;

} // namespace

QJsonObject LocalServiceProcess::Reply::json() const
{
    return QJsonDocument::fromJson(body).object();
}

LocalServiceProcess::LocalServiceProcess(const QString &dataDir)
    : m_dataDir(dataDir)
{
}

LocalServiceProcess::~LocalServiceProcess()
{
    stop();
}

// Runs the program a second time, apart from any running service, on the same data folder. The
// password goes through standard input, so it does not show in the argument list.
bool LocalServiceProcess::addAccount(const QString &email, const QString &password)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(ProgramRunner::appProgram(QLatin1String(kProgram)),
                  {QStringLiteral("--data"), m_dataDir, QStringLiteral("--add-account"), email});
    if (!process.waitForStarted(kStartTimeoutMs))
        return false;
    process.write(password.toUtf8() + '\n');
    // Ends the child's input, so a read past the password line meets end of file instead of
    // waiting.
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(30000);
    // Kept on failure too, so output() can show why the account was not made.
    m_pastOutput += QString::fromUtf8(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Only stores the names; the next start() reads them. An empty certificate name leaves https off.
void LocalServiceProcess::setTls(const QString &certificateFile, const QString &keyFile)
{
    m_tlsCertificate = certificateFile;
    m_tlsKey = keyFile;
}

// A service still running is ended first, so this also restarts it, on newly chosen ports. After a
// failure the runner is kept, which lets output() show what was printed.
bool LocalServiceProcess::start()
{
    stop();
    m_runner = std::make_unique<ProgramRunner>(ProgramRunner::appProgram(QLatin1String(kProgram)));
    // Port 0 lets the system pick a free port, so tests running side by side do not collide.
    QStringList arguments{QStringLiteral("--data"), m_dataDir, QStringLiteral("--port"), QStringLiteral("0"),
                          QStringLiteral("--test-control")};
    if (!m_tlsCertificate.isEmpty())
        arguments += {QStringLiteral("--tls-port"), QStringLiteral("0"), QStringLiteral("--tls-certificate"),
                      m_tlsCertificate, QStringLiteral("--tls-key"), m_tlsKey};
    m_runner->setArguments(arguments);
    // With TLS the wait is for the https line. The shorter text is part of that line too, so it
    // could not tell the two apart.
    const QString announced = m_tlsCertificate.isEmpty() ? QStringLiteral("listening on 127.0.0.1:")
                                                         : QStringLiteral("https listening on 127.0.0.1:");
    if (!m_runner->start() || !m_runner->waitForOutput(announced, kStartTimeoutMs))
        return false;
    // Each line is written and flushed in one piece.
    const QString output = m_runner->output();
    m_port = quint16(QRegularExpression(QStringLiteral("^listening on 127\\.0\\.0\\.1:(\\d+)"),
                                        QRegularExpression::MultilineOption)
                         .match(output)
                         .captured(1)
                         .toUInt());
    m_tlsPort = quint16(
        QRegularExpression(QStringLiteral("https listening on 127\\.0\\.0\\.1:(\\d+)")).match(output).captured(1).toUInt());
    return m_port != 0 && (m_tlsCertificate.isEmpty() || m_tlsPort != 0);
}

// Does nothing without a runner, so repeated calls and the destructor after a stop() do no harm.
void LocalServiceProcess::stop()
{
    if (!m_runner)
        return;
    m_runner->stop();
    // Must come before the reset, since the runner holds this run's output.
    m_pastOutput += m_runner->output();
    m_runner.reset();
    m_port = 0;
    m_tlsPort = 0;
}

quint16 LocalServiceProcess::port() const
{
    return m_port;
}

QUrl LocalServiceProcess::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

quint16 LocalServiceProcess::tlsPort() const
{
    return m_tlsPort;
}

QUrl LocalServiceProcess::tlsBaseUrl() const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(m_tlsPort));
}

QString LocalServiceProcess::dataDir() const
{
    return m_dataDir;
}

// Returns false at once, without waiting, when there is no runner.
bool LocalServiceProcess::waitForOutput(const QString &text, int timeoutMs)
{
    return m_runner && m_runner->waitForOutput(text, timeoutMs);
}

qint64 LocalServiceProcess::processId() const
{
    return m_runner ? m_runner->processId() : 0;
}

QString LocalServiceProcess::output() const
{
    return m_pastOutput + (m_runner ? m_runner->output() : QString());
}

LocalServiceProcess::Reply LocalServiceProcess::get(const QString &pathAndQuery)
{
    return send("GET", pathAndQuery, QByteArray());
}

LocalServiceProcess::Reply LocalServiceProcess::post(const QString &path, const QByteArray &body)
{
    return send("POST", path, body);
}

LocalServiceProcess::Reply LocalServiceProcess::postSignedIn(const QString &accessToken, const QString &path,
                                                             const QByteArray &body)
{
    return send("POST", path, body, accessToken);
}

// Builds the JSON order for the common case. The body passes through UTF-8 text, so bytes that are
// not valid UTF-8 do not survive; such a body needs "bodyBase64" in the other overload.
bool LocalServiceProcess::script(const QString &path, int status, const QByteArray &body, int delayMs, int times,
                                 bool drop, const QByteArray &contentType)
{
    QJsonObject order{{QStringLiteral("path"), path},
                      {QStringLiteral("status"), status},
                      {QStringLiteral("body"), QString::fromUtf8(body)},
                      {QStringLiteral("delayMs"), delayMs},
                      {QStringLiteral("times"), times},
                      {QStringLiteral("drop"), drop}};
    // Left out when empty, so the order names a content type only if the caller gave one.
    if (!contentType.isEmpty())
        order.insert(QStringLiteral("contentType"), QString::fromLatin1(contentType));
    return script(order);
}

bool LocalServiceProcess::script(const QJsonObject &order)
{
    return post(QStringLiteral("/_local/script"), QJsonDocument(order).toJson(QJsonDocument::Compact)).status == 200;
}

bool LocalServiceProcess::servePage(const QString &path, const QByteArray &html)
{
    // The two zeros are no delay and no limit on the number of answers.
    return script(path, 200, html, 0, 0, false, QByteArrayLiteral("text/html; charset=utf-8"));
}

bool LocalServiceProcess::reset()
{
    return post(QStringLiteral("/_local/reset"), QByteArray("{}")).status == 200;
}

// A failed request or a body that is not JSON also gives an empty array, so empty alone does not
// prove that the service saw nothing.
QJsonArray LocalServiceProcess::requests()
{
    return get(QStringLiteral("/_local/requests")).json().value(QStringLiteral("data")).toArray();
}

// Control calls such as requests() and reset() replace the recorded request as well, so call this
// before them to report the request that failed.
QString LocalServiceProcess::lastRequestReport()
{
    if (m_runner)
        m_runner->drain();
    QString state = QStringLiteral("not started");
    if (m_runner && m_runner->processId() != 0)
        state = QStringLiteral("running as %1").arg(m_runner->processId());
    else if (m_runner)
        state = QStringLiteral("ended, exit status %1, code %2")
                    .arg(int(m_runner->exitStatus()))
                    .arg(m_runner->exitCode());
    // Qt Test cuts a message at about a kilobyte: the newest lines matter.
    return QStringLiteral("%1; the service on port %2 is %3; the end of what it printed:\n%4")
        .arg(m_lastRequest)
        .arg(m_port)
        .arg(state, output().right(kReportedOutputChars));
}

// Sends one request and runs a local event loop until the reply finishes. Other events of this
// thread are handled meanwhile, so timers and slots of the test may run inside the call. The
// address is built anew each time, because a restart changes the port.
LocalServiceProcess::Reply LocalServiceProcess::send(const QByteArray &verb, const QString &pathAndQuery,
                                                     const QByteArray &body, const QString &accessToken)
{
    if (!m_network) {
        m_network = std::make_unique<QNetworkAccessManager>();
        // Keeps loopback requests away from any proxy set for the application.
        m_network->setProxy(QNetworkProxy::NoProxy);
    }
    QNetworkRequest request(QUrl(baseUrl().toString() + pathAndQuery));
    // Aborts a transfer on which nothing moves for 15000 ms. The reply then finishes with an
    // error, which ends the loop below.
    request.setTransferTimeout(kRequestTimeoutMs);
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (!accessToken.isEmpty())
        request.setRawHeader("x-ocuvi-access-token", accessToken.toUtf8());
    QNetworkReply *networkReply = m_network->sendCustomRequest(request, verb, body);
    QElapsedTimer taken;
    taken.start();
    QEventLoop loop;
    // Connecting after the send is in time, because the reply finishes through the event loop that
    // starts below.
    QObject::connect(networkReply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    const int waited = loop.exec();
    Reply reply;
    reply.error = networkReply->error();
    reply.errorText = networkReply->errorString();
    // Without an HTTP answer the attribute is an invalid QVariant, which toInt() turns into 0.
    reply.status = networkReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply.body = networkReply->readAll();
    m_lastRequest = QStringLiteral("%1 %2: status %3, error %4 (%5) after %6 ms")
                        .arg(QString::fromLatin1(verb), pathAndQuery)
                        .arg(reply.status)
                        .arg(int(reply.error))
                        .arg(reply.errorText)
                        .arg(taken.elapsed());
    // Only an exit of every loop of the thread ends this one early.
    if (!networkReply->isFinished())
        m_lastRequest += QStringLiteral(", unanswered: the wait was ended from outside with %1").arg(waited);
    // The reply belongs to the manager, which outlives this call; without this, replies would pile
    // up until the manager goes.
    networkReply->deleteLater();
    return reply;
}
