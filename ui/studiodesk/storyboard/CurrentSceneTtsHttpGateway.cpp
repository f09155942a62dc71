/*
 * Runs speech requests over HTTP as a state machine with one record per request id. A voice list
 * takes one GET; a synthesis posts a create, polls the task with waits between, then downloads the
 * audio, following redirects by hand. Replies and timers call back with the request id plus a
 * reply pointer or serial, and are dropped when the record no longer matches. A registered request
 * ends in completeSuccess, completeFailure or the voice list branch, each of which removes the
 * record before it emits. Code that emits or fails a request must therefore not touch the record
 * afterwards.
 */
#include "CurrentSceneTtsHttpGateway.h"

#include "platform/ServiceAddress.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"
#include "studiodesk/storyboard/CurrentSceneTtsClientErrors.h"
#include "studiodesk/storyboard/CurrentSceneTtsServiceReplies.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include <limits>

namespace {

// Relative on purpose: buildServiceUrl resolves these below the base address's path, and a leading
// slash would replace that path instead.
const QString kVoicesPath = QStringLiteral("third/v1/ai-tts/voices");
const QString kCreatePath = QStringLiteral("third/v1/ai-tts/task/create");
const QString kLoopPath = QStringLiteral("third/v1/ai-tts/task/loop");
const QByteArray kJsonType = "application/json";
const QByteArray kAudioAccept = "audio/mpeg, application/octet-stream";
// Asked of every reply: Qt inflates a compressed one before the byte limits
// see it, so a small gzip body could grow to any size first.
const QByteArray kIdentityEncoding = "identity";
// What Qt buffers of a reply before the gateway reads it: the network is
// read no further ahead than this.
constexpr qint64 kReadAheadBytes = 256 * 1024;

namespace Errors = CurrentSceneTtsClientErrors;
namespace Replies = CurrentSceneTtsServiceReplies;

// A missing provider gives an empty value, which isHeaderValue then refuses. Trimming comes first,
// so a line end after a token is dropped, while one inside it makes the request fail as not
// configured.
QByteArray providedValue(const std::function<QByteArray()> &provider)
{
    return provider ? provider().trimmed() : QByteArray();
}

// Not empty, and no line break that could end the header and start another.
bool isHeaderValue(const QByteArray &value)
{
    return !value.isEmpty() && !value.contains('\r') && !value.contains('\n');
}

// Other 3xx codes, such as 304, are not followed and count as HTTP failures in handleFinished.
bool isRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// An address the gateway may fetch audio from, coming from the address before it.
bool isUsableAudioAddress(const QUrl &address, const QUrl &from)
{
    if (!address.isValid() || address.isEmpty() || !ServiceAddress::isAllowed(address))
        return false;
    // A chain may go from http to https but not back. The first address is checked with an empty
    // `from`, whose scheme is not https, so this rule does not bind it.
    return !(from.scheme() == QLatin1String("https") && address.scheme() != QLatin1String("https"));
}

// Indexed by the numeric value of the record's phase, so the order must follow the Phase
// enumeration; a new phase needs its text here, or the read runs past the array.
QString phaseText(int phase)
{
    static const char *const texts[] = {"voices", "creating", "waiting-to-poll", "polling", "downloading"};
    return QLatin1String(texts[phase]);
}

// An invalid QElapsedTimer has no defined elapsed time. That state occurs here: phaseElapsed
// starts only with the first reply, while a request can fail before it has one.
qint64 elapsedOf(const QElapsedTimer &timer)
{
    return timer.isValid() ? timer.elapsed() : 0;
}

} // namespace

CurrentSceneTtsHttpGateway::CurrentSceneTtsHttpGateway(const Configuration &configuration,
                                                       QNetworkAccessManager *networkManager, QObject *parent)
    : CurrentSceneTtsGateway(parent), m_configuration(configuration), m_networkManager(networkManager)
{
    if (networkManager) {
        // A manager passed in belongs to someone else and may die first, so its end must fail the
        // pending requests. The one created below is a child of the gateway and needs no such
        // watch.
        connect(networkManager, &QObject::destroyed, this, &CurrentSceneTtsHttpGateway::handleNetworkManagerDestroyed);
        return;
    }
    m_networkManager = new QNetworkAccessManager(this);
}

CurrentSceneTtsHttpGateway::~CurrentSceneTtsHttpGateway()
{
    // The records leave the map before any is released, so a call that comes back into the gateway
    // during the teardown finds no pending request. No final signal is emitted from here.
    auto records = std::move(m_pendingRequests);
    m_pendingRequests.clear();
    for (auto &entry : records) {
        PendingRequest *record = entry.second.get();
        traceFields(false, QStringLiteral("tts-http-shutdown"), *record,
                    {{QStringLiteral("reason"), QStringLiteral("gateway-destroyed")}});
        releaseReply(record, true);
        releaseTimer(&record->pollTimer);
        releaseTimer(&record->deadlineTimer);
    }
}

