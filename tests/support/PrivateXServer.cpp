#include "PrivateXServer.h"

// No reset: by default the server starts over when its last client leaves and
// refuses the connections that come meanwhile, so a test's second client
// would find no display.
PrivateXServer::PrivateXServer(const QStringList &arguments)
{
    m_server.start(QStringLiteral("Xvfb"),
                   QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-noreset")}
                       + arguments);
}

PrivateXServer::~PrivateXServer()
{
    m_server.terminate();
    m_server.waitForFinished(5000);
}

// The server writes its display number once it accepts clients.
QString PrivateXServer::waitDisplay()
{
    QByteArray number;
    while (!number.contains('\n') && m_server.waitForReadyRead(10000))
        number += m_server.readAllStandardOutput();
    return number.contains('\n') ? QStringLiteral(":") + QString::fromLatin1(number.trimmed()) : QString();
}
