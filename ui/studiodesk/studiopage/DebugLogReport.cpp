/*
 * Sends the client log by launching a separate uploader program and watching a named lock to learn
 * when it is done. start flushes the log, launches the uploader detached and hands checkUploadLog
 * to the thread pool; a future watcher brings the result back to this object's thread as finished.
 * The running flag is touched only on that side, so the pool function stays static and uses no
 * members.
 */
#include "DebugLogReport.h"

#include "CoreEngine.h"
#include "Logger.h"
#include "LoginObject.h"
#include "VyoUtils.h"
#include "WebProxyHelper.h"
#include "platform/NamedLock.h"
#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QProcess>
#include <QTemporaryFile>
#include <QThread>
#include <QtConcurrent>

namespace {

// The uploader's lock, in the user's own runtime folder.
const QString kLockName = QStringLiteral("lmtrlogfile");
const QString kPhonePlaceholder = QStringLiteral("00000000000");
// Neither Windows XP, 7 nor 10.
const QString kOtherSystemCode = QStringLiteral("0");
const QString kClientLogKind = QStringLiteral("2");

// The folder the log writer writes to; the data folder's "log" before any log.
QString logFolder()
{
    // The writer's current path wins, so the uploader gets the folder really in use.
    const QString current = Logger::currentFilePath();
    if (!current.isEmpty())
        return QFileInfo(current).absolutePath();
    return QStringLiteral("%1/log").arg(UserFolders::dataDir());
}

} // namespace

DebugLogReport::DebugLogReport(QObject *parent, const QString &program)
    : QObject(parent)
    , m_strProgram(program.isEmpty()
                       ? QStringLiteral("%1/%2").arg(QCoreApplication::applicationDirPath(), QStringLiteral("faultdesk"))
                       : program)
{
}

void DebugLogReport::start()
{
    if (m_bRunning)
        return;
    // Lines still buffered must be in the file before the uploader reads it.
    Logger::flush();
    if (!startUploader()) {
        // Emitted from inside start, while m_bRunning is still false, so listeners must be
        // connected before the call.
        emit finished(false);
        return;
    }
    m_bRunning = true;
    auto *watcher = new QFutureWatcher<bool>(this);
    // Connected before setFuture so that the end of the task cannot be missed. The flag is cleared
    // before the signal, which lets a slot start the next report at once.
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher] {
        m_bRunning = false;
        emit finished(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(&DebugLogReport::checkUploadLog));
}

QStringList DebugLogReport::uploaderArguments()
{
    VyoEngine::CoreEngine *engine = VyoEngine::CoreEngine::instance();
    const quint64 userId = engine->getUserId();
    const QString phone = engine->getTelephone();
    // The uploader reads these by position, so an entry must not be dropped or moved. User id 0 is
    // replaced by the default uid, and an empty phone by the placeholder.
    return {QString(),
            QStringLiteral("%1-%2").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()),
            kOtherSystemCode,
            QString::number(userId != 0 ? userId : VyoUtils::getDefaultUid()),
            phone.isEmpty() ? kPhonePlaceholder : phone,
            QStringLiteral("%1/ci-api/uploadClientlog").arg(VyoUtils::getOcuviDomainUrl(1)),
            kClientLogKind,
            logFolder(),
            QString(),
            WebProxyHelper::getXVyoDeviceMapInfo()};
}

bool DebugLogReport::checkUploadLog()
{
    // Gives the uploader time to take the lock; without the pause this thread could get it first
    // and report the end too early. The longest wait is 1000 + 10000 ms, 11 s.
    QThread::msleep(kStartPauseMs);
    NamedLock lock(kLockName);
    if (!lock.lock(kLockWaitMs)) {
        qInfo() << "upload log file timeout";
        return false;
    }
    qInfo() << "Thank you :) Your debug logs have been uploaded successfully.";
    return true;
}

// The credentials go through a file of mode 0600 that is the uploader's
// standard input; it is removed as soon as the uploader holds it open.
bool DebugLogReport::startUploader() const
{
    const VyoEngine::LoginObject *login = VyoEngine::CoreEngine::instance()->getLoginObject();
    QTemporaryFile credentials;
    if (!credentials.open()) {
        qWarning() << "DebugLogReport: no file for the uploader's credentials:" << credentials.errorString();
        return false;
    }
    // Two lines, the access token first and the secret second, each ended by a newline.
    credentials.write(login->getLoginAccessToken().toUtf8() + '\n' + login->getLoginSecret().toUtf8() + '\n');
    // Closing writes out the buffered bytes before the uploader opens the file by name. The file
    // itself stays until the local object is destroyed, which happens on each return below.
    credentials.close();
    QProcess uploader;
    uploader.setProgram(m_strProgram);
    uploader.setArguments(uploaderArguments());
    uploader.setStandardInputFile(credentials.fileName());
    uploader.setStandardOutputFile(QProcess::nullDevice());
    uploader.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!uploader.startDetached(&pid)) {
        qWarning() << "DebugLogReport: the uploader did not start:" << m_strProgram << uploader.errorString();
        return false;
    }
    qInfo() << "DebugLogReport: uploader started, pid" << pid;
    return true;
}
