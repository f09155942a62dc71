/*
 * Turns events into JSON records in a staging file and posts them to a collector in batches,
 * deleting them only after a 2xx answer. flush() copies the oldest records under m_mutex, sets
 * m_sending and queues send() on the client's thread; sendFinished() removes the batch, clears
 * m_sending and reports the outcome. A failed send removes nothing, so a later flush() can try
 * those records again. Identity and shared properties are written into a record when it is
 * tracked, so later changes do not touch staged events.
 */
#include "AnalyticsClient.h"

#include "platform/ServiceAddress.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

namespace {

constexpr int kMaxIdLength = 255;
// Upper limit for one flush: 1200 staged events need three, of 500, 500 and 200.
constexpr int kMaxBatch = 500;
// Without a time limit a silent collector would leave m_sending set, and each later flush() would
// return false.
constexpr int kTransferTimeoutMs = 30000;

bool isEventName(const QString &event)
{
    // One first character and up to 99 more make the limit of 100. Inside the brackets $ is a
    // plain character: "cart$1" passes, "1cart" does not.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_$][A-Za-z0-9_$]{0,99}$"));
    return pattern.match(event).hasMatch();
}

bool isUsableId(const QString &id)
{
    return !id.isEmpty() && id.size() <= kMaxIdLength;
}

// An empty URL stands for staging only; flush() tests for it and then starts nothing. A refused
// address therefore does not make initialise() fail.
QUrl usableCollector(const QString &collectorUrl)
{
    if (collectorUrl.isEmpty()) {
        qInfo("analytics: no collector; events stay in the staging file");
        return QUrl();
    }
    const QUrl url(collectorUrl, QUrl::StrictMode);
    QString why;
    if (!ServiceAddress::isAllowed(url, &why)) {
        qWarning("analytics: collector address refused (%s); events stay in the staging file", qPrintable(why));
        return QUrl();
    }
    return url;
}

QByteArray batchBody(const QList<StagingFile::Record> &records)
{
    QByteArray body("[");
    for (const StagingFile::Record &record : records) {
        // A size above 1 means a record already follows the bracket, so the comma goes only
        // between records: {a} and {b} become [{a},{b}].
        if (body.size() > 1)
            body += ',';
        body += record.line;
    }
    body += ']';
    return body;
}

} // namespace

AnalyticsClient::AnalyticsClient(QObject *parent)
    : QObject(parent)
{
}

// The open reply must end while the members its handler uses still exist.
AnalyticsClient::~AnalyticsClient()
{
    delete m_network;
}

bool AnalyticsClient::initialise(const QString &stagingPath, const QString &collectorUrl,
                                 const QString &distinctId, bool isLoginId, int maxStaged)
{
    QMutexLocker lock(&m_mutex);
    if (m_initialised) {
        qWarning("analytics: already initialised");
        return false;
    }
    // All checks come before the first assignment, so a refused call changes nothing and may be
    // repeated with better values.
    if (stagingPath.isEmpty() || !isUsableId(distinctId) || maxStaged < 1) {
        qWarning("analytics: cannot initialise without a staging file, a distinct id of 1 to %d characters "
                 "and room for at least one event", kMaxIdLength);
        return false;
    }
    m_collector = usableCollector(collectorUrl);
    m_distinctId = distinctId;
    // The same id then fills both roles: it stays the anonymous id and is the login id as well.
    if (isLoginId)
        m_loginId = distinctId;
    m_staging.open(stagingPath, maxStaged);
    m_initialised = true;
    return true;
}

void AnalyticsClient::setConsoleLog(bool enabled)
{
    QMutexLocker lock(&m_mutex);
    if (m_initialised)
        m_consoleLog = enabled;
}

void AnalyticsClient::setStaging(bool enabled)
{
    QMutexLocker lock(&m_mutex);
    if (m_initialised)
        m_staging.setEnabled(enabled);
}

void AnalyticsClient::registerSuperProperties(const QJsonObject &properties)
{
    QMutexLocker lock(&m_mutex);
    if (!m_initialised)
        return;
    // A key registered again replaces its earlier value; other keys stay.
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it)
        m_superProperties.insert(it.key(), it.value());
}

