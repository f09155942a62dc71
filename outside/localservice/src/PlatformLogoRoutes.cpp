#include "PlatformLogoRoutes.h"

#include "RouteTable.h"
#include "ServiceCode.h"

#include <QFile>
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

const char kLogoPrefix[] = "/live/logo/";

QString logoAddress(const HttpRequest &request, const char *file)
{
    return QStringLiteral("http://%1%2%3")
        .arg(QString::fromLatin1(request.header("host")), QLatin1String(kLogoPrefix), QLatin1String(file));
}

// Only the drawn files: nothing else of the program's resources.
HttpResponse logoFile(const HttpRequest &request)
{
    const QString name = request.path.mid(int(strlen(kLogoPrefix)));
    for (const DrawnLogo &drawn : kDrawnLogos) {
        if (name != QLatin1String(drawn.logo) && name != QLatin1String(drawn.cardMark))
            continue;
        QFile resource(QStringLiteral(":/platformlogos/") + name);
        if (resource.open(QIODevice::ReadOnly))
            return HttpResponse::file(resource.readAll(), "image/png");
    }
    return HttpResponse::failure(404, CodeNotFound, QStringLiteral("no such logo"));
}

void fillIfEmpty(QJsonObject &platform, const QString &field, const QString &address)
{
    if (platform.value(field).toString().isEmpty())
        platform.insert(field, address);
}

} // namespace

void PlatformLogoRoutes::addTo(RouteTable &routes)
{
    routes.addPrefix("GET", QLatin1String(kLogoPrefix), logoFile);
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
            fillIfEmpty(platform, QStringLiteral("logo"), logoAddress(request, drawn.logo));
            fillIfEmpty(platform, QStringLiteral("nameLogo"), logoAddress(request, drawn.cardMark));
        }
        filled.append(platform);
    }
    return filled;
}