CurrentSceneTtsHttpGateway::PendingRequest *CurrentSceneTtsHttpGateway::find(const QString &requestId) const
{
    const auto found = m_pendingRequests.find(requestId);
    return found == m_pendingRequests.end() ? nullptr : found->second.get();
}

// The id alone is not enough, because it may be reused as soon as a request ends. If "a" with
// serial 4 is cancelled and started again as serial 5, a callback that still holds 4 gets false.
bool CurrentSceneTtsHttpGateway::isCurrent(const QString &requestId, quint64 serial) const
{
    const PendingRequest *record = find(requestId);
    return record && record->serial == serial;
}

bool CurrentSceneTtsHttpGateway::registerRequest(std::unique_ptr<PendingRequest> record)
{
    if (find(record->requestId))
        return false;
    // Zero is skipped when the counter wraps, so no registered record carries the serial 0.
    if (++m_nextSerial == 0)
        ++m_nextSerial;
    record->serial = m_nextSerial;
    record->elapsed.start();
    const QString requestId = record->requestId;
    m_pendingRequests.emplace(requestId, std::move(record));
    return true;
}

// Hands ownership to the caller, so the id is free at once while raw pointers to the record stay
// valid until the returned pointer is reset. The finishing methods depend on that interval for
// their cleanup.
std::unique_ptr<CurrentSceneTtsHttpGateway::PendingRequest> CurrentSceneTtsHttpGateway::take(const QString &requestId)
{
    const auto found = m_pendingRequests.find(requestId);
    if (found == m_pendingRequests.end())
        return nullptr;
    std::unique_ptr<PendingRequest> record = std::move(found->second);
    m_pendingRequests.erase(found);
    return record;
}

// The relative path below the base address's path; the base must be a service
// address of the one platform rule, without query or fragment.
QUrl CurrentSceneTtsHttpGateway::buildServiceUrl(const QString &relativePath) const
{
    // The provider is asked for every service request, so a changed address takes effect at the
    // next poll.
    const QString text = m_configuration.serviceBaseUrl ? m_configuration.serviceBaseUrl().trimmed() : QString();
    QUrl base(text, QUrl::TolerantMode);
    if (!base.isValid() || base.host(QUrl::FullyDecoded).isEmpty() || base.hasQuery() || base.hasFragment()
        || !ServiceAddress::isAllowed(base))
        return QUrl();
    QString path = base.path(QUrl::FullyDecoded);
    // Resolving replaces whatever follows the last slash. With base path "/api" the result would
    // be "/third/v1/…"; with "/api/" it is "/api/third/v1/…".
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    base.setPath(path, QUrl::DecodedMode);
    const QUrl resolved = base.resolved(QUrl(relativePath, QUrl::TolerantMode));
    // The result must keep the scheme, host and port of the base, so a relative path cannot lead
    // to another server. An empty address tells the callers that the service is not configured.
    if (!resolved.isValid() || resolved.scheme() != base.scheme() || resolved.host() != base.host()
        || resolved.port() != base.port())
        return QUrl();
    return resolved;
}

bool CurrentSceneTtsHttpGateway::applyRequestHeaders(QNetworkRequest *request, bool jsonBody) const
{
    // Read anew for each service request, so a token renewed between two polls is used by the next
    // one. All three values are checked before any header is set.
    const QByteArray token = providedValue(m_configuration.accessToken);
    const QByteArray device = providedValue(m_configuration.device);
    const QByteArray language = providedValue(m_configuration.language);
    if (!isHeaderValue(token) || !isHeaderValue(device) || !isHeaderValue(language))
        return false;
    // These go to the service only: issueDownload sets its own headers, and the audio address gets
    // neither token nor device.
    request->setRawHeader("x-ocuvi-access-token", token);
    request->setRawHeader("x-ocuvi-device", device);
    request->setRawHeader("x-ocuvi-language", language);
    request->setRawHeader("language", language);
    request->setRawHeader("Accept", kJsonType);
    request->setRawHeader("Accept-Encoding", kIdentityEncoding);
    if (jsonBody)
        request->setHeader(QNetworkRequest::ContentTypeHeader, kJsonType);
    return true;
}

