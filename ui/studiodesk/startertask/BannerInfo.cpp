#include "BannerInfo.h"

BannerInfo BannerInfo::fromJson(const QJsonObject &banner)
{
    BannerInfo info;
    info.bannerId = banner.value(QStringLiteral("bannerId")).toString();
    info.link = banner.value(QStringLiteral("link")).toString();
    info.params = banner.value(QStringLiteral("params")).toString();
    info.poster = banner.value(QStringLiteral("poster")).toString();
    return info;
}
