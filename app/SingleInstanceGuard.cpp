#include "SingleInstanceGuard.h"

#include <QDebug>

#include "platform/NamedLock.h"
#include "platform/WakeMessage.h"
#include "ocuviApplication.h"

#include <QFileInfo>
#include <QThread>

namespace {

const char *const WindowTitle = "Ocuvi";
const int ForwardTimeoutMs = 100;
const int RestartWaits = 10;
const int RestartWaitMs = 1000;

} // namespace

const char *const SingleInstanceGuard::kLockName = "ocuvi_lockfile";

SingleInstanceGuard::SingleInstanceGuard() = default;
SingleInstanceGuard::~SingleInstanceGuard() = default;

bool SingleInstanceGuard::forwardStartAddress(ocuviApplication &app, const QString &address)
{
    if (!app.anotherInstanceRunning())
        return false;
    // A busy primary may miss the short time-out; the address is then lost,
    // which the log must say.
    if (!app.sendToPrimary(address.toUtf8(), ForwardTimeoutMs))
        qWarning() << "start address not delivered to the running studio";
    return true;
}

bool SingleInstanceGuard::isAnotherInstanceRunning(bool bIsRestart)
{
    const QString name = QString::fromLatin1(kLockName);
    bool held = tryCreateInstanceMutex(name);
    // The old process of a restart is still shutting down: give it time.
    for (int wait = 0; held && bIsRestart && wait < RestartWaits; ++wait) {
        QThread::msleep(RestartWaitMs);
        held = tryCreateInstanceMutex(name);
    }
    if (held)
        wakeRunningInstance();
    return held;
}

bool SingleInstanceGuard::tryCreateInstanceMutex(const QString &name)
{
    if (m_lock && m_lock->isLocked())
        return false;
    m_lock = std::make_unique<NamedLock>(name);
    if (m_lock->tryLock())
        return false;
    // A lock file that cannot be opened is no sign of another studio.
    const QString path = m_lock->path();
    m_lock.reset();
    return !path.isEmpty() && QFileInfo(path).isWritable();
}

void SingleInstanceGuard::wakeRunningInstance()
{
    WakeMessage::sendToTopLevel(QString::fromLatin1(WindowTitle), WakeMessage::kShowAndRaise);
}
