#pragma once

#include "HttpResponse.h"
#include "LiveAuthTickets.h"
#include "TeamStore.h"

#include <functional>

class AccountStore;
class LiveChannelStore;
class RouteTable;

// The authorisation of a platform account that the studio sends the presenter
// to in the system browser. "/third/v1/live/auth" (a signed-in member of the
// team) answers the address of the service's own authorisation page, bound by
// a one-time ticket to that user, team, platform and the studio's operation
// id. The page's "Authorise" adds the team's channel of the platform (or
// renews its authorisation); either answer sends the browser back to the
// studio's scheme address with the operation id and the outcome.
class LiveAuthPages
{
public:
    using BaseUrl = std::function<QString()>;

    LiveAuthPages(const QString &dataDir, AccountStore *accounts, LiveChannelStore *channels, BaseUrl baseUrl);

    void addTo(RouteTable &routes);

private:
    HttpResponse authAddress(const HttpRequest &request);
    HttpResponse authPage(const HttpRequest &request);
    HttpResponse decision(const HttpRequest &request);
    QString platformName(const QString &key) const;

    TeamStore m_teams;
    AccountStore *m_accounts;
    LiveChannelStore *m_channels;
    BaseUrl m_baseUrl;
    LiveAuthTickets m_tickets;
};
