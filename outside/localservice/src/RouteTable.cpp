#include "RouteTable.h"

#include "ServiceCode.h"

void RouteTable::add(const QByteArray &method, const QString &path, const HttpHandler &handler)
{
    m_routes[path].insert(method, handler);
}

HttpResponse RouteTable::dispatch(const HttpRequest &request) const
{
    const auto route = m_routes.constFind(request.path);
    if (route == m_routes.constEnd())
        return HttpResponse::failure(404, CodeNotFound, QStringLiteral("no such route"));
    const auto handler = route->constFind(request.method);
    if (handler == route->constEnd())
        return HttpResponse::failure(405, CodeMethodNotAllowed, QStringLiteral("method not allowed"));
    return (*handler)(request);
}