void CurrentSceneTtsHttpGateway::requestVoices(const QString &requestId)
{
    // Until the record is registered, refusals go through failImmediately, as there is nothing to
    // clean up. This differs from synthesize, which registers first and checks the configuration
    // later.
    if (requestId.trimmed().isEmpty() || find(requestId)) {
        failImmediately(requestId, QLatin1String(Errors::InvalidRequest));
        return;
    }
    QNetworkRequest request(buildServiceUrl(kVoicesPath));
    if (request.url().isEmpty() || !applyRequestHeaders(&request, false)) {
        failImmediately(requestId, QLatin1String(Errors::NotConfigured));
        return;
    }
    if (!m_networkManager) {
        failImmediately(requestId, QLatin1String(Errors::NetworkError));
        return;
    }
    // The list is fetched afresh each time and not stored, even if the manager has a cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    auto record = std::make_unique<PendingRequest>();
    record->requestId = requestId;
    record->phase = Phase::Voices;
    // The map takes over the unique_ptr, but the record stays where it is on the heap, so this
    // pointer remains good after the move.
    PendingRequest *registered = record.get();
    // Checks the id again, because the configuration callbacks have run since the first look-up.
    if (!registerRequest(std::move(record))) {
        failImmediately(requestId, QLatin1String(Errors::InvalidRequest));
        return;
    }
    qInfo() << "company-tts voices start" << "requestId" << requestId;
    attachReply(registered, m_networkManager->get(request), m_configuration.voicesTimeoutMs,
                m_configuration.maximumJsonResponseBytes);
}

// The voice id is trimmed once here: the service answers with the trimmed id.
void CurrentSceneTtsHttpGateway::synthesize(const CurrentSceneTtsSynthesisRequest &request)
{
    const QString voiceId = request.voiceId.trimmed();
    if (request.requestId.trimmed().isEmpty() || voiceId.isEmpty() || request.text.trimmed().isEmpty()
        || find(request.requestId)) {
        failImmediately(request.requestId, QLatin1String(Errors::InvalidRequest));
        return;
    }
    auto record = std::make_unique<PendingRequest>();
    record->requestId = request.requestId;
    record->voiceId = voiceId;
    // Only the emptiness test uses the trimmed text; the service gets the text as the caller gave
    // it.
    record->text = request.text;
    record->phase = Phase::Creating;
    PendingRequest *registered = record.get();
    if (!registerRequest(std::move(record))) {
        failImmediately(request.requestId, QLatin1String(Errors::InvalidRequest));
        return;
    }
    // The stage is announced before address and headers are checked, so a missing configuration
    // shows up as Creating followed by requestFailed. A slot may cancel the request during the
    // signal, and then nothing is sent.
    if (emitStage(registered, CurrentSceneTtsSynthesisStage::Creating))
        issueCreate(registered);
}

void CurrentSceneTtsHttpGateway::cancel(const QString &requestId)
{
    if (PendingRequest *record = find(requestId))
        completeFailure(record, QLatin1String(Errors::Cancelled));
}

// Returns whether the caller may go on with the record. A slot may cancel the request, start
// another under the same id or delete the gateway, so id and serial are copied first, and `self`
// is tested before isCurrent reads any member.
bool CurrentSceneTtsHttpGateway::emitStage(PendingRequest *record, CurrentSceneTtsSynthesisStage stage)
{
    const QPointer<CurrentSceneTtsHttpGateway> self(this);
    const QString requestId = record->requestId;
    const quint64 serial = record->serial;
    emit synthesisStageChanged(requestId, stage);
    return self && isCurrent(requestId, serial);
}

// False means the request has already failed and its record is deleted, so the caller must return
// without using it.
bool CurrentSceneTtsHttpGateway::prepareServiceRequest(PendingRequest *record, const QString &path,
                                                       QNetworkRequest *request)
{
    request->setUrl(buildServiceUrl(path));
    if (request->url().isEmpty() || !applyRequestHeaders(request, true)) {
        completeFailure(record, QLatin1String(Errors::NotConfigured));
        return false;
    }
    if (!m_networkManager) {
        completeFailure(record, QLatin1String(Errors::NetworkError));
        return false;
    }
    return true;
}

void CurrentSceneTtsHttpGateway::issueCreate(PendingRequest *record)
{
    QNetworkRequest request;
    if (!prepareServiceRequest(record, kCreatePath, &request))
        return;
    qInfo() << "company-tts create start" << "requestId" << record->requestId << "voiceId" << record->voiceId;
    const QJsonObject body{{QStringLiteral("text"), record->text}, {QStringLiteral("voiceId"), record->voiceId}};
    attachReply(record, m_networkManager->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)),
                m_configuration.createTimeoutMs, m_configuration.maximumJsonResponseBytes);
}

