/*
 * Reads a live channel with its platform and account from JSON. Missing or wrongly typed fields
 * become empty strings, 0 or false instead of an error, so callers have to check the fields they
 * depend on.
 */
#include "LiveChannelInfo.h"

#include <cmath>

// Takes an id written as a string or as a number: "42" and 42 both give 42, while "4x", 4.5 and
// true give 0. A result of 0 thus also stands for an unusable id.
qlonglong LiveChannelInfo::platformIdOf(const QJsonValue &value)
{
    if (value.isString()) {
        bool ok = false;
        const qlonglong id = value.toString().toLongLong(&ok);
        return ok ? id : 0;
    }
    if (!value.isDouble())
        return 0;
    // Doubles hold integers exactly up to 2^53; the service's ids stay below.
    const double number = value.toDouble();
    // Checked before the cast, because converting a double outside the integer's range is
    // undefined.
    if (!std::isfinite(number) || std::fabs(number) > 9007199254740992.0 || number != std::floor(number))
        return 0;
    return qlonglong(number);
}

LiveChannelInfo LiveChannelInfo::fromJson(const QJsonObject &channel)
{
    LiveChannelInfo info;
    info.channelId = channel.value(QStringLiteral("channelId")).toString();
    info.name = channel.value(QStringLiteral("name")).toString();
    info.roomLink = channel.value(QStringLiteral("roomLink")).toString();
    info.rtmp = channel.value(QStringLiteral("rtmp")).toString();
    info.rtmpKey = channel.value(QStringLiteral("rtmpKey")).toString();
    const QJsonObject platform = channel.value(QStringLiteral("platform")).toObject();
    info.platform.platformId = platformIdOf(platform.value(QStringLiteral("platformId")));
    info.platform.key = platform.value(QStringLiteral("key")).toString();
    info.platform.logo = platform.value(QStringLiteral("logo")).toString();
    info.platform.style = platform.value(QStringLiteral("style")).toInt();
    const QJsonObject auth = channel.value(QStringLiteral("auth")).toObject();
    info.auth.authId = auth.value(QStringLiteral("authId")).toString();
    info.auth.nickname = auth.value(QStringLiteral("nickname")).toString();
    info.auth.avatar = auth.value(QStringLiteral("avatar")).toString();
    const QJsonValue status = channel.value(QStringLiteral("status"));
    // The status may be a boolean or a number: 1 and 2 mean on, 0 or a missing value means off.
    info.switchOn = status.isBool() ? status.toBool() : status.toInt() >= 1;
    return info;
}
