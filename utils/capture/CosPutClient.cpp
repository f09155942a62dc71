/*
 * Uploads one file with a single signed HTTP PUT and reports the end once through the done
 * callback. start() checks the address, opens the file, signs the request and arms two timers: one
 * for the first bytes to go out, one for the whole put. The finished reply, a local failure and a
 * cancel all end in finish(), where the first result wins. m_finished is not reset, so an object
 * serves one put. Only requestCancel() queues its work to the object's own thread; the other calls
 * act directly.
 */
#include "CosPutClient.h"

#include "VyoServicesConfig.h"
#include "platform/ServiceAddress.h"

#include <QDateTime>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtDebug>

namespace {

const QByteArray kContentType = QByteArrayLiteral("video/mp4");
const QByteArray kAccess = QByteArrayLiteral("private");
constexpr qint64 kMaxErrorBodyBytes = 64 * 1024;
constexpr qint64 kDefaultSignSeconds = 60 * 60;

bool isPlainName(const QString &text)
{
    // Takes 1 to 63 characters, the first a letter or digit. Slashes, colons and "@" do not match,
    // so a bucket or region cannot change the structure of the address it is put into.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9.-]{0,62}$"));
    return pattern.match(text).hasMatch();
}

// The storage's error answer: <Error><Code>..</Code><Message>..</Message>.
void readErrorBody(const QByteArray &body, CosPutClient::Result *result)
{
    QXmlStreamReader xml(body);
    // atEnd() is also true after a parse error, so a cut or non-XML body ends the loop and what
    // was read before it stays.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("Code"))
            result->errorCode = xml.readElementText();
        else if (xml.name() == QLatin1String("Message"))
            result->errorMessage = xml.readElementText();
    }
}

} // namespace

QString CosPutClient::Result::describe() const
{
    // The five texts go into one arg() call, which replaces them in one pass: a "%5" inside an
    // error message is not taken for a placeholder.
    return QStringLiteral("success=%1 httpStatus=%2 errorCode=%3 errorMessage=%4 resource=%5 requestId=%6 traceId=%7")
        .arg(success)
        .arg(httpStatus)
        .arg(errorCode, errorMessage, resourceAddress, requestId, traceId);
}

CosPutClient::CosPutClient(const Credentials &credentials, QObject *parent)
    : QObject(parent), m_credentials(credentials), m_network(new QNetworkAccessManager(this))
{
    m_connectTimer.setSingleShot(true);
    m_wholeTimer.setSingleShot(true);
    // The reason is stored before abort(), because abort() emits finished and onFinished reads the
    // reason. Both timers start only once m_reply exists.
    connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        m_abortReason = QStringLiteral("no connection to the storage within %1 ms").arg(ConnectTimeoutMs);
        m_reply->abort();
    });
    connect(&m_wholeTimer, &QTimer::timeout, this, [this] {
        m_abortReason = QStringLiteral("the put took longer than %1 ms").arg(WholePutTimeoutMs);
        m_reply->abort();
    });
}

CosPutClient::~CosPutClient()
{
    // The network manager and its reply are children, destroyed after this body; without the
    // disconnect a late signal could reach an object already half gone.
    if (m_reply)
        m_reply->disconnect(this);
}

QUrl CosPutClient::objectUrl(const QString &urlTemplate, const QString &bucket, const QString &region,
                             const QString &objectKey, QString *why)
{
    if (urlTemplate.isEmpty()) {
        *why = QStringLiteral("no storage address is configured ([storage] urlTemplate)");
        return QUrl();
    }
    if (!isPlainName(bucket) || !isPlainName(region)) {
        *why = QStringLiteral("the bucket or region is not a plain name");
        return QUrl();
    }
    QString text = urlTemplate;
    text.replace(QLatin1String("{bucket}"), bucket).replace(QLatin1String("{region}"), region);
    // With the trailing slashes cut, a path "/base" and a key "a/b.mp4" join to "/base/a/b.mp4"
    // with no doubled slash.
    while (text.endsWith('/'))
        text.chop(1);
    QUrl url(text, QUrl::StrictMode);
    // Checked after the names are filled in, so the test sees the real host.
    if (!ServiceAddress::isAllowed(url, why))
        return QUrl();
    // Two dots are refused anywhere, so a key such as "a..b.mp4" fails as well.
    if (objectKey.isEmpty() || objectKey.startsWith('/') || objectKey.contains(QLatin1String(".."))) {
        *why = QStringLiteral("the object key is not a relative key");
        return QUrl();
    }
    url.setPath(url.path() + '/' + objectKey);
    return url;
}

