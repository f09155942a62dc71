#include "AvatarRoutes.h"

#include "ListedResources.h"
#include "RouteTable.h"
#include "ServiceCode.h"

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

const ListedResources kFiles("/avatar3d/", QStringLiteral(":/avatar3d/"));

HttpResponse list(const HttpRequest &request)
{
    QJsonArray entries;
    for (const Avatar &avatar : kAvatars)
        entries.append(QJsonObject{{QStringLiteral("virtualId"), QLatin1String(avatar.virtualId)},
                                   {QStringLiteral("poster"), kFiles.address(request, avatar.poster)}});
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
                                {QStringLiteral("model"), kFiles.address(request, avatar.model)}};
        return HttpResponse::ok(QJsonObject{{QStringLiteral("info"), entry}});
    }
    return HttpResponse::failure(404, CodeNotFound, QStringLiteral("no such avatar"));
}

HttpResponse file(const HttpRequest &request)
{
    const auto listed = [](const QString &name) {
        for (const Avatar &avatar : kAvatars)
            if (name == QLatin1String(avatar.poster) || name == QLatin1String(avatar.model))
                return true;
        return false;
    };
    return kFiles.serve(request, listed, QStringLiteral("no such avatar file"));
}

} // namespace

void AvatarRoutes::addTo(RouteTable &routes)
{
    routes.add("GET", QStringLiteral("/api/v1/avatar/list"), list);
    routes.add("GET", QStringLiteral("/api/v1/avatar/info"), info);
    routes.addPrefix("GET", QLatin1String(kFiles.prefix()), file);
}
