#include "LoopbackPeer.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace {

// An address as the socket tables print it: the raw 32-bit words of the
// address in hexadecimal, then the port.
QByteArray tableAddress(const sockaddr_storage &address)
{
    if (address.ss_family == AF_INET) {
        const auto &in = reinterpret_cast<const sockaddr_in &>(address);
        return QByteArray::number(quint32(in.sin_addr.s_addr), 16).rightJustified(8, '0').toUpper() + ':'
               + QByteArray::number(ntohs(in.sin_port), 16).rightJustified(4, '0').toUpper();
    }
    const auto &in6 = reinterpret_cast<const sockaddr_in6 &>(address);
    QByteArray text;
    for (int word = 0; word < 4; ++word) {
        quint32 value = 0;
        memcpy(&value, in6.sin6_addr.s6_addr + 4 * word, 4);
        text += QByteArray::number(value, 16).rightJustified(8, '0').toUpper();
    }
    return text + ':' + QByteArray::number(ntohs(in6.sin6_port), 16).rightJustified(4, '0').toUpper();
}

// The uid of the table's socket that runs from `from` to `to`; -1 if none.
// Columns: sl local_address rem_address st tx:rx tr:when retrnsmt uid ...
// The table holds a line for every socket of the machine (thousands on a
// busy one): the line is found in place, and only it is split, so an accept
// costs no allocation per line and column.
qint64 uidInTable(const char *table, const QByteArray &from, const QByteArray &to)
{
    QFile file{QString::fromLatin1(table)};
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The tables report no size: read to their end.
    const QByteArray text = file.readAll();
    // The slot number ends in ": ", then the two addresses, each followed by one space.
    const int found = text.indexOf(": " + from + ' ' + to + ' ');
    if (found < 0)
        return -1;
    const int start = text.lastIndexOf('\n', found) + 1;
    const int end = text.indexOf('\n', found);
    const QList<QByteArray> columns = text.mid(start, end < 0 ? -1 : end - start).simplified().split(' ');
    if (columns.size() <= 7)
        return -1;
    bool ok = false;
    const qint64 uid = columns.at(7).toLongLong(&ok);
    return ok ? uid : -1;
}

} // namespace

qint64 LoopbackPeer::uidOf(int socketDescriptor)
{
    sockaddr_storage local {};
    sockaddr_storage peer {};
    socklen_t localSize = sizeof local;
    socklen_t peerSize = sizeof peer;
    if (getsockname(socketDescriptor, reinterpret_cast<sockaddr *>(&local), &localSize) != 0
        || getpeername(socketDescriptor, reinterpret_cast<sockaddr *>(&peer), &peerSize) != 0)
        return -1;
    if (local.ss_family == AF_UNIX) {
        ucred credentials {};
        socklen_t size = sizeof credentials;
        if (getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
            return -1;
        return credentials.uid;
    }
    if (local.ss_family != AF_INET && local.ss_family != AF_INET6)
        return -1;
    // The peer's own socket runs from its address to ours.
    return uidInTable(local.ss_family == AF_INET ? "/proc/net/tcp" : "/proc/net/tcp6", tableAddress(peer),
                      tableAddress(local));
}
