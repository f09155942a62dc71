#pragma once

// Transfer cards and file processors in tests: a loopback server whose
// answer never ends (a download that stays running), content keys, and the
// end of every transfer a test started.
#include "studiodesk/filetransfermanager/FileSourceTransferManager.h"
#include "vyocommonlib/totalcommon.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QThreadPool>

// Answers every request with a body that never ends, a byte a second: a
// silent server would let the download's stall limit end it while a loaded
// test still counts on it running.
class SilentHttpServer
{
public:
    SilentHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    if (socket->property("answered").toBool())
                        return;
                    socket->setProperty("answered", true);
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/webp\r\nTransfer-Encoding: chunked\r\n\r\n");
                });
            }
        });
        QObject::connect(&m_trickle, &QTimer::timeout, &m_server, [this] {
            for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>()) {
                if (socket->property("answered").toBool())
                    socket->write("1\r\nR\r\n");
            }
        });
        m_trickle.start(1000);
    }
    QString url(const QString &name) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(name);
    }

private:
    QTcpServer m_server;
    QTimer m_trickle;
};

inline QString transferKey(const QString &text)
{
    return totalcommon::generateMd5(text);
}

// Aborts every registered processor, waits for their downloads on the pool
// to end (a cancelled one still logs as it ends, which a later test's log
// must not catch) and lets the deferred deletions run.
inline void endAllTransfers()
{
    FileSourceTransferManager::getInstance()->abortAllTasks();
    QThreadPool::globalInstance()->waitForDone();
    FileSourceTransferManager::getInstance()->setScenarioStore(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