// Also the entry for retries, so pollCount counts every attempt, failed ones included. The Polling
// phase set here is what lets later failures be retried; create, voices and download failures are
// final.
void CurrentSceneTtsHttpGateway::issueLoop(PendingRequest *record)
{
    record->phase = Phase::Polling;
    ++record->pollCount;
    QNetworkRequest request;
    if (!prepareServiceRequest(record, kLoopPath, &request))
        return;
    qInfo() << "company-tts loop start" << "requestId" << record->requestId;
    const QJsonObject body{{QStringLiteral("taskId"), record->taskId}};
    attachReply(record, m_networkManager->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)),
                m_configuration.loopTimeoutMs, m_configuration.maximumJsonResponseBytes);
}

void CurrentSceneTtsHttpGateway::issueDownload(PendingRequest *record, const QUrl &address)
{
    if (!address.isValid() || address.isEmpty()) {
        completeFailure(record, QLatin1String(Errors::InvalidResponse));
        return;
    }
    if (!m_networkManager) {
        completeFailure(record, QLatin1String(Errors::NetworkError));
        return;
    }
    // Started once and kept across redirects, so all hops share one time budget. With a limit of
    // 60000 ms and 20000 ms spent before a redirect, the next hop gets 40000 ms.
    if (!record->downloadElapsed.isValid())
        record->downloadElapsed.start();
    const qint64 remaining = qint64(m_configuration.downloadTimeoutMs) - record->downloadElapsed.elapsed();
    if (remaining <= 0) {
        completeFailure(record, QLatin1String(Errors::Timeout));
        return;
    }
    record->phase = Phase::Downloading;
    QNetworkRequest request(address);
    request.setRawHeader("Accept", kAudioAccept);
    request.setRawHeader("Accept-Encoding", kIdentityEncoding);
    // Redirects must come back to handleRedirect, which counts them and checks each target; if Qt
    // followed them itself, neither would happen.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    qInfo() << "company-tts download start" << "requestId" << record->requestId << "redirectCount"
            << record->redirectCount;
    attachReply(record, m_networkManager->get(request), int(qMin<qint64>(remaining, std::numeric_limits<int>::max())),
                m_configuration.maximumAudioResponseBytes);
}

// The timer is a child of the gateway, so it cannot outlive it. Callers keep it in a QPointer and
// end it through releaseTimer.
QTimer *CurrentSceneTtsHttpGateway::startTimer(int ms, std::function<void()> fired)
{
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, std::move(fired));
    timer->start(ms);
    return timer;
}

// Often called from the timer's own timeout, where deleting at once would destroy the sender and
// the running callback; deleteLater waits for the event loop. Stopping first prevents another
// firing in the meantime. A null pointer is accepted.
void CurrentSceneTtsHttpGateway::releaseTimer(QPointer<QTimer> *timer)
{
    if (!*timer)
        return;
    (*timer)->stop();
    (*timer)->deleteLater();
    *timer = nullptr;
}

// Starts one exchange: body, byte limit, clock and timeout are set anew for this reply. The
// callbacks capture the reply beside the id, and the handlers compare it with record->reply, so a
// late signal of an earlier reply is ignored. An earlier reply must be released before this call,
// since its pointer is overwritten.
void CurrentSceneTtsHttpGateway::attachReply(PendingRequest *record, QNetworkReply *reply, int timeoutMs,
                                             qint64 maximumBytes)
{
    if (!reply) {
        completeFailure(record, QLatin1String(Errors::NetworkError));
        return;
    }
    record->reply = reply;
    reply->setReadBufferSize(kReadAheadBytes);
    record->body.clear();
    // A negative limit becomes 0, which refuses any body with content.
    record->maximumResponseBytes = qMax<qint64>(0, maximumBytes);
    record->phaseElapsed.start();
    record->timeoutMs = timeoutMs;
    traceFields(false, QStringLiteral("tts-http-start"), *record);
    const QString requestId = record->requestId;
    connect(reply, &QNetworkReply::readyRead, this, [this, requestId, reply] { handleReadyRead(requestId, reply); });
    connect(reply, &QNetworkReply::metaDataChanged, this,
            [this, requestId, reply] { handleMetaDataChanged(requestId, reply); });
    connect(reply, &QNetworkReply::finished, this, [this, requestId, reply] { handleFinished(requestId, reply); });
    // A timeout of zero or less still gives 1 ms, so the failure comes from the event loop and not
    // from inside this call.
    record->phaseTimer = startTimer(qMax(1, timeoutMs), [this, requestId, reply] { handlePhaseTimeout(requestId, reply); });
}

