#pragma once

#include "HttpResponse.h"

#include <QHash>

// Maps method and path to a handler. Unknown paths answer 404, known paths
// asked with another method 405.
class RouteTable
{
public:
    void add(const QByteArray &method, const QString &path, const HttpHandler &handler);
    HttpResponse dispatch(const HttpRequest &request) const;

private:
    QHash<QString, QHash<QByteArray, HttpHandler>> m_routes;
};