QByteArray CosPutClient::signedText(const QString &path, const QByteArray &signTime, qint64 length,
                                    const QByteArray &sessionToken)
{
    // Everything signed here is also sent, as the method, the path or a header. A change to the
    // content type, access, length or token in start() must be made here too, or the signature no
    // longer fits the request.
    return "PUT\n" + path.toUtf8() + '\n' + signTime + '\n' + QByteArray::number(length) + '\n' + kContentType
           + '\n' + kAccess + '\n' + sessionToken + '\n';
}

QByteArray CosPutClient::authorization(const QUrl &url, qint64 length) const
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // A time of 0 or less counts as not given. With neither time given and a clock at 1000, the
    // sign time is "1000;4600".
    const qint64 start = m_credentials.startTime > 0 ? m_credentials.startTime : now;
    const qint64 end = m_credentials.expiredTime > 0 ? m_credentials.expiredTime : now + kDefaultSignSeconds;
    const QByteArray signTime = QByteArray::number(start) + ';' + QByteArray::number(end);
    // The path is signed in decoded form, not with the percent escapes of the request line.
    const QByteArray text =
        signedText(url.path(QUrl::FullyDecoded), signTime, length, m_credentials.sessionToken.toUtf8());
    const QByteArray signature =
        QMessageAuthenticationCode::hash(text, m_credentials.secretKey.toUtf8(), QCryptographicHash::Sha256).toHex();
    return "q-sign-algorithm=sha256&q-ak=" + QUrl::toPercentEncoding(m_credentials.secretId)
           + "&q-sign-time=" + signTime + "&q-signature=" + signature;
}

void CosPutClient::start(const QString &bucket, const QString &region, const QString &objectKey,
                         const QString &filePath, const Progress &progress, const Done &done)
{
    m_progress = progress;
    m_done = done;
    // Set before the first check: a put that fails here still counts as in progress until its
    // queued finish() runs.
    m_inProgress = true;
    QString why;
    m_url = objectUrl(VyoServicesConfig::load().storageUrlTemplate(), bucket, region, objectKey, &why);
    if (m_url.isEmpty()) {
        failLater(QStringLiteral("InvalidAddress"), why);
        return;
    }
    // Must stay open until the reply ends, since the body is read from it during the upload.
    m_file = new QFile(filePath, this);
    if (!m_file->open(QIODevice::ReadOnly)) {
        failLater(QStringLiteral("FileUnreadable"), m_file->errorString());
        return;
    }
    const qint64 length = m_file->size();
    QNetworkRequest request(m_url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, kContentType);
    // An unbuffered upload needs its length stated up front, and it has to equal the signed one.
    request.setHeader(QNetworkRequest::ContentLengthHeader, length);
    request.setRawHeader("x-cos-acl", kAccess);
    request.setRawHeader("x-cos-security-token", m_credentials.sessionToken.toUtf8());
    request.setRawHeader("Authorization", authorization(m_url, length));
    // A redirect is not followed, which keeps the signed headers from going to another host; its
    // 3xx status then counts as a failure.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Read from disk as it goes out: the file is never held in memory.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    // A storage on this machine is reached directly, since a proxy would look for the loopback
    // address on its own host.
    m_network->setProxy(ServiceAddress::isLoopbackHost(m_url.host()) ? QNetworkProxy(QNetworkProxy::NoProxy)
                                                                     : QNetworkProxy(QNetworkProxy::DefaultProxy));
    qInfo().noquote() << "[cos] put of" << length << "bytes to" << m_url.toString(QUrl::RemoveQuery);
    m_reply = m_network->put(request, m_file);
    connect(m_reply, &QNetworkReply::uploadProgress, this, &CosPutClient::onUploadProgress);
    connect(m_reply, &QNetworkReply::finished, this, &CosPutClient::onFinished);
    m_connectTimer.start(ConnectTimeoutMs);
    m_wholeTimer.start(WholePutTimeoutMs);
}

