#include "TestControl.h"

#include "ServiceCode.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

// An optional whole number in [low, high]; false when present but not one.
bool readInt(const QJsonObject &object, const char *key, int low, int high, int *value)
{
    const QJsonValue field = object.value(QLatin1String(key));
    if (field.isUndefined())
        return true;
    const double number = field.toDouble(low - 1.0);
    if (!field.isDouble() || number != double(qint64(number)) || number < low || number > high)
        return false;
    *value = int(number);
    return true;
}

// One line of visible text and blanks: a value cannot end the header and
// start another.
bool isHeaderValue(const QByteArray &value)
{
    for (const char c : value) {
        if ((c < 0x20 && c != '\t') || c == 0x7f)
            return false;
    }
    return true;
}

bool isHeaderName(const QByteArray &name)
{
    if (name.isEmpty())
        return false;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
                           || c == '_';
        if (!plain)
            return false;
    }
    return true;
}

// Extra answer headers: {"Location": "...", ...}; the service's own headers
// (type, length, connection) stay its own. A Content-Length of the script's
// own is taken only when the service gives none (noContentLength), so an
// answer can announce another length than it sends.
bool readHeaders(const QJsonValue &value, bool ownLength, QList<QPair<QByteArray, QByteArray>> *headers)
{
    if (value.isUndefined())
        return true;
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QByteArray name = it.key().toLatin1();
        const QByteArray text = it.value().toString().toUtf8();
        const QByteArray lower = name.toLower();
        if (!it.value().isString() || !isHeaderName(name) || !isHeaderValue(text)
            || (lower == "content-length" && !ownLength) || lower == "content-type" || lower == "connection"
            || lower == "transfer-encoding")
            return false;
        headers->append({name, text});
    }
    return true;
}

HttpResponse badScript(const QString &why)
{
    return HttpResponse::failure(400, CodeBadRequest, why);
}

} // namespace

void TestControl::record(const HttpRequest &request)
{
    QJsonObject headers;
    for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it)
        headers.insert(QString::fromLatin1(it.key()), QString::fromUtf8(it.value()));
    m_requests.append(QJsonObject{{QStringLiteral("method"), QString::fromLatin1(request.method)},
                                  {QStringLiteral("path"), request.path},
                                  {QStringLiteral("query"), request.query},
                                  {QStringLiteral("headers"), headers},
                                  {QStringLiteral("body"), QString::fromUtf8(request.body)}});
    while (m_requests.size() > MaxRecorded)
        m_requests.removeFirst();
}

bool TestControl::takeScripted(const QString &path, const QByteArray &method, HttpResponse *response)
{
    const auto found = m_scripts.find(path);
    if (found == m_scripts.end())
        return false;
    int index = 0;
    while (index < found->size() && !found->at(index).method.isEmpty() && found->at(index).method != method)
        ++index;
    if (index == found->size())
        return false;
    Script &front = (*found)[index];
    *response = front.response;
    if (front.remaining > 0 && --front.remaining == 0) {
        found->removeAt(index);
        if (found->isEmpty())
            m_scripts.erase(found);
    }
    response->logNote = QStringLiteral("(scripted)");
    return true;
}

