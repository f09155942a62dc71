/*
 * Leads a platform authorisation through three requests. A signed-in team member asks for an
 * address and gets one with a fresh ticket; the browser opens that address and sees a form; the
 * form posts the ticket back with the answer. The later two requests carry no access token: user,
 * team, platform and operation id come from the grant stored with the ticket. An accepted answer
 * is written to the channel store, and an answer with a valid ticket is sent back to the studio's
 * scheme address.
 */
#include "LiveAuthPages.h"

#include "AccountStore.h"
#include "LiveChannelStore.h"
#include "RouteTable.h"
#include "ServiceCode.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QUuid>

namespace {

// One path serves both the page (GET) and the form's answer (POST).
const QString kPagePath = QStringLiteral("/third/live/authorize");
const int kOpenIdLength = 36;

// The studio's operation id: a UUID without braces, nothing else, so it can
// go into the scheme address as it is.
bool isOperationId(const QString &openId)
{
    // 36 is 32 hex digits and 4 hyphens. The length check turns away the 38 characters of a braced
    // UUID, which the parser would accept; the all-zero UUID is refused as well.
    return openId.size() == kOpenIdLength && !QUuid::fromString(openId).isNull();
}

// The title is escaped here but the body goes in as markup, so callers escape whatever they put
// into it.
QByteArray styledPage(const QString &title, const QString &body)
{
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title><style>"
                          "body{font-family:sans-serif;color:#1F2025;max-width:420px;margin:80px auto;text-align:center}"
                          "button{font-size:15px;padding:8px 28px;margin:8px;border-radius:6px;border:1px solid #4B66EB}"
                          "button.allow{background:#4B66EB;color:#FFFFFF}button.deny{background:#FFFFFF;color:#4B66EB}"
                          "</style></head><body><h1>%1</h1>\n%2</body></html>\n")
        .arg(title.toHtmlEscaped(), body)
        .toUtf8();
}

QString returnAddress(const QString &openId, bool success)
{
    // openId needs no encoding because authAddress() let only a plain UUID into the grant.
    return QStringLiteral("ocuvi://live?t=live&isSuccess=%1&openId=%2").arg(success ? 1 : 0).arg(openId);
}

// The browser follows the redirect to the studio; the page is for one that
// asks first.
HttpResponse backToStudio(const QString &openId, bool success, const QString &text)
{
    const QString address = returnAddress(openId, success);
    HttpResponse response = HttpResponse::page(
        styledPage(text, QStringLiteral("<p><a href=\"%1\">Return to Ocuvi</a></p>\n").arg(address.toHtmlEscaped())));
    // 303 has the browser follow the answer to its POST with a GET of the Location.
    response.status = 303;
    response.extraHeaders.append(qMakePair(QByteArray("Location"), address.toUtf8()));
    return response;
}

// Has no way back to the studio: without a valid ticket there is no operation id to return.
HttpResponse refusedPage(int status, const QString &text)
{
    HttpResponse response = HttpResponse::page(styledPage(QStringLiteral("Authorisation refused"),
                                                      QStringLiteral("<p>%1</p>\n").arg(text.toHtmlEscaped())));
    response.status = status;
    return response;
}

} // namespace

LiveAuthPages::LiveAuthPages(const QString &dataDir, AccountStore *accounts, LiveChannelStore *channels,
                             BaseUrl baseUrl)
    : m_teams(dataDir), m_accounts(accounts), m_channels(channels), m_baseUrl(std::move(baseUrl))
{
}

void LiveAuthPages::addTo(RouteTable &routes)
{
    routes.add("POST", QStringLiteral("/third/v1/live/auth"),
               [this](const HttpRequest &request) { return authAddress(request); });
    routes.add("GET", kPagePath, [this](const HttpRequest &request) { return authPage(request); });
    routes.add("POST", kPagePath, [this](const HttpRequest &request) { return decision(request); });
}