bool CosPutClient::isInProgress() const
{
    return m_inProgress;
}

void CosPutClient::requestCancel()
{
    // Queued, so it may be called from another thread while the object lives; the abort itself
    // runs on the object's thread.
    QMetaObject::invokeMethod(this, &CosPutClient::cancel, Qt::QueuedConnection);
}

CosPutClient::Result CosPutClient::result() const
{
    return m_result;
}

void CosPutClient::cancel()
{
    if (m_finished)
        return;
    m_abortReason = QStringLiteral("the put was cancelled");
    // With a reply running, abort() leads through onFinished to finish(), so the put is reported
    // as "Aborted" and the finish() below returns at once. "Cancelled" is reported when there is
    // no reply, and the queued local failure then changes nothing.
    if (m_reply)
        m_reply->abort();
    // An abort during the start's own failure leaves no reply to finish.
    Result cancelled;
    cancelled.errorCode = QStringLiteral("Cancelled");
    cancelled.errorMessage = m_abortReason;
    finish(cancelled);
}

void CosPutClient::onUploadProgress(qint64 sent, qint64 total)
{
    // The first bytes sent prove the connection; from then on only the limit for the whole put
    // applies.
    if (sent > 0)
        m_connectTimer.stop();
    // Qt gives a total of -1 when the size is unknown, which the unsigned cast below would turn
    // into a huge number.
    if (m_finished || total <= 0)
        return;
    m_progress(quint64(sent), quint64(total));
}

void CosPutClient::onFinished()
{
    Result result;
    result.httpStatus = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.requestId = QString::fromLatin1(m_reply->rawHeader("x-cos-request-id"));
    result.traceId = QString::fromLatin1(m_reply->rawHeader("x-cos-trace-id"));
    // The attribute is missing when no HTTP answer came, and toInt() then gives 0.
    const bool answered = result.httpStatus != 0;
    result.success = m_reply->error() == QNetworkReply::NoError && result.httpStatus >= 200 && result.httpStatus < 300;
    // Tested before the abort reason, so a put that completed just as a timer fired is still a
    // success.
    if (result.success) {
        result.resourceAddress = m_url.toString(QUrl::RemoveQuery);
    } else if (!m_abortReason.isEmpty()) {
        result.errorCode = QStringLiteral("Aborted");
        result.errorMessage = m_abortReason;
    } else {
        // The storage's own code and message come first, from at most 64 KiB of the body; Qt's
        // error fills whichever is left empty.
        if (answered)
            readErrorBody(m_reply->read(kMaxErrorBodyBytes), &result);
        if (result.errorCode.isEmpty())
            result.errorCode = QStringLiteral("NetworkError%1").arg(int(m_reply->error()));
        if (result.errorMessage.isEmpty())
            result.errorMessage = m_reply->errorString();
    }
    finish(result);
}

void CosPutClient::failLater(const QString &code, const QString &message)
{
    Result result;
    result.errorCode = code;
    result.errorMessage = message;
    // Queued so that the done callback does not run inside start(), while the caller may still be
    // setting up.
    QMetaObject::invokeMethod(this, [this, result] { finish(result); }, Qt::QueuedConnection);
}

void CosPutClient::finish(const Result &result)
{
    if (m_finished)
        return;
    // Set first, so a late signal, timeout or cancel cannot call m_done a second time.
    m_finished = true;
    m_connectTimer.stop();
    m_wholeTimer.stop();
    m_result = result;
    m_inProgress = false;
    if (m_reply)
        m_reply->disconnect(this);
    // Called last: result() and isInProgress() already give the final state to the callback.
    m_done();
}