HttpResponse TestControl::addScript(const HttpRequest &request)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return badScript(QStringLiteral("the body is not a JSON object"));
    const QJsonObject object = document.object();
    const QString path = object.value(QStringLiteral("path")).toString();
    if (!path.startsWith('/'))
        return badScript(QStringLiteral("\"path\" must be a path starting with /"));
    Script script;
    if (!readInt(object, "status", 100, 599, &script.response.status)
        || !readInt(object, "delayMs", 0, MaxDelayMs, &script.response.delayMs)
        || !readInt(object, "times", 0, 1000000, &script.remaining))
        return badScript(QStringLiteral("\"status\", \"delayMs\" or \"times\" is out of range"));
    const QJsonValue body = object.value(QStringLiteral("body"));
    const QJsonValue drop = object.value(QStringLiteral("drop"));
    const QJsonValue contentType = object.value(QStringLiteral("contentType"));
    if (!(body.isUndefined() || body.isString()) || !(drop.isUndefined() || drop.isBool())
        || !(contentType.isUndefined() || contentType.isString()))
        return badScript(QStringLiteral("\"body\" and \"contentType\" must be text and \"drop\" true or false"));
    const QByteArray type = contentType.toString().toLatin1();
    if (!isHeaderValue(type))
        return badScript(QStringLiteral("\"contentType\" must be one line"));
    if (!type.isEmpty())
        script.response.contentType = type;
    const QJsonValue bodyBase64 = object.value(QStringLiteral("bodyBase64"));
    const QJsonValue noLength = object.value(QStringLiteral("noContentLength"));
    if (!readHeaders(object.value(QStringLiteral("headers")), noLength.toBool(), &script.response.extraHeaders))
        return badScript(QStringLiteral("\"headers\" must be an object of one-line texts under header names"));
    const QJsonValue method = object.value(QStringLiteral("method"));
    if (!(method.isUndefined() || method.isString()))
        return badScript(QStringLiteral("\"method\" must be text"));
    script.method = method.toString().toLatin1();
    if (!(bodyBase64.isUndefined() || bodyBase64.isString()) || !(noLength.isUndefined() || noLength.isBool())
        || (!body.isUndefined() && !bodyBase64.isUndefined()))
        return badScript(QStringLiteral("give \"body\" or \"bodyBase64\" as text, and \"noContentLength\" true or false"));
    if (bodyBase64.isString()) {
        const auto decoded = QByteArray::fromBase64Encoding(bodyBase64.toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return badScript(QStringLiteral("\"bodyBase64\" is not base64"));
        script.response.body = *decoded;
    } else {
        script.response.body = body.toString().toUtf8();
    }
    script.response.omitContentLength = noLength.toBool();
    script.response.drop = drop.toBool();
    const QJsonValue append = object.value(QStringLiteral("append"));
    if (!(append.isUndefined() || append.isBool()))
        return badScript(QStringLiteral("\"append\" must be true or false"));
    if (append.toBool())
        m_scripts[path].append(script);
    else
        m_scripts.insert(path, {script});
    return HttpResponse::ok();
}

HttpResponse TestControl::setStorageReadRate(const HttpRequest &request)
{
    const QJsonObject object = QJsonDocument::fromJson(request.body).object();
    int rate = -1;
    if (!readInt(object, "bytesPerSecond", 0, 1 << 30, &rate) || rate < 0)
        return badScript(QStringLiteral("expected {\"bytesPerSecond\": N}"));
    m_storageReadRate = rate;
    return HttpResponse::ok();
}

int TestControl::storageReadRate() const
{
    return m_storageReadRate;
}

HttpResponse TestControl::setDiskPlan(const HttpRequest &request)
{
    const QJsonObject object = QJsonDocument::fromJson(request.body).object();
    DiskPlan plan;
    const QJsonValue path = object.value(QStringLiteral("path"));
    const QJsonValue file = object.value(QStringLiteral("file"));
    if (!readInt(object, "pendingPolls", 0, 1000000, &plan.pendingPolls) || !readInt(object, "state", 2, 3, &plan.state)
        || !(path.isUndefined() || path.isString()) || !(file.isUndefined() || file.isString()))
        return badScript(QStringLiteral("expected {\"pendingPolls\": N, \"state\": 2 or 3, \"path\", \"file\"}"));
    plan.path = path.toString();
    plan.file = file.toString();
    m_diskPlan = plan;
    return HttpResponse::ok();
}

std::optional<TestControl::DiskPlan> TestControl::diskPlan() const
{
    return m_diskPlan;
}

HttpResponse TestControl::reset(const HttpRequest &)
{
    m_scripts.clear();
    m_storageReadRate = 0;
    m_diskPlan.reset();
    m_requests = QJsonArray();
    return HttpResponse::ok();
}

HttpResponse TestControl::requests(const HttpRequest &) const
{
    return HttpResponse::ok(m_requests);
}