void CurrentSceneTtsHttpGateway::releaseReply(PendingRequest *record, bool abort)
{
    // Safe to call without a reply, as while waiting to poll: only the timer and the body are then
    // cleared.
    releaseTimer(&record->phaseTimer);
    if (QNetworkReply *reply = record->reply) {
        // Must precede abort, which emits finished; a handler still connected would process the
        // reply again in the middle of its release.
        disconnect(reply, nullptr, this, nullptr);
        if (abort && !reply->isFinished())
            reply->abort();
        // Deferred because this usually runs inside one of the reply's own signals.
        reply->deleteLater();
        record->reply = nullptr;
    }
    record->body.clear();
}

// While waiting there is no reply to compare, so the callback is tied to the request by its
// serial. The delay is the plain poll interval after a good reply, or the longer one from
// scheduleRetry.
void CurrentSceneTtsHttpGateway::schedulePoll(PendingRequest *record, int delayMs)
{
    record->phase = Phase::WaitingToPoll;
    releaseTimer(&record->pollTimer);
    const QString requestId = record->requestId;
    const quint64 serial = record->serial;
    record->pollTimer = startTimer(qMax(0, delayMs), [this, requestId, serial] {
        PendingRequest *current = find(requestId);
        if (!current || current->serial != serial)
            return;
        releaseTimer(&current->pollTimer);
        issueLoop(current);
    });
}

// True means the request lives on and a new poll is planned; on false the record is untouched and
// the caller has to fail it.
bool CurrentSceneTtsHttpGateway::scheduleRetry(PendingRequest *record, const QString &reason)
{
    if (record->retryCount >= m_configuration.maximumRetries)
        return false;
    // The wait doubles with each failure in a row: an interval of 1000 ms gives 1000, 2000, then
    // 4000. The shift is capped at 20 and done in 64 bits, so it cannot overflow, and the result
    // is cut to the int range a timer takes.
    const qint64 delay = qint64(qMax(0, m_configuration.pollIntervalMs)) << qMin(record->retryCount, 20);
    ++record->retryCount;
    const int delayMs = int(qMin<qint64>(delay, std::numeric_limits<int>::max()));
    traceFields(true, QStringLiteral("tts-http-retry"), *record,
                {{QStringLiteral("reason"), reason}, {QStringLiteral("delayMs"), delayMs}});
    releaseReply(record, true);
    schedulePoll(record, delayMs);
    return true;
}

void CurrentSceneTtsHttpGateway::handleReadyRead(const QString &requestId, QNetworkReply *reply)
{
    PendingRequest *record = find(requestId);
    if (!record || record->reply != reply)
        return;
    record->body += reply->readAll();
    // Checked after appending, so the body exceeds the limit by at most one read before the
    // request ends. This running count is what bounds a reply that names no length.
    if (record->body.size() > record->maximumResponseBytes)
        completeFailure(record, QLatin1String(Errors::ResponseTooLarge));
}

void CurrentSceneTtsHttpGateway::handleMetaDataChanged(const QString &requestId, QNetworkReply *reply)
{
    PendingRequest *record = find(requestId);
    if (!record || record->reply != reply)
        return;
    // Only the identity encoding was asked for; anything else is no answer of ours.
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != kIdentityEncoding) {
        completeFailure(record, QLatin1String(Errors::InvalidResponse));
        return;
    }
    if (!reply->hasRawHeader("Content-Length"))
        return;
    bool ok = false;
    const qint64 length = reply->rawHeader("Content-Length").trimmed().toLongLong(&ok);
    // Ends the request on the announced size, before the body has to arrive. A length that does
    // not parse is ignored here and left to the running count.
    if (ok && length > record->maximumResponseBytes)
        completeFailure(record, QLatin1String(Errors::ResponseTooLarge));
}

