#pragma once

#include "HttpResponse.h"

#include <QHash>
#include <QStringList>

// Maps method and path to a handler. Unknown paths answer 404, known paths
// asked with another method 405.
class RouteTable
{
public:
    void add(const QByteArray &method, const QString &path, const HttpHandler &handler);
    // Paths of one more segment below prefix ("/a/b/" serves "/a/b/<id>").
    void addPrefix(const QByteArray &method, const QString &prefix, const HttpHandler &handler);
    // Paths of any depth below prefix.
    void addTree(const QByteArray &method, const QString &prefix, const HttpHandler &handler);
    HttpResponse dispatch(const HttpRequest &request) const;

private:
    QString routeOf(const QString &path) const;

    QHash<QString, QHash<QByteArray, HttpHandler>> m_routes;
    QStringList m_prefixes;
    QStringList m_trees;
};
