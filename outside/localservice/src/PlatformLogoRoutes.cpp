/*
 * Uses one table of platform keys and picture names for two jobs: deciding which files the logo
 * route serves and filling logo addresses into catalogue entries. kLogos supplies both the route
 * prefix and the addresses, which keeps the two in step.
 */
#include "PlatformLogoRoutes.h"

#include "ListedResources.h"
#include "RouteTable.h"

#include <QJsonObject>

namespace {

// By platform key: the channel's round logo and the platform card's mark.
struct DrawnLogo
{
    const char *key;
    const char *logo;
    const char *cardMark;
};

const DrawnLogo kDrawnLogos[] = {
    {"beamline", "beamline.png", "beamline_card.png"},
};

const ListedResources kLogos("/live/logo/", QStringLiteral(":/platformlogos/"));

HttpResponse logoFile(const HttpRequest &request)
{
    // Only names in the table are accepted, so a new picture needs a row as well as a resource.
    const auto listed = [](const QString &name) {
        for (const DrawnLogo &drawn : kDrawnLogos)
            if (name == QLatin1String(drawn.logo) || name == QLatin1String(drawn.cardMark))
                return true;
        return false;
    };
    return kLogos.serve(request, listed, QStringLiteral("no such logo"));
}

void fillIfEmpty(QJsonObject &platform, const QString &field, const QString &address)
{
    // A missing, null or non-text field also reads as empty and is filled. An entry with its own
    // logo but no nameLogo keeps the first and gains only the second.
    if (platform.value(field).toString().isEmpty())
        platform.insert(field, address);
}

} // namespace

void PlatformLogoRoutes::addTo(RouteTable &routes)
{
    routes.addPrefix("GET", QLatin1String(kLogos.prefix()), logoFile);
}

QJsonArray PlatformLogoRoutes::withDrawnLogos(const QJsonArray &platforms, const HttpRequest &request)
{
    QJsonArray filled;
    for (const QJsonValue &value : platforms) {
        QJsonObject platform = value.toObject();
        const QString key = platform.value(QStringLiteral("key")).toString();
        for (const DrawnLogo &drawn : kDrawnLogos) {
            if (key != QLatin1String(drawn.key))
                continue;
            fillIfEmpty(platform, QStringLiteral("logo"), kLogos.address(request, drawn.logo));
            fillIfEmpty(platform, QStringLiteral("nameLogo"), kLogos.address(request, drawn.cardMark));
        }
        // Entries without a matching row are passed on too, so order and count stay the same.
        filled.append(platform);
    }
    return filled;
}
