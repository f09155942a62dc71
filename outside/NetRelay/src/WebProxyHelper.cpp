/*
 * Builds what requests say about the device and the signatures made with the login secret.
 * getSafeKey() and getSignKey() each compose a fixed query text and pass it to
 * getSignWithSecretAfterLogin(), which reads the secret from the current session at each call.
 */
#include "WebProxyHelper.h"

#include "CoreEngine.h"
#include "VyoUtils.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QSysInfo>

QString WebProxyHelper::getXVyoDeviceMapInfo()
{
    const QJsonObject device{{QStringLiteral("os"), QStringLiteral("linux")},
                             {QStringLiteral("osVersion"), QSysInfo::productVersion()},
                             {QStringLiteral("arch"), QSysInfo::currentCpuArchitecture()},
                             {QStringLiteral("deviceId"), VyoUtils::getMachineUniqueFlag()},
                             {QStringLiteral("appVersion"), QCoreApplication::applicationVersion()}};
    // Compact output has no line breaks, so the text fits into one header value.
    return QString::fromUtf8(QJsonDocument(device).toJson(QJsonDocument::Compact));
}

QString WebProxyHelper::getSignWithSecretAfterLogin(const QString &query)
{
    const QString secret = VyoEngine::CoreEngine::instance()->getLoginObject()->getLoginSecret();
    // Without a secret the result is empty instead of a signature under an empty key.
    if (secret.isEmpty())
        return QString();
    // HMAC-SHA256 yields 32 bytes, hence 64 lowercase hex digits.
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(query.toUtf8(), secret.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString WebProxyHelper::getSafeKey(quint64 userId, quint64 serverTime)
{
    return getSignWithSecretAfterLogin(QStringLiteral("uid=%1&timeStamp=%2").arg(userId).arg(serverTime));
}

QString WebProxyHelper::getSignKey(quint64 schoolId, quint64 serverTime)
{
    return getSignWithSecretAfterLogin(QStringLiteral("schoolId=%1&timeStamp=%2").arg(schoolId).arg(serverTime));
}
