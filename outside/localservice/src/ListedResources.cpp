/*
 * Turns the part of a request path behind the prefix into a file name, reads that file from the
 * resource folder, and builds addresses of the same shape.
 */
#include "ListedResources.h"

#include "HttpRequest.h"
#include "ServiceCode.h"

#include <QFile>

#include <cstring>

ListedResources::ListedResources(const char *prefix, const QString &folder)
    : m_prefix(prefix)
    , m_folder(folder)
{
}

QString ListedResources::address(const HttpRequest &request, const char *file) const
{
    return QStringLiteral("http://%1%2%3")
        .arg(QString::fromLatin1(request.header("host")), QLatin1String(m_prefix), QLatin1String(file));
}

HttpResponse ListedResources::serve(const HttpRequest &request, const std::function<bool(const QString &)> &listed,
                                    const QString &missing) const
{
    // The path must start with the prefix: "/img/" and "/img/a.png" give "a.png".
    const QString name = request.path.mid(int(std::strlen(m_prefix)));
    QFile resource(m_folder + name);
    // The list is asked first, so an unlisted name is never opened.
    if (!listed(name) || !resource.open(QIODevice::ReadOnly))
        return HttpResponse::failure(404, CodeNotFound, missing);
    const bool picture = name.endsWith(QLatin1String(".png"));
    return HttpResponse::file(resource.readAll(), picture ? "image/png" : "application/octet-stream");
}
