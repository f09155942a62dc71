#include "TestControl.h"

#include "ServiceCode.h"

#include <QJsonDocument>
#include <QJsonObject>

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

bool TestControl::takeScripted(const QString &path, HttpResponse *response)
{
    const auto found = m_scripts.find(path);
    if (found == m_scripts.end())
        return false;
    *response = found->response;
    if (found->remaining > 0 && --found->remaining == 0)
        m_scripts.erase(found);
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
    if (type.contains('\r') || type.contains('\n'))
        return badScript(QStringLiteral("\"contentType\" must be one line"));
    if (!type.isEmpty())
        script.response.contentType = type;
    script.response.body = body.toString().toUtf8();
    script.response.drop = drop.toBool();
    m_scripts.insert(path, script);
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
