/*
 * Uploads stored event files over HTTP, one POST per file, and deletes a file once its upload
 * succeeded. send reads the file and records the reply with its path in m_inFlight; when the reply
 * finishes, onFinished takes the entry out and decides from error and status whether the file
 * goes. drain ends this cycle: it starts queued calls, waits for the map to empty and aborts what
 * is left. After drain, send does nothing.
 */
#include "EventSender.h"

#include "EventReportLog.h"
#include "platform/FileQuarantine.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

constexpr int kTransferTimeoutMs = 30000;
const char kClientName[] = "ocuvi.eventreport/1.0";

} // namespace

EventSender::EventSender(const EventDsn &dsn)
    : m_dsn(dsn)
{
}

EventSender::~EventSender() = default;

void EventSender::send(const QString &path)
{
    // key gives null for a path that is not in the map, so this keeps a file already on its way
    // from being posted twice.
    if (m_drained || m_inFlight.key(path) != nullptr)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray body = file.readAll();
    file.close();
    if (!QJsonDocument::fromJson(body).isObject()) {
        qWarning("event report: %s is no event", qPrintable(path));
        FileQuarantine::keepAside(path);
        return;
    }
    // Made at the first post, so it belongs to the thread that runs send.
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();

    QNetworkRequest request(m_dsn.storeUrl());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kClientName));
    request.setRawHeader(QByteArrayLiteral("X-Sentry-Auth"), m_dsn.authHeader(QString::fromLatin1(kClientName)));
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply *reply = m_network->post(request, body);
    m_inFlight.insert(reply, path);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
}

void EventSender::onFinished(QNetworkReply *reply)
{
    const QString path = m_inFlight.take(reply);
    reply->deleteLater();
    // Without an HTTP answer, as after an abort, the attribute is missing and status becomes 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        QFile::remove(path);
        qCDebug(lcEventReport) << "event sent:" << path;
        return;
    }
    qWarning("event report: the server did not take an event (HTTP status %d, %s); it is sent again at the next start",
             status, qPrintable(reply->errorString()));
}

void EventSender::drain(int timeoutMs)
{
    // Sends queued before the close still start.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    // Set only after the queued sends have run; set earlier, it would make them return at once.
    m_drained = true;
    if (!m_inFlight.isEmpty()) {
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        // The queued connection runs the check after the direct call of onFinished has taken the
        // reply out of the map, so the last reply to finish ends the wait.
        for (QNetworkReply *reply : m_inFlight.keys())
            connect(reply, &QNetworkReply::finished, &loop, [this, &loop] {
                if (m_inFlight.isEmpty())
                    loop.quit();
            }, Qt::QueuedConnection);
        deadline.start(timeoutMs);
        loop.exec();
    }
    // abort emits finished, so onFinished changes the map during this loop; keys() is a copy and
    // is not affected. The aborted reply carries an error, which is why its file stays.
    for (QNetworkReply *reply : m_inFlight.keys())
        reply->abort();
    m_inFlight.clear();
    m_network.reset();
}
