#include "AvatarRoutes.h"

#include "RouteTable.h"
#include "ServiceCode.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace {

struct Avatar
{
    const char *virtualId;
    const char *poster;
    const char *model;
};

const Avatar kAvatars[] = {
    {"v3d-mika", "mika_poster.png", "mika.figure.json"},
    {"v3d-robo", "robo_poster.png", "robo.figure.json"},
    {"v3d-fox", "fox_poster.png", "fox.figure.json"},
};

const char kFilesPrefix[] = "/avatar3d/";

// Addresses of this service as the client reached it.
QString fileAddress(const HttpRequest &request, const char *file)
{
    return QStringLiteral("http://%1%2%3")
        .arg(QString::fromLatin1(request.header("host")), QLatin1String(kFilesPrefix), QLatin1String(file));
}

HttpResponse list(const HttpRequest &request)
{
    QJsonArray entries;
    for (const Avatar &avatar : kAvatars)
        entries.append(QJsonObject{{QStringLiteral("virtualId"), QLatin1String(avatar.virtualId)},
                                   {QStringLiteral("poster"), fileAddress(request, avatar.poster)}});
    const int total = int(sizeof kAvatars / sizeof kAvatars[0]);
    const QJsonObject pagination{{QStringLiteral("page"), 1}, {QStringLiteral("pagesize"), total},
                                 {QStringLiteral("total"), total}};
    return HttpResponse::ok(QJsonObject{{QStringLiteral("pagination"), pagination}, {QStringLiteral("list"), entries}});
}

HttpResponse info(const HttpRequest &request)
{
    const QString id = request.queryValue(QStringLiteral("virtualId"));
    for (const Avatar &avatar : kAvatars) {
        if (id != QLatin1String(avatar.virtualId))
            continue;
        const QJsonObject entry{{QStringLiteral("virtualId"), id},
                                {QStringLiteral("model"), fileAddress(request, avatar.model)}};
        return HttpResponse::ok(QJsonObject{{QStringLiteral("info"), entry}});
    }
    return HttpResponse::failure(404, CodeNotFound, QStringLiteral("no such avatar"));
}

// Only the files of the list: nothing else of the program's resources.
HttpResponse file(const HttpRequest &request)
{
    const QString name = request.path.mid(int(strlen(kFilesPrefix)));
    for (const Avatar &avatar : kAvatars) {
        for (const char *listed : {avatar.poster, avatar.model}) {
            if (name != QLatin1String(listed))
                continue;
            QFile resource(QStringLiteral(":/avatar3d/") + name);
            if (!resource.open(QIODevice::ReadOnly))
                break;
            const bool picture = name.endsWith(QLatin1String(".png"));
            return HttpResponse::file(resource.readAll(), picture ? "image/png" : "application/octet-stream");
        }
    }
    return HttpResponse::failure(404, CodeNotFound, QStringLiteral("no such avatar file"));
}

} // namespace

void AvatarRoutes::addTo(RouteTable &routes)
{
    routes.add("GET", QStringLiteral("/api/v1/avatar/list"), list);
    routes.add("GET", QStringLiteral("/api/v1/avatar/info"), info);
    routes.addPrefix("GET", QLatin1String(kFilesPrefix), file);
}
