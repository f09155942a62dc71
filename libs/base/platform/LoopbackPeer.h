#pragma once

#include <QtGlobal>

// Who owns the other end of a connection on this machine. For a Unix socket
// the kernel answers SO_PEERCRED; for a loopback TCP connection it answers
// nothing useful there (the overflow uid), so the owner comes from the
// kernel's own socket tables (/proc/net/tcp, /proc/net/tcp6), which name the
// uid that made each socket.
class LoopbackPeer
{
public:
    // The uid of the peer of the connected socket, or -1 when it cannot be told.
    static qint64 uidOf(int socketDescriptor);
};
