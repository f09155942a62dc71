#pragma once

#include "HttpResponse.h"
#include "NewcomerStore.h"

#include <functional>

class RouteTable;

// The newcomer task routes of a signed-in user: the task list, a task
// reported done, a reward claimed, the list marked seen and the profile
// questionnaire's answers; and the studio's banners, listed by the operator in
// "<data>/banners.json" with posters below "<data>/content/". Without a valid access token: 401, code 1006, so
// the studio renews its token and asks again.
class NewcomerRoutes
{
public:
    using UserForToken = std::function<quint64(const QByteArray &accessToken)>;

    // ownAddress: this service's address, before the paths of its pages.
    NewcomerRoutes(const QString &dataDir, UserForToken userForToken, std::function<QString()> ownAddress);

    void addTo(RouteTable &routes);
    // The done flags the user information carries.
    QJsonObject taskFlags(quint64 userId) const { return m_store.taskFlags(userId); }

private:
    using Handler = HttpResponse (NewcomerRoutes::*)(const QJsonObject &body, quint64 userId);
    HttpHandler signedIn(Handler handler);
    HttpResponse taskList(const QJsonObject &body, quint64 userId);
    HttpResponse taskDone(const QJsonObject &body, quint64 userId);
    HttpResponse claim(const QJsonObject &body, quint64 userId);
    HttpResponse seen(const QJsonObject &body, quint64 userId);
    HttpResponse profile(const QJsonObject &body, quint64 userId);
    HttpResponse bannerList(const HttpRequest &request) const;

    const QString m_dataDir;
    NewcomerStore m_store;
    UserForToken m_userForToken;
    std::function<QString()> m_ownAddress;
};
