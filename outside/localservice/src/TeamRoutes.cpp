/*
 * Answers the team requests from the team store. Each route is wrapped by signedIn, which turns
 * the access token into a user id and passes it on, so the handlers decide only what that user may
 * see. The store reports an Outcome, and the handlers turn it into a service code. Bytes uploaded
 * into a space come from the m_storedBytes callback, which keeps these routes independent of the
 * object storage.
 */
#include "TeamRoutes.h"

#include "RouteTable.h"
#include "ServiceCode.h"

#include <QJsonObject>
#include <QUrlQuery>

namespace {

const int kDefaultTeamPageSize = 100;

// Also the answer for a team that does not exist: the store reports both cases as NotMember, so
// the client cannot tell them apart.
HttpResponse notMember()
{
    return HttpResponse::failure(200, CodeNotTeamMember, QStringLiteral("the user is not a member of the team"));
}

} // namespace

TeamRoutes::TeamRoutes(const QString &dataDir, UserForToken userForToken, StoredBytes storedBytes)
    : m_store(dataDir), m_userForToken(std::move(userForToken)), m_storedBytes(std::move(storedBytes))
{
}

// The wrapped handlers keep this, so the object must outlive the table and stay at its address.
void TeamRoutes::addTo(RouteTable &routes)
{
    routes.add("POST", QStringLiteral("/api/v1/team/list"), signedIn(&TeamRoutes::teamList));
    routes.add("GET", QStringLiteral("/api/v1/team/space/folders"), signedIn(&TeamRoutes::spaceFolders));
    routes.add("GET", QStringLiteral("/api/v1/video/upload/limit"), signedIn(&TeamRoutes::uploadLimit));
    routes.add("GET", QStringLiteral("/api/v1/team/detail"), signedIn(&TeamRoutes::teamDetail));
    routes.add("GET", QStringLiteral("/api/v1/team/config"), signedIn(&TeamRoutes::teamConfig));
}

HttpHandler TeamRoutes::signedIn(Handler handler) const
{
    return [this, handler](const HttpRequest &request) {
        const quint64 userId = m_userForToken(request.header("x-ocuvi-access-token"));
        // Handlers can rely on a user id other than 0. This matters to the member check of the
        // store, where an unreadable member entry reads as 0.
        if (userId == 0)
            return HttpResponse::failure(200, CodeStorageNoAccess, QStringLiteral("missing, unknown or expired access token"));
        return (this->*handler)(request, userId);
    };
}

// Page 1 only, as the studio asks; a missing or bad page size counts as 100.
HttpResponse TeamRoutes::teamList(const HttpRequest &request, quint64 userId) const
{
    bool sized = false;
    int pageSize = request.queryValue(QStringLiteral("pagesize")).toInt(&sized);
    // "abc" or a missing value fails to parse, while "-5" parses but is not positive; both need
    // the default.
    if (!sized || pageSize <= 0)
        pageSize = kDefaultTeamPageSize;
    // Counts all of the user's teams, not just the ones listed: five teams with pagesize=2 give a
    // list of two and a total of 5.
    int total = 0;
    const QJsonArray list = m_store.teamsOf(userId, pageSize, &total);
    return HttpResponse::ok(QJsonObject{{QStringLiteral("list"), list},
                                        {QStringLiteral("pagination"), QJsonObject{{QStringLiteral("total"), total}}}});
}

HttpResponse TeamRoutes::spaceFolders(const HttpRequest &request, quint64 userId) const
{
    const QString team = request.queryValue(QStringLiteral("teamId"));
    // A missing parameter is a malformed request and gets a real HTTP 400, while a refusal by
    // membership keeps status 200.
    if (team.isEmpty())
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected ?teamId="));
    QJsonArray spaces;
    // NotMember is the only outcome besides Done that this call returns, so one test is enough.
    // The same holds for detail below.
    if (m_store.spaces(team, userId, &spaces) != TeamStore::Outcome::Done)
        return notMember();
    return HttpResponse::ok(QJsonObject{{QStringLiteral("spaces"), spaces}});
}

HttpResponse TeamRoutes::uploadLimit(const HttpRequest &request, quint64 userId) const
{
    const QString team = request.queryValue(QStringLiteral("teamId"));
    const QString space = request.queryValue(QStringLiteral("spaceId"));
    if (team.isEmpty() || space.isEmpty())
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected ?teamId=&spaceId="));
    quint64 used = 0;
    qint64 remaining = 0;
    // The stored bytes are an argument, so they are fetched before the store checks membership.
    // They are added to the usage in the team file, which does not know of uploads.
    switch (m_store.usage(team, space, userId, m_storedBytes(team, space), &used, &remaining)) {
    case TeamStore::Outcome::NotMember:
        return notMember();
    case TeamStore::Outcome::NoSpace:
        return HttpResponse::failure(200, CodeNoSuchSpace, QStringLiteral("no such space in the team"));
    case TeamStore::Outcome::Done:
        // Leaves the switch for the success answer; the other outcomes have already returned, so
        // used and remaining are set from here on.
        break;
    }
    return HttpResponse::ok(QJsonObject{{QStringLiteral("usedBytes"), double(used)},
                                        {QStringLiteral("remainBytes"), double(remaining)}});
}

HttpResponse TeamRoutes::teamDetail(const HttpRequest &request, quint64 userId) const
{
    const QString team = request.queryValue(QStringLiteral("teamId"));
    if (team.isEmpty())
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected ?teamId="));
    QString inviteToken;
    // Milliseconds since the epoch, sent as a JSON number; a double holds such values exactly.
    qint64 endStamp = 0;
    if (m_store.detail(team, userId, &inviteToken, &endStamp) != TeamStore::Outcome::Done)
        return notMember();
    return HttpResponse::ok(QJsonObject{{QStringLiteral("teamId"), team},
                                        {QStringLiteral("inviteToken"), inviteToken},
                                        {QStringLiteral("endStamp"), double(endStamp)}});
}

// The user id is not used: the configuration is the same for everyone, but the route still needs a
// valid token.
HttpResponse TeamRoutes::teamConfig(const HttpRequest &, quint64) const
{
    return HttpResponse::ok(m_store.config());
}
