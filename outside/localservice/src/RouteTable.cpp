/*
 * Stores handlers by path and method and picks the one that answers a request. The add methods
 * share one table keyed by path or prefix, and two lists mark which keys are trees or prefixes.
 * dispatch turns the request path into a key through routeOf, then looks up the method under it.
 */
#include "RouteTable.h"

#include "ServiceCode.h"

void RouteTable::add(const QByteArray &method, const QString &path, const HttpHandler &handler)
{
    m_routes[path].insert(method, handler);
}

void RouteTable::addPrefix(const QByteArray &method, const QString &prefix, const HttpHandler &handler)
{
    if (!m_prefixes.contains(prefix))
        m_prefixes.append(prefix);
    m_routes[prefix].insert(method, handler);
}

void RouteTable::addTree(const QByteArray &method, const QString &prefix, const HttpHandler &handler)
{
    if (!m_trees.contains(prefix))
        m_trees.append(prefix);
    m_routes[prefix].insert(method, handler);
}

QString RouteTable::routeOf(const QString &path) const
{
    // A prefix asked for literally is no exact route: "/a/b/" falls through to the loops, which
    // both require something after the prefix.
    if (m_routes.contains(path) && !m_prefixes.contains(path) && !m_trees.contains(path))
        return path;
    for (const QString &tree : m_trees) {
        if (path.startsWith(tree) && path.size() > tree.size())
            return tree;
    }
    for (const QString &prefix : m_prefixes) {
        const QString rest = path.mid(prefix.size());
        if (path.startsWith(prefix) && !rest.isEmpty() && !rest.contains('/'))
            return prefix;
    }
    return QString();
}

HttpResponse RouteTable::dispatch(const HttpRequest &request) const
{
    const auto route = m_routes.constFind(routeOf(request.path));
    if (route == m_routes.constEnd())
        return HttpResponse::failure(404, CodeNotFound, QStringLiteral("no such route"));
    const auto handler = route->constFind(request.method);
    if (handler == route->constEnd())
        return HttpResponse::failure(405, CodeMethodNotAllowed, QStringLiteral("method not allowed"));
    return (*handler)(request);
}
