/*
 * Serves the storage side of a recording upload in two ways: small JSON requests go through
 * handlers put in the route table, while the puts of an object or a cover get a sink that takes
 * the body as it arrives. The usual order is credentials, a start report, the object put, an
 * optional cover and a finish report. The grant made by the credentials route is what the object
 * put is later checked against, and the video id made by the start report is what the cover and
 * the finish report must name. Grants, videos and object sizes are shared through m_store.
 */
#include "StorageRoutes.h"

#include "AccountStore.h"
#include "FileBodySink.h"
#include "RouteTable.h"
#include "SecretText.h"
#include "ServiceCode.h"
#include "TestControl.h"

#include <QJsonDocument>
#include <QtDebug>
#include <QMessageAuthenticationCode>
#include <QUrlQuery>

namespace {

const QString kStoragePrefix = QStringLiteral("/storage/");
const QString kCoverPath = QStringLiteral("/api/v1/video/cover");

// A body that is not valid JSON, or is JSON but not an object, gives an empty object here. The
// handlers then read their fields as empty strings and answer with their own 400, so no separate
// parse error exists.
QJsonObject bodyObject(const HttpRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// Answers with a real HTTP 401, unlike the team routes, which report the same code with status
// 200.
HttpResponse noAccess()
{
    return HttpResponse::failure(401, CodeStorageNoAccess, QStringLiteral("missing, unknown or expired access token"));
}

// Storage answers are the object store's own: XML, with a request id on
// every one.
HttpResponse storageAnswer(int status, const QString &code, const QString &message)
{
    // Made once and used twice, so the id in the error body equals the one in the x-cos-request-id
    // header. Twelve random bytes give 24 hex digits.
    const QByteArray requestId = SecretText::randomBytes(12).toHex();
    HttpResponse response;
    response.status = status;
    response.contentType = "application/xml";
    // A 200 keeps an empty body and carries only the headers, which is why the success call passes
    // empty code and message. Both texts are escaped because they are placed inside XML elements.
    if (status != 200) {
        response.body = "<?xml version='1.0' encoding='utf-8' ?>\n<Error><Code>" + code.toHtmlEscaped().toUtf8()
                        + "</Code><Message>" + message.toHtmlEscaped().toUtf8() + "</Message><RequestId>" + requestId
                        + "</RequestId></Error>";
    }
    response.extraHeaders.append({"x-cos-request-id", requestId});
    response.extraHeaders.append({"x-cos-trace-id", SecretText::randomBytes(16).toHex()});
    return response;
}

} // namespace

StorageRoutes::StorageRoutes(const QString &dataDir, AccountStore *accounts, TestControl *control)
    : m_store(dataDir), m_accounts(accounts), m_control(control)
{
}

// The two streamed puts are left out on purpose: they are picked by streamFor, not looked up in
// the table.
void StorageRoutes::addRoutes(RouteTable *routes)
{
    addSignedIn(routes, "GET", QStringLiteral("/api/v1/storage/bucket"), &StorageRoutes::bucket);
    addSignedIn(routes, "POST", QStringLiteral("/api/v1/storage/sts"), &StorageRoutes::credentials);
    addSignedIn(routes, "POST", QStringLiteral("/api/v1/video/upload/start"), &StorageRoutes::uploadStart);
    addSignedIn(routes, "POST", QStringLiteral("/api/v1/video/upload/finish"), &StorageRoutes::uploadFinish);
}

void StorageRoutes::addSignedIn(RouteTable *routes, const QByteArray &method, const QString &path, Handler handler)
{
    // The handler runs only after the token check, so the handlers do not check again. The lambda
    // keeps this, so the object must stay at its address for as long as the table can call it.
    routes->add(method, path, [this, handler](const HttpRequest &request) {
        return signedIn(request) ? (this->*handler)(request) : noAccess();
    });
}

bool StorageRoutes::signedIn(const HttpRequest &request) const
{
    // User id 0 stands for no user, whether the token is absent, unknown or expired.
    return m_accounts->userForAccessToken(request.header("x-ocuvi-access-token")) != 0;
}

HttpResponse StorageRoutes::bucket(const HttpRequest &)
{
    const QJsonObject bucket{{QStringLiteral("Bucket"), StorageStore::bucketName()},
                             {QStringLiteral("Region"), StorageStore::region()}};
    return HttpResponse::ok(QJsonObject{{QStringLiteral("bucket"), bucket}});
}

HttpResponse StorageRoutes::credentials(const HttpRequest &request)
{
    const QJsonObject body = bodyObject(request);
    const QJsonObject issued = m_store.issue(body.value(QStringLiteral("teamId")).toString(),
                                             body.value(QStringLiteral("spaceId")).toString());
    // The store answers an empty object when either id is not a plain id. A missing field or a
    // number in place of a string reads as an empty string and ends here too.
    if (issued.isEmpty())
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected {\"teamId\", \"spaceId\"} as plain ids"));
    return HttpResponse::ok(issued);
}