// The order of the checks matters: size, then redirect, transport and HTTP status, then audio, and
// only then the JSON envelope. Each branch that completes, retries or redirects returns at once,
// because the record or its reply is gone by then.
void CurrentSceneTtsHttpGateway::handleFinished(const QString &requestId, QNetworkReply *reply)
{
    PendingRequest *record = find(requestId);
    if (!record || record->reply != reply)
        return;
    releaseTimer(&record->phaseTimer);
    // Bytes may arrive together with the end of the reply, so the rest is read and the limit
    // tested once more.
    record->body += reply->readAll();
    if (record->body.size() > record->maximumResponseBytes) {
        completeFailure(record, QLatin1String(Errors::ResponseTooLarge));
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    traceFields(false, QStringLiteral("tts-http-response"), *record);
    if (record->phase == Phase::Downloading && isRedirectStatus(status)) {
        handleRedirect(record, reply);
        return;
    }
    // Qt reports 4xx and 5xx as errors too, so those are taken out here. No answer at all leaves
    // status 0 and counts as a transport failure.
    const bool transportFailure = reply->error() != QNetworkReply::NoError && !(status >= 400 && status <= 599);
    const bool httpFailure = status < 200 || status > 299;
    if (transportFailure || httpFailure) {
        // While polling, a lost connection or a 503 is tried again, but a 404 or 401 ends the
        // request at once. When scheduleRetry has no attempts left, control falls through to the
        // failure below.
        if (record->phase == Phase::Polling && (transportFailure || status >= 500)
            && scheduleRetry(record, transportFailure ? QStringLiteral("network-error") : QStringLiteral("http-error")))
            return;
        completeFailure(record, QLatin1String(status == 401 ? Errors::AuthFailed : Errors::NetworkError));
        return;
    }
    // Audio has no JSON envelope, so a download leaves here, before the media type and envelope
    // checks.
    if (record->phase == Phase::Downloading) {
        if (record->body.isEmpty())
            completeFailure(record, QLatin1String(Errors::InvalidResponse));
        else
            completeSuccess(record);
        return;
    }
    QJsonValue data;
    int code = 0;
    if (Replies::normalizedMediaType(reply->header(QNetworkRequest::ContentTypeHeader)) != QLatin1String(kJsonType)
        || !Replies::parseServiceEnvelope(record->body, &data, &code)) {
        completeFailure(record, QLatin1String(Errors::InvalidResponse));
        return;
    }
    // The service can report its own error inside a 2xx reply. Its code goes along with the
    // signal, unlike the HTTP 401 above, which reports 0.
    if (code != 0) {
        completeFailure(record, QLatin1String(code == 401 ? Errors::AuthFailed : Errors::ServiceError), code);
        return;
    }
    if (record->phase == Phase::Voices)
        handleVoiceList(record, data);
    else
        handleTaskReply(record, data);
}

void CurrentSceneTtsHttpGateway::handleRedirect(PendingRequest *record, QNetworkReply *reply)
{
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    // With a maximum of 3, three redirects are followed and the fourth fails the request.
    if (record->redirectCount >= m_configuration.maximumRedirects || !target.isValid() || target.isEmpty()) {
        completeFailure(record, QLatin1String(Errors::InvalidResponse));
        return;
    }
    // A relative target is resolved against the address that sent it, which after several hops is
    // not the first one.
    const QUrl resolved = reply->url().resolved(target);
    if (!isUsableAudioAddress(resolved, reply->url())) {
        completeFailure(record, QLatin1String(Errors::InvalidResponse));
        return;
    }
    ++record->redirectCount;
    traceFields(false, QStringLiteral("tts-http-redirect"), *record);
    releaseReply(record, false);
    issueDownload(record, resolved);
}

void CurrentSceneTtsHttpGateway::handleVoiceList(PendingRequest *record, const QJsonValue &data)
{
    const QJsonObject groups = data.toObject();
    const QJsonValue female = groups.value(QLatin1String("female"));
    const QJsonValue male = groups.value(QLatin1String("male"));
    const QJsonValue other = groups.value(QLatin1String("other"));
    // All three groups must be present as arrays, though some may be empty: one usable voice in
    // any of them is enough.
    if (!data.isObject() || !female.isArray() || !male.isArray() || !other.isArray()) {
        completeFailure(record, QLatin1String(Errors::InvalidResponse));
        return;
    }
    QSet<QString> seenIds;
    QList<CurrentSceneTtsVoice> voices;
    Replies::parseVoiceGroup(female.toArray(), CurrentSceneTtsVoiceCategory::Female, &seenIds, &voices);
    Replies::parseVoiceGroup(male.toArray(), CurrentSceneTtsVoiceCategory::Male, &seenIds, &voices);
    Replies::parseVoiceGroup(other.toArray(), CurrentSceneTtsVoiceCategory::Other, &seenIds, &voices);
    if (voices.isEmpty()) {
        completeFailure(record, QLatin1String(Errors::EmptyVoiceList));
        return;
    }
    // Traced while the reply is still attached, since the status is read from it.
    traceFields(false, QStringLiteral("tts-http-succeeded"), *record, {{QStringLiteral("voiceCount"), voices.size()}});
    // Taken out before the signal, so a slot can ask again under the same id. The id is copied
    // before the record is deleted.
    std::unique_ptr<PendingRequest> done = take(record->requestId);
    releaseReply(record, false);
    const QString requestId = record->requestId;
    done.reset();
    qInfo() << "company-tts voices succeeded" << "requestId" << requestId << "voiceCount" << voices.size();
    emit voicesSucceeded(requestId, voices);
}

void CurrentSceneTtsHttpGateway::handleTaskReply(PendingRequest *record, const QJsonValue &data)
{
    const QJsonObject task = data.toObject();
    const QString taskId = task.value(QLatin1String("taskId")).toString().trimmed();
    const QString voiceId = task.value(QLatin1String("voiceId")).toString().trimmed();
    int status = 0;
    // The reply must name the voice that was asked for. The record holds the trimmed id, so the
    // one in the reply is trimmed as well before comparing.
    if (!data.isObject() || !Replies::parseTaskStatus(task.value(QLatin1String("status")), &status) || taskId.isEmpty()
        || voiceId.isEmpty() || voiceId != record->voiceId) {
        completeFailure(record, QLatin1String(Errors::InvalidResponse));
        return;
    }
    if (status == -1) {
        completeFailure(record, QLatin1String(Errors::ServiceError));
        return;
    }
    // Any status but -1 leads to polling here, even 2: the audio address is read only from a poll
    // reply.
    if (record->phase == Phase::Creating) {
        record->taskId = taskId;
        record->retryCount = 0;
        const QString requestId = record->requestId;
        const quint64 serial = record->serial;
        // One deadline covers all polls, waits and retries from the moment the task exists, so a
        // task that stays unfinished cannot be polled for ever. The create call has only its own
        // timeout.
        record->deadlineTimer = startTimer(qMax(1, m_configuration.synthesisTimeoutMs),
                                           [this, requestId, serial] { handleSynthesisDeadline(requestId, serial); });
        releaseReply(record, false);
        if (emitStage(record, CurrentSceneTtsSynthesisStage::Polling))
            schedulePoll(record, m_configuration.pollIntervalMs);
        return;
    }
    if (taskId != record->taskId) {
        completeFailure(record, QLatin1String(Errors::InvalidResponse));
        return;
    }
    // A valid reply ends a run of failures, so maximumRetries limits failures in a row, not their
    // total over the task.
    record->retryCount = 0;
    // Every status other than 2 and -1 means asking again after the normal interval.
    if (status != 2) {
        releaseReply(record, false);
        schedulePoll(record, m_configuration.pollIntervalMs);
        return;
    }
    const QUrl audio(task.value(QLatin1String("cosUrl")).toString(), QUrl::TolerantMode);
    QList<CurrentSceneTtsSubtitle> subtitles;
    if (!isUsableAudioAddress(audio, QUrl())
        || !Replies::parseTtsSubtitles(task.value(QLatin1String("subtitles")), &subtitles)) {
        completeFailure(record, QLatin1String(Errors::InvalidResponse));
        return;
    }
    // Kept in the record because the subtitles come with the last poll, while the response is
    // built only after the download.
    record->subtitles = subtitles;
    // The download has its own time budget, so the synthesis deadline ends here and not while
    // audio is arriving.
    releaseTimer(&record->deadlineTimer);
    releaseReply(record, false);
    if (emitStage(record, CurrentSceneTtsSynthesisStage::Downloading))
        issueDownload(record, audio);
}

void CurrentSceneTtsHttpGateway::handlePhaseTimeout(const QString &requestId, QNetworkReply *reply)
{
    PendingRequest *record = find(requestId);
    if (!record || record->reply != reply)
        return;
    traceFields(true, QStringLiteral("tts-http-timeout"), *record,
                {{QStringLiteral("reason"), QStringLiteral("phase-timeout")}});
    // scheduleRetry aborts the silent reply and plans a new poll. In the other phases a timeout
    // ends the request.
    if (record->phase == Phase::Polling && scheduleRetry(record, QStringLiteral("phase-timeout")))
        return;
    completeFailure(record, QLatin1String(Errors::Timeout));
}

void CurrentSceneTtsHttpGateway::handleSynthesisDeadline(const QString &requestId, quint64 serial)
{
    PendingRequest *record = find(requestId);
    if (!record || record->serial != serial || record->phase == Phase::Voices || record->phase == Phase::Downloading)
        return;
    traceFields(true, QStringLiteral("tts-http-timeout"), *record,
                {{QStringLiteral("reason"), QStringLiteral("synthesis-deadline")},
                 {QStringLiteral("timeoutMs"), m_configuration.synthesisTimeoutMs}});
    completeFailure(record, QLatin1String(Errors::Timeout));
}

void CurrentSceneTtsHttpGateway::handleNetworkManagerDestroyed()
{
    m_networkManager = nullptr;
    // Failing a request erases it from the map, and its slots may start, cancel or destroy things,
    // so ids and serials are listed first and each is looked up again. A request started meanwhile
    // under a listed id has another serial and is left alone.
    QList<QPair<QString, quint64>> listed;
    for (const auto &entry : m_pendingRequests)
        listed.append({entry.first, entry.second->serial});
    const QPointer<CurrentSceneTtsHttpGateway> self(this);
    for (const auto &item : qAsConst(listed)) {
        if (!self)
            return;
        PendingRequest *record = find(item.first);
        if (record && record->serial == item.second)
            completeFailure(record, QLatin1String(Errors::NetworkError));
    }
}

void CurrentSceneTtsHttpGateway::completeSuccess(PendingRequest *record)
{
    traceFields(false, QStringLiteral("tts-http-succeeded"), *record);
    CurrentSceneTtsSynthesisResponse response;
    response.requestId = record->requestId;
    response.taskId = record->taskId;
    response.voiceId = record->voiceId;
    // Copied before releaseReply clears the body; the implicitly shared bytes stay alive in the
    // response.
    response.audio = record->body;
    response.subtitles = record->subtitles;
    std::unique_ptr<PendingRequest> done = take(record->requestId);
    releaseReply(record, false);
    releaseTimer(&record->deadlineTimer);
    done.reset();
    qInfo() << "company-tts request succeeded" << "requestId" << response.requestId << "responseBytes"
            << response.audio.size();
    emit synthesisSucceeded(response);
}

// Ends any registered request, in whatever phase. On return the record is deleted, and a slot may
// have deleted the gateway too, so callers return without touching members.
void CurrentSceneTtsHttpGateway::completeFailure(PendingRequest *record, const QString &errorCode, int serviceErrorCode)
{
    const QMap<QString, QVariant> fields{{QStringLiteral("errorCode"), errorCode},
                                        {QStringLiteral("serviceErrorCode"), serviceErrorCode}};
    // A cancel is an expected end and is traced as information, other codes as warnings. This
    // comes before the release, while reply and byte count can still be read.
    traceFields(errorCode != QLatin1String(Errors::Cancelled), QStringLiteral("tts-http-failed"), *record, fields);
    std::unique_ptr<PendingRequest> done = take(record->requestId);
    releaseReply(record, true);
    releaseTimer(&record->pollTimer);
    releaseTimer(&record->deadlineTimer);
    const QString requestId = record->requestId;
    done.reset();
    qWarning() << "company-tts request failed" << "requestId" << requestId << "errorCode" << errorCode
               << "serviceErrorCode" << serviceErrorCode;
    emit requestFailed(requestId, errorCode, serviceErrorCode);
}

// For requests refused before registration: there is no record, so nothing is traced or released.
void CurrentSceneTtsHttpGateway::failImmediately(const QString &requestId, const QString &errorCode,
                                                 int serviceErrorCode)
{
    qWarning() << "company-tts request rejected" << "requestId" << requestId << "errorCode" << errorCode;
    emit requestFailed(requestId, errorCode, serviceErrorCode);
}

void CurrentSceneTtsHttpGateway::traceFields(bool warning, const QString &event, const PendingRequest &record,
                                             const QMap<QString, QVariant> &extra) const
{
    CurrentSceneAutoRecordTraceContext context;
    context.requestId = record.requestId;
    QMap<QString, QVariant> fields{{QStringLiteral("phase"), phaseText(int(record.phase))},
                                   {QStringLiteral("elapsedMs"), elapsedOf(record.elapsed)},
                                   {QStringLiteral("phaseElapsedMs"), elapsedOf(record.phaseElapsed)},
                                   {QStringLiteral("timeoutMs"), record.timeoutMs},
                                   {QStringLiteral("retryCount"), record.retryCount},
                                   {QStringLiteral("pollCount"), record.pollCount},
                                   {QStringLiteral("redirectCount"), record.redirectCount},
                                   {QStringLiteral("responseBytes"), record.body.size()},
                                   {QStringLiteral("maximumResponseBytes"), record.maximumResponseBytes}};
    // There is no reply while waiting to poll or before the first request, and the two network
    // fields are then left out.
    if (record.reply) {
        fields.insert(QStringLiteral("httpStatus"), record.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute));
        fields.insert(QStringLiteral("networkError"), int(record.reply->error()));
    }
    // Added last, so an event's own value replaces the common one: the synthesis deadline reports
    // its own timeoutMs in place of the last reply's.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        fields.insert(it.key(), it.value());
    if (warning)
        CurrentSceneAutoRecordTrace::warning(event, context, fields);
    else
        CurrentSceneAutoRecordTrace::info(event, context, fields);
}
