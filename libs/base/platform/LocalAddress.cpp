/*
 * Walks the network interfaces in the order Qt lists them and returns the first IPv4 address of a
 * usable one.
 */
#include "LocalAddress.h"

#include <QNetworkInterface>

QString LocalAddress::firstIPv4()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const auto entries = interface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            // IPv6 entries are passed over; an interface that has only those leaves the search to
            // the next one.
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return entry.ip().toString();
        }
    }
    return QString();
}
