#include "PrivateXServer.h"

#include "TestSuite.h"

namespace {

// No reset: by default the server starts over when its last client leaves and
// refuses the connections that come meanwhile, so a test's second client
// would find no display.
const QStringList kCommon{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp"), QStringLiteral("-noreset")};

// Without RandR, Qt takes the screens from Xinerama.
const QStringList kTwoScreens{QStringLiteral("+xinerama"),  QStringLiteral("-extension"),
                              QStringLiteral("RANDR"),      QStringLiteral("-screen"),
                              QStringLiteral("1920x1080"),  QStringLiteral("-origin"),
                              QStringLiteral("1920,0"),     QStringLiteral("-screen"),
                              QStringLiteral("1280x720")};

}

PrivateXServer::PrivateXServer(const QStringList &arguments, Screens screens)
    : m_arguments(arguments), m_screens(screens)
{
    if (screens == Screens::One)
        m_server.start(QStringLiteral("Xvfb"), kCommon + arguments);
    else
        m_host.start(QStringLiteral("Xvfb"), kCommon + QStringList{QStringLiteral("-screen"), QStringLiteral("0"),
                                                                   QStringLiteral("3200x1080x24")});
}

PrivateXServer::~PrivateXServer()
{
    for (QProcess *server : {&m_server, &m_host}) {
        if (server->state() == QProcess::NotRunning)
            continue;
        server->terminate();
        server->waitForFinished(5000);
    }
}

QString PrivateXServer::waitDisplay()
{
    if (m_screens == Screens::One)
        return readDisplay(m_server);
    const QString host = readDisplay(m_host);
    if (host.isEmpty())
        return QString();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), host);
    m_server.setProcessEnvironment(environment);
    m_server.start(QStringLiteral("Xephyr"), kCommon + kTwoScreens + m_arguments);
    return readDisplay(m_server);
}

// The server writes its display number once it accepts clients.
QString PrivateXServer::readDisplay(QProcess &server)
{
    QByteArray number;
    while (!number.contains('\n') && server.waitForReadyRead(TestSuite::guardMs(30000)))
        number += server.readAllStandardOutput();
    return number.contains('\n') ? QStringLiteral(":") + QString::fromLatin1(number.trimmed()) : QString();
}
