#include "WebProxyHelper.h"

#include "VyoUtils.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

QString WebProxyHelper::getXVyoDeviceMapInfo()
{
    const QJsonObject device{{QStringLiteral("os"), QStringLiteral("linux")},
                             {QStringLiteral("osVersion"), QSysInfo::productVersion()},
                             {QStringLiteral("arch"), QSysInfo::currentCpuArchitecture()},
                             {QStringLiteral("deviceId"), VyoUtils::getMachineUniqueFlag()},
                             {QStringLiteral("appVersion"), QCoreApplication::applicationVersion()}};
    return QString::fromUtf8(QJsonDocument(device).toJson(QJsonDocument::Compact));
}
