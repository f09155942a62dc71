/*
 * Stands in for NetworkManager on a D-Bus connection so that tests can choose what the network
 * looks like. A test fills the property table, usually through describeConnection(), then
 * registers the object; handleMessage() turns each property request into a table key and replies
 * with the value or an error.
 */
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <QString>
#include <QVariant>

inline const QString kFakeNetworkManager = QStringLiteral("org.freedesktop.NetworkManager");
inline const QString kFakeNetworkManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");

// NetworkManager as far as the Wi-Fi facts read it: answers
// org.freedesktop.DBus.Properties.Get from a table of (path, interface,
// name) -> value, served on the test's session bus.
class FakeNetworkManager : public QDBusVirtualObject
{
public:
    void set(const QString &path, const QString &interface, const QString &name, const QVariant &value)
    {
        // Setting the same property again replaces its value.
        m_properties.insert(path + QLatin1Char('|') + interface + QLatin1Char('|') + name, value);
    }

    // A primary connection of this type whose access point has this SSID.
    void describeConnection(const QString &primary, const QString &type, const QByteArray &ssid)
    {
        // The active connection's SpecificObject leads to this path, so a reader must follow two
        // links, primary connection then access point, to reach the SSID.
        const QString accessPoint = QStringLiteral("/org/freedesktop/NetworkManager/AccessPoint/7");
        set(kFakeNetworkManagerPath, kFakeNetworkManager, QStringLiteral("PrimaryConnection"),
            QVariant::fromValue(QDBusObjectPath(primary)));
        const QString activeInterface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
        set(primary, activeInterface, QStringLiteral("Type"), type);
        set(primary, activeInterface, QStringLiteral("SpecificObject"), QVariant::fromValue(QDBusObjectPath(accessPoint)));
        set(accessPoint, QStringLiteral("org.freedesktop.NetworkManager.AccessPoint"), QStringLiteral("Ssid"), ssid);
    }

    QString introspect(const QString &) const override { return QString(); }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        // Returning false leaves the message to Qt, which answers that nothing handled it.
        if (message.member() != QLatin1String("Get") || message.arguments().size() != 2)
            return false;
        const QString key = message.path() + QLatin1Char('|') + message.arguments().at(0).toString()
                            + QLatin1Char('|') + message.arguments().at(1).toString();
        // The error text is the key itself, which shows which property was asked for and not set.
        if (!m_properties.contains(key))
            return connection.send(message.createErrorReply(QDBusError::InvalidArgs, key));
        // Properties.Get is defined to return a variant, so the value is wrapped in QDBusVariant
        // instead of being sent with its bare type.
        return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(m_properties.value(key)))));
    }

private:
    QHash<QString, QVariant> m_properties;
};
