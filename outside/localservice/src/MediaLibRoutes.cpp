#include "MediaLibRoutes.h"

#include "RouteTable.h"
#include "ServiceCode.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSaveFile>

namespace {

struct Category
{
    int id;
    const char *english;
    const char *chinese;
};

const Category kCategories[] = {
    {1, "Pictures", "\xe8\x83\x8c\xe6\x99\xaf"},
    {2, "Motion", "\xe5\x8a\xa8\xe6\x80\x81"},
};

struct Item
{
    int uniqId;
    int classify;
    int fileType;   // 2: a dynamic video
    const char *english;
    const char *chinese;
    const char *poster;
    const char *file;
};

const Item kItems[] = {
    {101, 1, 1, "Dawn Hills", "\xe6\x99\xa8\xe5\xb1\xb1", "dawn_hills.png", "dawn_hills.png"},
    {102, 1, 1, "Ocean Grid", "\xe6\xb5\xb7\xe6\xa0\xbc", "ocean_grid.png", "ocean_grid.png"},
    {103, 1, 1, "Paper Desk", "\xe7\xba\xb8\xe6\xa1\x8c", "paper_desk.png", "paper_desk.png"},
    {201, 2, 2, "Drifting Dots", "\xe6\xbc\x82\xe7\x82\xb9", "drifting_dots.png", "drifting_dots.mp4"},
    {202, 2, 1, "Warm Rays", "\xe6\x9a\x96\xe5\x85\x89", "warm_rays.png", "warm_rays.png"},
};

const char kResourceRoot[] = ":/medialib/";

QString addressOf(const HttpRequest &request, const QString &relative)
{
    return QStringLiteral("http://%1/content/medialib/%2").arg(QString::fromLatin1(request.header("host")), relative);
}

bool chinese(const HttpRequest &request)
{
    return request.queryValue(QStringLiteral("language")) == QLatin1String("zh");
}

} // namespace

MediaLibRoutes::MediaLibRoutes(const QString &dataDir, UserForToken userForToken)
    : m_folder(dataDir + QStringLiteral("/content/medialib")), m_userForToken(std::move(userForToken))
{
    layOutFiles();
}

void MediaLibRoutes::addTo(RouteTable &routes)
{
    routes.add("GET", QStringLiteral("/api/v1/medialib/categories"),
               [this](const HttpRequest &request) { return categories(request); });
    routes.add("GET", QStringLiteral("/api/v1/medialib/resources"),
               [this](const HttpRequest &request) { return resources(request); });
}

void MediaLibRoutes::layOutFiles() const
{
    for (const Item &item : kItems) {
        for (const QString &relative : {QStringLiteral("poster/") + QLatin1String(item.poster),
                                        QStringLiteral("file/") + QLatin1String(item.file)}) {
            const QString target = m_folder + QLatin1Char('/') + relative;
            if (QFile::exists(target))
                continue;
            QFile resource(QLatin1String(kResourceRoot) + relative);
            QSaveFile out(target);
            if (!resource.open(QIODevice::ReadOnly) || !QDir().mkpath(QFileInfo(target).path())
                || !out.open(QIODevice::WriteOnly) || out.write(resource.readAll()) != resource.size()
                || !out.commit())
                qWarning() << "media library file not laid out:" << relative;
        }
    }
}

bool MediaLibRoutes::signedIn(const HttpRequest &request) const
{
    return m_userForToken(request.header("x-ocuvi-access-token")) != 0;
}

HttpResponse MediaLibRoutes::categories(const HttpRequest &request) const
{
    if (!signedIn(request))
        return HttpResponse::failure(401, CodeNoAccess, QStringLiteral("missing, unknown or expired access token"));
    QJsonArray list;
    for (const Category &category : kCategories) {
        const QString name = QString::fromUtf8(chinese(request) ? category.chinese : category.english);
        list.append(QJsonObject{{QStringLiteral("id"), category.id}, {QStringLiteral("name"), name}});
    }
    return HttpResponse::ok(QJsonObject{{QStringLiteral("categories"), list}});
}

// An unknown category has no items.
HttpResponse MediaLibRoutes::resources(const HttpRequest &request) const
{
    if (!signedIn(request))
        return HttpResponse::failure(401, CodeNoAccess, QStringLiteral("missing, unknown or expired access token"));
    // Files removed from the content folder meanwhile come back.
    layOutFiles();
    const int classify = request.queryValue(QStringLiteral("classify")).toInt();
    QJsonArray list;
    for (const Item &item : kItems) {
        if (item.classify != classify)
            continue;
        list.append(QJsonObject{
            {QStringLiteral("uniqId"), item.uniqId},
            {QStringLiteral("name"), QString::fromUtf8(chinese(request) ? item.chinese : item.english)},
            {QStringLiteral("poster"), addressOf(request, QStringLiteral("poster/") + QLatin1String(item.poster))},
            {QStringLiteral("file"), addressOf(request, QStringLiteral("file/") + QLatin1String(item.file))},
            {QStringLiteral("classify"), item.classify},
            {QStringLiteral("fileType"), item.fileType}});
    }
    return HttpResponse::ok(QJsonObject{{QStringLiteral("resources"), list}});
}
