#include "VideoPages.h"

#include "ClientTokens.h"
#include "RouteTable.h"
#include "ServiceCode.h"
#include "StorageStore.h"

#include <QJsonArray>

namespace {

const QString kDetailPrefix = QStringLiteral("/video/detail/");

// What the upload's outcome report said ("3" stored, "1" cancelled, "0"
// failed), in words.
QString statusText(const QString &status)
{
    if (status == QLatin1String("3"))
        return QStringLiteral("published");
    if (status.isEmpty())
        return QStringLiteral("uploading");
    return status == QLatin1String("1") ? QStringLiteral("cancelled") : QStringLiteral("failed");
}

QByteArray pageOf(const QString &title, const QString &body)
{
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body><h1>%1</h1>\n%2</body></html>\n")
        .arg(title.toHtmlEscaped(), body)
        .toUtf8();
}

QString videoLine(const StorageStore::Video &video)
{
    return QStringLiteral("<li class=\"video\" id=\"%1\">%2 (%3)</li>\n")
        .arg(video.videoId.toHtmlEscaped(), video.title.toHtmlEscaped(), statusText(video.status));
}

} // namespace

VideoPages::VideoPages(const QString &dataDir, ClientTokens *tokens, const StorageStore *videos)
    : m_teams(dataDir), m_tokens(tokens), m_videos(videos)
{
}

void VideoPages::addTo(RouteTable &routes)
{
    routes.add("GET", QStringLiteral("/account/video"),
               [this](const HttpRequest &request) { return accountVideos(request); });
    routes.addPrefix("GET", kDetailPrefix, [this](const HttpRequest &request) { return videoDetail(request); });
}

// The token goes with its first use, whatever the answer.
bool VideoPages::refused(const HttpRequest &request, HttpResponse *refusal)
{
    const quint64 user = m_tokens->spend(request.queryValue(QStringLiteral("ctoken")));
    if (user == 0) {
        *refusal = HttpResponse::failure(401, CodeNoAccess, QStringLiteral("missing, used or expired page token"));
        return true;
    }
    QJsonArray spaces;
    if (m_teams.spaces(request.queryValue(QStringLiteral("teamid")), user, &spaces) != TeamStore::Outcome::Done) {
        *refusal = HttpResponse::failure(403, CodeNotTeamMember, QStringLiteral("not a member of the team"));
        return true;
    }
    return false;
}

HttpResponse VideoPages::accountVideos(const HttpRequest &request)
{
    HttpResponse refusal;
    if (refused(request, &refusal))
        return refusal;
    QString list;
    for (const StorageStore::Video &video : m_videos->videosOf(request.queryValue(QStringLiteral("teamid"))))
        list += videoLine(video);
    return HttpResponse::page(
        pageOf(QStringLiteral("My videos"), list.isEmpty() ? QStringLiteral("<p>No videos yet.</p>\n")
                                                           : QStringLiteral("<ul>\n%1</ul>\n").arg(list)));
}

HttpResponse VideoPages::videoDetail(const HttpRequest &request)
{
    HttpResponse refusal;
    if (refused(request, &refusal))
        return refusal;
    StorageStore::Video video;
    if (!m_videos->video(request.path.mid(kDetailPrefix.size()), &video)
        || video.teamId != request.queryValue(QStringLiteral("teamid"))
        || video.spaceId != request.queryValue(QStringLiteral("spaceid")))
        return HttpResponse::failure(404, CodeNotFound, QStringLiteral("no such video in the team's space"));
    return HttpResponse::page(pageOf(video.title, QStringLiteral("<ul>\n%1</ul>\n").arg(videoLine(video))));
}
