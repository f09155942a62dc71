/*
 * Asks NetworkManager over D-Bus about the primary connection and keeps the answer for getters on
 * other threads. refresh() follows a chain of object paths, from the manager to the active
 * connection and, on Wi-Fi, to its access point, where a missing link ends the chain. The getters
 * make no calls of their own, so they give the defaults until refresh() has run.
 */
#include "NetworkFacts.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMutexLocker>
#include <QtDebug>

namespace {

const QString kNetworkManagerService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kNetworkManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const int kCallTimeoutMs = 3000;

QDBusConnection networkManagerBus()
{
    if (qgetenv("OCUVI_NETWORKMANAGER_BUS") == "session")
        return QDBusConnection::sessionBus();
    return QDBusConnection::systemBus();
}

// One property of a NetworkManager object; invalid when the call fails.
QVariant networkProperty(const QDBusConnection &bus, const QString &path, const QString &interface,
                         const QString &name)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kNetworkManagerService, path,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    call << interface << name;
    const QDBusMessage answer = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return QVariant();
    // Properties.Get wraps its result in a D-Bus variant, which is unwrapped here to the plain
    // value.
    return answer.arguments().constFirst().value<QDBusVariant>().variant();
}

// D-Bus has no null path, so "/" stands for "no object". Both that and the invalid value of a
// failed call come out as an empty string, which is the one case callers test for.
QString objectPath(const QVariant &value)
{
    const QString path = value.value<QDBusObjectPath>().path();
    return path == QLatin1String("/") ? QString() : path;
}

// An SSID is raw bytes that may hold line breaks or other control characters; these are dropped so
// the name stays on one line.
QString printableName(const QByteArray &ssid)
{
    QString name;
    for (const QChar c : QString::fromUtf8(ssid)) {
        if (c.category() != QChar::Other_Control)
            name += c;
    }
    return name;
}

// An empty type means the property call failed, hence Unknown; a type that was told but is neither
// of these two, such as "vpn", is Other.
VyoUtils::NetworkConnection connectionOfType(const QString &type)
{
    if (type == QLatin1String("802-11-wireless"))
        return VyoUtils::NetworkConnection::Wireless;
    if (type == QLatin1String("802-3-ethernet"))
        return VyoUtils::NetworkConnection::Wired;
    return type.isEmpty() ? VyoUtils::NetworkConnection::Unknown : VyoUtils::NetworkConnection::Other;
}

} // namespace

NetworkFacts &NetworkFacts::instance()
{
    static NetworkFacts facts;
    return facts;
}

// Makes up to four blocking calls in a row: PrimaryConnection, Type, and for Wi-Fi SpecificObject
// and Ssid. With each limited to 3000 ms, a bus that does not answer can hold the caller for
// seconds. A failed refresh resets the facts to Unknown and an empty name rather than keeping the
// previous ones.
void NetworkFacts::refresh()
{
    VyoUtils::NetworkConnection connection = VyoUtils::NetworkConnection::Unknown;
    QString name;
    const QDBusConnection bus = networkManagerBus();
    const QString primary = bus.isConnected()
                                ? objectPath(networkProperty(bus, kNetworkManagerPath, kNetworkManagerService,
                                                             QStringLiteral("PrimaryConnection")))
                                : QString();
    if (primary.isEmpty()) {
        qInfo("network: no primary connection from NetworkManager");
    } else {
        const QString activeInterface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
        connection =
            connectionOfType(networkProperty(bus, primary, activeInterface, QStringLiteral("Type")).toString());
        const QString accessPoint =
            connection == VyoUtils::NetworkConnection::Wireless
                ? objectPath(networkProperty(bus, primary, activeInterface, QStringLiteral("SpecificObject")))
                : QString();
        if (!accessPoint.isEmpty())
            name = printableName(networkProperty(bus, accessPoint,
                                                 QStringLiteral("org.freedesktop.NetworkManager.AccessPoint"),
                                                 QStringLiteral("Ssid"))
                                     .toByteArray());
    }
    // Locked only now, after the calls, so getters never wait for the bus; both facts are replaced
    // under one lock so that they belong together.
    QMutexLocker locker(&m_lock);
    m_connection = connection;
    m_wifiName = name;
}

bool NetworkFacts::isWifi() const
{
    // Goes through connection(), which takes the lock; m_lock is not recursive, so it must not be
    // held here.
    return connection() == VyoUtils::NetworkConnection::Wireless;
}

VyoUtils::NetworkConnection NetworkFacts::connection() const
{
    QMutexLocker locker(&m_lock);
    return m_connection;
}

QString NetworkFacts::wifiName() const
{
    QMutexLocker locker(&m_lock);
    return m_wifiName;
}