HttpResponse StorageRoutes::uploadStart(const HttpRequest &request)
{
    const QJsonObject body = bodyObject(request);
    const QString cosPath = body.value(QStringLiteral("cosPath")).toString();
    // Only an empty path is refused. A path in another form is accepted, and startVideo then
    // records the video without a team or space. A missing title is stored as an empty one.
    if (cosPath.isEmpty())
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected {\"cosPath\", ...}"));
    return HttpResponse::ok(
        QJsonObject{{QStringLiteral("resourceId"), m_store.startVideo(body.value(QStringLiteral("title")).toString(), cosPath)}});
}

HttpResponse StorageRoutes::uploadFinish(const HttpRequest &request)
{
    const QJsonObject body = bodyObject(request);
    const QString status = body.value(QStringLiteral("status")).toString();
    // The status must be a JSON string: {"status": 1} reads as an empty string and is refused,
    // while {"status": "1"} passes. It is checked before the lookup, so a bad status for an
    // unknown video gives 400, not 404.
    if (status != QLatin1String("0") && status != QLatin1String("1") && status != QLatin1String("3"))
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("\"status\" must be \"0\", \"1\" or \"3\""));
    if (!m_store.finishVideo(body.value(QStringLiteral("videoId")).toString(), status))
        return HttpResponse::failure(404, CodeNotFound, QStringLiteral("no such video"));
    return HttpResponse::ok(QJsonObject());
}

// Works from the request head alone, before the body is there. Object puts match by prefix because
// the key is part of the path; the cover path must match exactly. A refused put still gets a sink,
// so nullptr means only that the request is not a streamed one.
std::unique_ptr<BodySink> StorageRoutes::streamFor(const HttpRequest &head)
{
    if (head.method == "PUT" && head.path.startsWith(kStoragePrefix))
        return objectPut(head);
    if (head.method == "POST" && head.path == kCoverPath)
        return coverPut(head);
    return nullptr;
}

std::unique_ptr<FileBodySink> StorageRoutes::objectPut(const HttpRequest &head)
{
    const QString bucketPrefix = kStoragePrefix + StorageStore::bucketName() + '/';
    // "/storage/ocuvi-local-1250000000/video/7/3/a.mp4" gives the key "video/7/3/a.mp4". A path
    // with another bucket gives an empty key, which checkPut refuses.
    const QString objectKey = head.path.startsWith(bucketPrefix) ? head.path.mid(bucketPrefix.size()) : QString();
    QString why;
    if (!checkPut(head, objectKey, &why)) {
        qWarning().noquote() << "storage put refused:" << why;
        return FileBodySink::refusing(storageAnswer(403, QStringLiteral("AccessDenied"), why),
                                      StorageStore::MaxObjectBytes);
    }
    // The callback gives the final answer from the received body. It copies the key, since the
    // request head need not exist by then, and it uses this, so the routes must outlive the sink.
    auto sink = std::make_unique<FileBodySink>(
        m_store.objectPath(objectKey), StorageStore::MaxObjectBytes, [this, objectKey](FileBodySink &body) {
            if (!body.commit())
                return storageAnswer(500, QStringLiteral("InternalError"), QStringLiteral("the object cannot be stored"));
            // Recorded only after the commit succeeded, so objects() does not list a put that
            // failed to reach its file.
            m_store.stored(objectKey, body.size());
            return storageAnswer(200, QString(), QString());
        });
    // Only object puts are slowed by the test control; covers and refusals keep the sink's own
    // rate.
    sink->setReadRate(readRate());
    return sink;
}

