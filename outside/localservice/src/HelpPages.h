#pragma once

#include <QJsonArray>

class RouteTable;
struct HttpRequest;

// The studio's short offline guide, served as the help and support sites of
// the local service: the user guide and the FAQ at the paths the studio's
// help centre appends to each site (both regions' forms), a contact page, and
// the pages the studio links to: going live on each platform, the virtual
// camera in a meeting, and what a version brings. The pages are built into
// the program.
class HelpPages
{
public:
    static void addTo(RouteTable &routes);
    // platforms whose tutorial is a path of this service with its address
    // as the client reached it.
    static QJsonArray withTutorials(const QJsonArray &platforms, const HttpRequest &request);
};
