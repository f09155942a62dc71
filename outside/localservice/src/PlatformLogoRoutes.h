#pragma once

#include <QJsonArray>

class RouteTable;
struct HttpRequest;

// The drawn logos of the live platforms that have a mark of their own, built
// into the program and served on an open route. A catalogue entry without
// logos of its own gets the addresses of its drawn ones.
class PlatformLogoRoutes
{
public:
    static void addTo(RouteTable &routes);
    // platforms with the addresses of this service as the client reached it.
    static QJsonArray withDrawnLogos(const QJsonArray &platforms, const HttpRequest &request);
};