std::unique_ptr<FileBodySink> StorageRoutes::coverPut(const HttpRequest &head)
{
    const QString videoId = head.queryValue(QStringLiteral("videoId"));
    // This put does not pass through addSignedIn, so it checks the access token itself, and does
    // so before revealing whether the video exists.
    if (!signedIn(head))
        return FileBodySink::refusing(noAccess(), MaxCoverBytes);
    if (!m_store.hasVideo(videoId))
        return FileBodySink::refusing(HttpResponse::failure(404, CodeNotFound, QStringLiteral("no such video")),
                                      MaxCoverBytes);
    return std::make_unique<FileBodySink>(m_store.coverPath(videoId), MaxCoverBytes, [](FileBodySink &body) {
        // A JPEG file starts with the bytes FF D8 FF. The test comes before commit, so a body of
        // another kind is answered with 400 without being committed as the video's cover.
        if (!body.head().startsWith("\xff\xd8\xff"))
            return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("the cover is not a JPEG picture"));
        if (!body.commit())
            return HttpResponse::failure(500, CodeStoreFailed, QStringLiteral("the cover cannot be stored"));
        return HttpResponse::ok(QJsonObject());
    });
}

// Authorization: q-sign-algorithm=sha256&q-ak=<secret id>&q-sign-time=<start>;<end>&q-signature=<hex>,
// the signature an HMAC-SHA256 with the temporary secret key of
// "PUT\n<path>\n<sign time>\n<content length>\n<content type>\n<acl>\n<session token>\n".
bool StorageRoutes::checkPut(const HttpRequest &head, const QString &objectKey, QString *why) const
{
    const QUrlQuery authorization(QString::fromLatin1(head.header("authorization")));
    StorageStore::Grant grant;
    // The secret id only finds the grant; the secret key itself is never sent and is proved by the
    // signature below. The grant also supplies the object key and session token for the next two
    // checks.
    if (!m_store.grant(authorization.queryItemValue(QStringLiteral("q-ak")), &grant)) {
        *why = QStringLiteral("unknown or expired credentials");
        return false;
    }
    // Ties the credentials to the one key they were issued for. The empty test covers paths
    // outside the bucket.
    if (objectKey.isEmpty() || objectKey != grant.objectKey) {
        *why = QStringLiteral("the key was not issued with these credentials");
        return false;
    }
    const QByteArray token = head.header("x-cos-security-token");
    // The comparison takes the same time wherever the texts differ, so its duration tells nothing
    // about the expected token. The signature is compared in the same way.
    if (!SecretText::constantTimeEquals(token, grant.sessionToken.toLatin1())) {
        *why = QStringLiteral("wrong session token");
        return false;
    }
    const QByteArray signTime = authorization.queryItemValue(QStringLiteral("q-sign-time")).toLatin1();
    // The client must build the same bytes: the path is the whole request path with "/storage/"
    // and the bucket, not just the key, and each field ends with a newline, the last one included.
    // The sign time goes in as received; how long the credentials last is decided by the grant.
    const QByteArray text = "PUT\n" + head.path.toUtf8() + '\n' + signTime + '\n' + head.header("content-length")
                            + '\n' + head.header("content-type") + '\n' + head.header("x-cos-acl") + '\n' + token
                            + '\n';
    // Hex of a 32-byte digest: 64 lowercase digits.
    const QByteArray expected =
        QMessageAuthenticationCode::hash(text, grant.secretKey.toLatin1(), QCryptographicHash::Sha256).toHex();
    if (!SecretText::constantTimeEquals(authorization.queryItemValue(QStringLiteral("q-signature")).toLatin1(),
                                        expected)) {
        *why = QStringLiteral("the signature does not match");
        return false;
    }
    return true;
}

int StorageRoutes::readRate() const
{
    // Without a test control the rate is 0.
    return m_control ? m_control->storageReadRate() : 0;
}

QJsonArray StorageRoutes::objects() const
{
    return m_store.objects();
}
