#pragma once

#include "HttpResponse.h"

#include <QString>

#include <functional>

struct HttpRequest;

// Files of the program's resources handed out by name under an address
// prefix of this service: only the names a route lists, nothing else of the
// resources.
class ListedResources
{
public:
    ListedResources(const char *prefix, const QString &folder);

    const char *prefix() const { return m_prefix; }
    // The file's address on this service as the client reached it.
    QString address(const HttpRequest &request, const char *file) const;
    // The file the request names when listed says so, a PNG by its name or
    // else plain bytes; 404 with missing otherwise.
    HttpResponse serve(const HttpRequest &request, const std::function<bool(const QString &)> &listed,
                       const QString &missing) const;

private:
    const char *m_prefix;
    QString m_folder;
};
