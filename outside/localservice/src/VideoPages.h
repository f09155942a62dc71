#pragma once

#include "HttpResponse.h"
#include "TeamStore.h"

class ClientTokens;
class RouteTable;
class StorageStore;

// The site's two pages the studio opens in the browser: the team's uploaded
// videos ("/account/video?teamid=&ctoken=") and one of them
// ("/video/detail/<videoId>?teamid=&spaceid=&ctoken="). The browser brings
// no access token, so the one-time client token names the user: it is spent
// by the request, and the page shows only for a member of the team named.
class VideoPages
{
public:
    VideoPages(const QString &dataDir, ClientTokens *tokens, const StorageStore *videos);

    void addTo(RouteTable &routes);

private:
    HttpResponse accountVideos(const HttpRequest &request);
    HttpResponse videoDetail(const HttpRequest &request);
    // The refusal of a request whose token or team does not let it in.
    bool refused(const HttpRequest &request, HttpResponse *refusal);

    TeamStore m_teams;
    ClientTokens *m_tokens;
    const StorageStore *m_videos;
};
