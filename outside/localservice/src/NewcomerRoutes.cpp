#include "NewcomerRoutes.h"

#include "RouteTable.h"
#include "ServiceCode.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The questionnaire's choices; English answers to the first question come 999 higher.
constexpr int kKnowChoices = 8;
constexpr int kUseChoices = 14;
constexpr int kEnglishKnowOffset = 999;

HttpResponse answer(NewcomerStore::Outcome outcome)
{
    switch (outcome) {
    case NewcomerStore::Outcome::Done:
        return HttpResponse::ok(QJsonObject{{QStringLiteral("isSuccess"), true}});
    case NewcomerStore::Outcome::Refused:
        return HttpResponse::ok(QJsonObject{{QStringLiteral("isSuccess"), false}});
    case NewcomerStore::Outcome::UnknownTask:
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("no such newcomer task"));
    case NewcomerStore::Outcome::StoreFailed:
        break;
    }
    return HttpResponse::failure(500, CodeStoreFailed, QStringLiteral("the newcomer tasks could not be stored"));
}

bool isPlatformPc(const QJsonObject &body)
{
    return body.value(QStringLiteral("platform")).toInt() == 1;
}

// A whole JSON number within [low, high], else 0.
int choice(const QJsonValue &value, int low, int high)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (number != double(int(number)) || number < low || number > high)
        return 0;
    return int(number);
}

} // namespace

NewcomerRoutes::NewcomerRoutes(const QString &dataDir, UserForToken userForToken, std::function<QString()> ownAddress)
    : m_dataDir(dataDir), m_store(dataDir), m_userForToken(std::move(userForToken)), m_ownAddress(std::move(ownAddress))
{
}

void NewcomerRoutes::addTo(RouteTable &routes)
{
    routes.add("POST", QStringLiteral("/api/v1/newcomer/list"), signedIn(&NewcomerRoutes::taskList));
    routes.add("POST", QStringLiteral("/api/v1/newcomer/done"), signedIn(&NewcomerRoutes::taskDone));
    routes.add("POST", QStringLiteral("/api/v1/newcomer/done/claim"), signedIn(&NewcomerRoutes::claim));
    routes.add("GET", QStringLiteral("/api/v1/newcomer/record"), signedIn(&NewcomerRoutes::seen));
    routes.add("POST", QStringLiteral("/api/v1/newcomer/done/user-info"), signedIn(&NewcomerRoutes::profile));
    routes.add("POST", QStringLiteral("/api/v1/banner/list"), [this](const HttpRequest &request) {
        if (m_userForToken(request.header("x-ocuvi-access-token")) == 0)
            return HttpResponse::failure(401, CodeNoAccess, QStringLiteral("missing, unknown or expired access token"));
        return bannerList(request);
    });
}

// Each listed banner with its four texts; a poster named by a relative path
// is served from this service's "/content/". No file: no banners.
HttpResponse NewcomerRoutes::bannerList(const HttpRequest &request) const
{
    QFile file(m_dataDir + QStringLiteral("/banners.json"));
    const QJsonArray listed = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).array() : QJsonArray();
    const QString contentBase = QStringLiteral("http://%1/content/").arg(QString::fromLatin1(request.header("host")));
    QJsonArray banners;
    for (const QJsonValue &value : listed) {
        const QJsonObject entry = value.toObject();
        if (entry.isEmpty())
            continue;
        QString poster = entry.value(QStringLiteral("poster")).toString();
        if (!poster.isEmpty() && !poster.contains(QStringLiteral("://")))
            poster = contentBase + poster;
        banners.append(QJsonObject{{QStringLiteral("bannerId"), entry.value(QStringLiteral("bannerId")).toString()},
                                   {QStringLiteral("link"), entry.value(QStringLiteral("link")).toString()},
                                   {QStringLiteral("params"), entry.value(QStringLiteral("params")).toString()},
                                   {QStringLiteral("poster"), poster}});
    }
    return HttpResponse::ok(QJsonObject{{QStringLiteral("banners"), banners}});
}

HttpHandler NewcomerRoutes::signedIn(Handler handler)
{
    return [this, handler](const HttpRequest &request) {
        const quint64 userId = m_userForToken(request.header("x-ocuvi-access-token"));
        if (userId == 0)
            return HttpResponse::failure(401, CodeNoAccess, QStringLiteral("missing, unknown or expired access token"));
        QJsonObject body;
        if (request.method == "POST") {
            const QJsonDocument document = QJsonDocument::fromJson(request.body);
            if (!document.isObject())
                return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected a JSON object"));
            body = document.object();
        }
        return (this->*handler)(body, userId);
    };
}

HttpResponse NewcomerRoutes::taskList(const QJsonObject &body, quint64 userId)
{
    const bool chinese = body.value(QStringLiteral("language")).toString() == QLatin1String("zh");
    // A task's page on this service is named by its path.
    QJsonArray list;
    for (const QJsonValue &value : m_store.tasks(userId, chinese)) {
        QJsonObject task = value.toObject();
        const QString content = task.value(QStringLiteral("doneContent")).toString();
        if (content.startsWith(QLatin1Char('/')))
            task.insert(QStringLiteral("doneContent"), m_ownAddress() + content);
        list.append(task);
    }
    return HttpResponse::ok(QJsonObject{{QStringLiteral("list"), list}});
}

HttpResponse NewcomerRoutes::taskDone(const QJsonObject &body, quint64 userId)
{
    if (!isPlatformPc(body) || body.value(QStringLiteral("platform_source")).toString() != QLatin1String("PC"))
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected \"platform\": 1 and \"platform_source\": \"PC\""));
    return answer(m_store.markDone(userId, body.value(QStringLiteral("key")).toString()));
}

HttpResponse NewcomerRoutes::claim(const QJsonObject &body, quint64 userId)
{
    const QString taskId = body.value(QStringLiteral("taskId")).toString();
    if (!isPlatformPc(body) || taskId.isEmpty())
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected \"platform\": 1 and \"taskId\""));
    return answer(m_store.claim(userId, taskId));
}

HttpResponse NewcomerRoutes::seen(const QJsonObject &, quint64 userId)
{
    return answer(m_store.markSeen(userId));
}

HttpResponse NewcomerRoutes::profile(const QJsonObject &body, quint64 userId)
{
    const bool english = body.value(QStringLiteral("language")).toString() == QLatin1String("en");
    const int offset = english ? kEnglishKnowOffset : 0;
    const int know = choice(body.value(QStringLiteral("knowMethod")), 1 + offset, kKnowChoices + offset);
    const int use = choice(body.value(QStringLiteral("useMethod")), 1, kUseChoices);
    if (!isPlatformPc(body) || know == 0 || use == 0)
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected answers among the choices"));
    return answer(m_store.storeProfile(userId, know - offset, use));
}