// {"key", "openId", "refresh"} of a platform authorised on its own page.
HttpResponse LiveAuthPages::authAddress(const HttpRequest &request)
{
    AccountStore::Account account;
    if (!m_accounts->accountForAccessToken(request.header("x-ocuvi-access-token"), &account))
        return HttpResponse::failure(401, CodeNoAccess, QStringLiteral("missing, unknown or expired access token"));
    // A body that is not a JSON object becomes an empty one and ends in the 400 below.
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    LiveAuthTickets::Grant grant;
    grant.userId = account.userId;
    grant.userName = account.userName;
    grant.teamId = request.queryValue(QStringLiteral("teamId"));
    grant.platformKey = body.value(QStringLiteral("key")).toString();
    grant.openId = body.value(QStringLiteral("openId")).toString();
    grant.refresh = body.value(QStringLiteral("refresh")).toBool();
    // toBool() gives false for a missing or mistyped refresh, so its type is checked separately.
    if (grant.teamId.isEmpty() || grant.platformKey.isEmpty() || !isOperationId(grant.openId)
        || !body.value(QStringLiteral("refresh")).isBool())
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected ?teamId= and {key, openId, refresh}"));
    // The spaces themselves are not used; the call only tells whether the user belongs to the
    // team.
    QJsonArray spaces;
    if (m_teams.spaces(grant.teamId, grant.userId, &spaces) != TeamStore::Outcome::Done)
        return HttpResponse::failure(200, CodeNotTeamMember, QStringLiteral("the user is not a member of the team"));
    // Null means no such platform; one that merely lacks a name gives an empty text and passes.
    if (platformName(grant.platformKey).isNull())
        return HttpResponse::failure(404, CodeLiveNoPlatform, QStringLiteral("no platform of that key authorises here"));
    // The ticket is issued after all checks, so a refused request takes no place in the ticket
    // table.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("ticket"), m_tickets.issue(grant));
    const QString address = QStringLiteral("%1%2?%3").arg(m_baseUrl(), kPagePath, query.toString(QUrl::FullyEncoded));
    return HttpResponse::ok(QJsonObject{{QStringLiteral("authUrl"), address}});
}

HttpResponse LiveAuthPages::authPage(const HttpRequest &request)
{
    const QString ticket = request.queryValue(QStringLiteral("ticket"));
    LiveAuthTickets::Grant grant;
    // Showing marks the ticket, so reloading the page ends here and spends it.
    if (!m_tickets.show(ticket, &grant))
        return refusedPage(403, QStringLiteral("This authorisation address was used already or has expired. "
                                               "Press \"Connect\" in Ocuvi again."));
    const QString name = platformName(grant.platformKey);
    // All values are filled in by one arg() call, so a percent sign and digit inside a name or
    // ticket is not taken for a placeholder.
    const QString form = QStringLiteral(
                             "<p>Ocuvi asks to stream to your %1 account for this team%2.</p>\n"
                             "<form method=\"post\" action=\"%3\"><input type=\"hidden\" name=\"ticket\" value=\"%4\">"
                             "<button class=\"allow\" type=\"submit\" name=\"decision\" value=\"authorise\">Authorise</button>"
                             "<button class=\"deny\" type=\"submit\" name=\"decision\" value=\"deny\">Deny</button></form>\n")
                             .arg(name.toHtmlEscaped(),
                                  grant.refresh ? QStringLiteral(" again") : QString(), kPagePath,
                                  ticket.toHtmlEscaped());
    // The name goes in unescaped because styledPage() escapes the title; escaping it here too
    // would show the entities.
    return HttpResponse::page(styledPage(QStringLiteral("Authorise %1").arg(name), form));
}

HttpResponse LiveAuthPages::decision(const HttpRequest &request)
{
    const QUrlQuery form(QString::fromUtf8(request.body));
    LiveAuthTickets::Grant grant;
    // The ticket is spent before the answer is looked at, so a denial uses it up too and a second
    // submit gets the 403.
    if (!m_tickets.decide(form.queryItemValue(QStringLiteral("ticket"), QUrl::FullyDecoded), &grant))
        return refusedPage(403, QStringLiteral("This authorisation was answered already or has expired."));
    // Anything but the exact word, a missing field included, counts as a denial.
    if (form.queryItemValue(QStringLiteral("decision")) != QLatin1String("authorise"))
        return backToStudio(grant.openId, false, QStringLiteral("Authorisation denied"));
    // Membership may have ended while the page was open.
    QJsonArray spaces;
    if (m_teams.spaces(grant.teamId, grant.userId, &spaces) != TeamStore::Outcome::Done)
        return backToStudio(grant.openId, false, QStringLiteral("You are no longer a member of this team"));
    // Also fails when the platform has gone from the list, or changed its style, since the ticket
    // was issued.
    if (m_channels->authorise(grant.teamId, grant.platformKey, grant.userName) != LiveChannelStore::Outcome::Done)
        return backToStudio(grant.openId, false, QStringLiteral("The channel could not be stored"));
    return backToStudio(grant.openId, true, QStringLiteral("Authorised"));
}

// The name of a platform of style 1, or a null text.
QString LiveAuthPages::platformName(const QString &key) const
{
    // A platform without a name gives an empty but non-null text, which keeps null for "not found
    // or not of style 1".
    for (const QJsonValue &value : m_channels->platforms()) {
        const QJsonObject platform = value.toObject();
        if (platform.value(QStringLiteral("key")).toString() == key && platform.value(QStringLiteral("style")).toInt() == 1)
            return platform.value(QStringLiteral("name")).toString(QStringLiteral(""));
    }
    return QString();
}