void AnalyticsClient::track(const QString &event, const QJsonObject &properties)
{
    QMutexLocker lock(&m_mutex);
    if (!m_initialised)
        return;
    if (!isEventName(event)) {
        qWarning("analytics: event name \"%s\" is not an identifier; dropped", qPrintable(event.left(100)));
        return;
    }
    // The record is built and appended under one lock, so a login() or a property change from
    // another thread falls wholly before or after it.
    m_staging.append(recordLine(event, properties));
    if (m_consoleLog)
        qInfo("analytics: event %s with %d properties", qPrintable(event), int(properties.size()));
}

void AnalyticsClient::login(const QString &userId)
{
    QMutexLocker lock(&m_mutex);
    if (!m_initialised)
        return;
    if (!isUsableId(userId)) {
        qWarning("analytics: login id must have 1 to %d characters; ignored", kMaxIdLength);
        return;
    }
    m_loginId = userId;
}

bool AnalyticsClient::flush()
{
    QMutexLocker lock(&m_mutex);
    // Only one send may be open: a second would pick the same oldest records and deliver them
    // twice. The size test also guards records.last() below, which needs a non-empty list.
    if (!m_initialised || m_collector.isEmpty() || m_sending || m_staging.size() == 0)
        return false;
    const QList<StagingFile::Record> records = m_staging.oldest(kMaxBatch);
    m_sending = true;
    const QByteArray body = batchBody(records);
    const int count = records.size();
    const qint64 lastSerial = records.last().serial;
    lock.unlock();
    // Queued even when the caller is on the client's own thread, so flush() returns before any
    // network work. The lambda holds copies and needs no lock.
    QMetaObject::invokeMethod(
        this, [this, body, count, lastSerial] { send(body, count, lastSerial); }, Qt::QueuedConnection);
    return true;
}

int AnalyticsClient::stagedCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_staging.size();
}

QByteArray AnalyticsClient::recordLine(const QString &event, const QJsonObject &properties) const
{
    QJsonObject merged = m_superProperties;
    // Inserted after the shared properties, so the event wins: shared page "a" and event page "b"
    // give "b".
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it)
        merged.insert(it.key(), it.value());
    // With distinct id "d1" and login "u7" the record has distinct_id "u7", anonymous_id "d1" and
    // login_id "u7". Without a login, distinct_id is "d1" and login_id is left out.
    QJsonObject record{{QStringLiteral("type"), QStringLiteral("track")},
                       {QStringLiteral("event"), event},
                       {QStringLiteral("time"), QDateTime::currentMSecsSinceEpoch()},
                       {QStringLiteral("distinct_id"), m_loginId.isEmpty() ? m_distinctId : m_loginId},
                       {QStringLiteral("anonymous_id"), m_distinctId},
                       {QStringLiteral("properties"), merged}};
    if (!m_loginId.isEmpty())
        record.insert(QStringLiteral("login_id"), m_loginId);
    return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

// Runs on the client's thread, so the network objects stay on one thread.
void AnalyticsClient::send(const QByteArray &body, int count, qint64 lastSerial)
{
    // Made on the first send and not in the constructor, so it belongs to the thread the client
    // lives on by then.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    // m_collector is read without the mutex. That holds because initialise() sets it once, before
    // flush() can queue a send; a setter for it would need the lock here.
    QNetworkRequest request(m_collector);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // A redirect is not followed, so events never go to an address that usableCollector() has not
    // checked. The 3xx status counts as a failure and the batch stays staged.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply *reply = m_network->post(request, body);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, count, lastSerial] { sendFinished(reply, count, lastSerial); });
}

void AnalyticsClient::sendFinished(QNetworkReply *reply, int count, qint64 lastSerial)
{
    // The reply is still emitting its signal here, so it must not be deleted at once; it stays
    // readable until control is back in the event loop.
    reply->deleteLater();
    // Without an HTTP answer, as after a timeout while connecting, the attribute is empty and the
    // status becomes 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool accepted = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    {
        // The lock ends with this block, before flushFinished is emitted. The mutex is not
        // recursive, so a slot that calls flush() for the next batch would otherwise deadlock.
        QMutexLocker lock(&m_mutex);
        // Removal goes by the last serial sent and not by the count, since the staging file may
        // have changed while the send was open.
        if (accepted)
            m_staging.removeUpTo(lastSerial);
        m_sending = false;
    }
    if (accepted)
        qInfo("analytics: collector accepted %d events", count);
    else
        qWarning("analytics: sending %d events failed (HTTP %d, %s); they stay staged", count, status,
                 qPrintable(reply->errorString()));
    emit flushFinished(accepted);
}
