#include "HelpPages.h"

#include "HttpRequest.h"
#include "RouteTable.h"
#include "ServiceCode.h"

#include <QFile>
#include <QJsonObject>

namespace {

struct HelpRoute
{
    const char *path;   // percent-decoded, as requests carry it
    const char *resource;
    const char *contentType;
};

// "/help" is the help site, "/support" the support site.
const char kHtml[] = "text/html; charset=utf-8";
const HelpRoute kHelpRoutes[] = {
    {"/help/", ":/help/guide.html", kHtml},
    {"/help/faq/", ":/help/faq.html", kHtml},
    {"/help/style.css", ":/help/style.css", "text/css; charset=utf-8"},
    {"/support/", ":/help/guide.html", kHtml},
    {"/support/docs/category/get-started", ":/help/guide.html", kHtml},
    {"/support/docs/category/faq", ":/help/faq.html", kHtml},
    {"/support/docs/category/\u4f7f\u7528\u6307\u5357", ":/help/guide.html", kHtml},
    {"/support/docs/category/\u5e38\u89c1\u95ee\u9898/", ":/help/faq.html", kHtml},
    {"/contact", ":/help/contact.html", kHtml},
    {"/help/live/", ":/help/live.html", kHtml},
    {"/help/virtual-camera/", ":/help/virtualcamera.html", kHtml},
    {"/help/features/", ":/help/features.html", kHtml},
};

HttpResponse helpPageAnswer(const HelpRoute &route)
{
    QFile page(QString::fromLatin1(route.resource));
    if (!page.open(QIODevice::ReadOnly))
        return HttpResponse::failure(500, CodeStoreFailed, QStringLiteral("the help page is missing from the build"));
    return HttpResponse::file(page.readAll(), route.contentType);
}

} // namespace

void HelpPages::addTo(RouteTable &routes)
{
    for (const HelpRoute &route : kHelpRoutes)
        routes.add("GET", QString::fromUtf8(route.path),
                   [&route](const HttpRequest &) { return helpPageAnswer(route); });
}

QJsonArray HelpPages::withTutorials(const QJsonArray &platforms, const HttpRequest &request)
{
    const QString own = QStringLiteral("http://%1").arg(QString::fromLatin1(request.header("host")));
    QJsonArray filled;
    for (const QJsonValue &value : platforms) {
        QJsonObject platform = value.toObject();
        QJsonObject config = platform.value(QStringLiteral("config")).toObject();
        const QString tutorial = config.value(QStringLiteral("tutorial")).toString();
        if (tutorial.startsWith(QLatin1Char('/'))) {
            config.insert(QStringLiteral("tutorial"), own + tutorial);
            platform.insert(QStringLiteral("config"), config);
        }
        filled.append(platform);
    }
    return filled;
}
