#pragma once

#include "HttpResponse.h"
#include "TeamStore.h"

#include <functional>

class RouteTable;

// The team routes of a signed-in user: the teams the user is in, the spaces
// and folders of a team and the storage left in one of its spaces. Both refuse a request without a
// valid access token with code 1008, and a team the user is not in with 7090,
// both with HTTP status 200: the studio tells these codes apart from network
// failures.
class TeamRoutes
{
public:
    // The user an access token belongs to, or 0.
    using UserForToken = std::function<quint64(const QByteArray &accessToken)>;
    // The bytes of the objects stored in a space of a team.
    using StoredBytes = std::function<qint64(const QString &teamId, const QString &spaceId)>;

    TeamRoutes(const QString &dataDir, UserForToken userForToken, StoredBytes storedBytes);

    void addTo(RouteTable &routes);

private:
    using Handler = HttpResponse (TeamRoutes::*)(const HttpRequest &, quint64 userId) const;
    HttpHandler signedIn(Handler handler) const;
    HttpResponse teamList(const HttpRequest &request, quint64 userId) const;
    HttpResponse spaceFolders(const HttpRequest &request, quint64 userId) const;
    HttpResponse uploadLimit(const HttpRequest &request, quint64 userId) const;
    HttpResponse teamDetail(const HttpRequest &request, quint64 userId) const;
    HttpResponse teamConfig(const HttpRequest &request, quint64 userId) const;

    TeamStore m_store;
    UserForToken m_userForToken;
    StoredBytes m_storedBytes;
};
