#pragma once

// Transfer cards and file processors in tests: a loopback server that takes
// connections and never answers (a download that stays running), content
// keys, and the end of every transfer a test started.
#include "filetransfermanager/FileSourceTransferManager.h"
#include "vyocommonlib/totalcommon.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QThreadPool>

class SilentHttpServer
{
public:
    SilentHttpServer() { m_server.listen(QHostAddress::LocalHost); }
    QString url(const QString &name) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(name);
    }

private:
    QTcpServer m_server;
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
