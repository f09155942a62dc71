/*
 * Gives each process a role in a group of instances, primary or secondary, through a shared memory
 * block and a server. The constructor joins the block and settles the role; the other methods
 * mostly pass on to the private object, whose m_server pointer is the mark of the primary. A
 * secondary reaches the primary with sendToPrimary, and claimPrimaryRole can make this process the
 * primary later.
 */
#include "SingleApplication.h"
#include "SingleApplicationPrivate.h"

#include "platform/SharedMemorySegment.h"

#include <cstdlib>

SingleApplication::SingleApplication(int &argc, char **argv, bool allowSecondary, SingleInstanceFlags flags,
                                     int timeout, const QString &userData)
    : QApplication(argc, argv), m_private(new SingleApplicationPrivate(this))
{
    // Flags and user data are stored before joinSharedBlock and settleRole run.
    m_private->m_flags = flags;
    if (!userData.isEmpty())
        m_private->addUserData(userData);
    m_private->joinSharedBlock();
    if (m_private->settleRole(allowSecondary, timeout))
        return;
    // Reached when settleRole returns false: the process ends inside the constructor with a
    // success status, so the caller's code after it never runs.
    delete m_private;
    m_private = nullptr;
    ::exit(EXIT_SUCCESS);
}

SingleApplication::~SingleApplication()
{
    delete m_private;
}

bool SingleApplication::isPrimaryInstance() const
{
    return m_private->m_server != nullptr;
}

bool SingleApplication::isSecondaryInstance() const
{
    return m_private->m_server == nullptr;
}

quint32 SingleApplication::instanceId() const
{
    return m_private->m_instanceNumber;
}

qint64 SingleApplication::primaryProcessId() const
{
    // Works on a local copy of the block; -1 stands for a block that could not be read.
    SharedInstanceBlock copy;
    return m_private->readBlock(&copy) ? copy.primaryProcessId : -1;
}

QString SingleApplication::primaryUserName() const
{
    SharedInstanceBlock copy;
    if (!m_private->readBlock(&copy))
        return QString();
    // The length is bounded by the field's size, so a name that fills it without a closing zero is
    // not read past its end.
    return QString::fromUtf8(copy.primaryUserName, int(qstrnlen(copy.primaryUserName, sizeof copy.primaryUserName)));
}

QString SingleApplication::localUserName() const
{
    return SingleApplicationPrivate::currentUserName();
}

bool SingleApplication::sendToPrimary(const QByteArray &message, int timeout, SendWait wait)
{
    if (isPrimaryInstance())
        return false;
    // The timeout is handed to the connection and again to the write, so it is not one limit for
    // the whole call.
    if (!m_private->connectToPrimaryServer(timeout, SingleApplicationPrivate::ReconnectHello))
        return false;
    return m_private->writeFramedMessage(timeout, message, wait);
}

QStringList SingleApplication::userDataList() const
{
    return m_private->m_userData;
}

void SingleApplication::releaseInstanceResources()
{
    m_private->releaseAll();
}

void SingleApplication::closeConnections()
{
    m_private->closeSockets();
}

bool SingleApplication::claimPrimaryRole()
{
    SingleApplicationPrivate *d = m_private;
    // Calling this as the primary changes nothing and succeeds.
    if (d->m_server)
        return true;
    if (d->m_memory) {
        // The lock spans the check for a running primary and the takeover, so two processes cannot
        // both find the role free and take it.
        if (!d->m_memory->lock())
            return false;
    } else {
        // Without a block the process joins afresh, with the same flags the ocuviApplication
        // constructor passes.
        d->m_flags = ScopeUser | OmitVersion | OmitFilePath;
        d->joinSharedBlock();
    }
    if (d->primaryIsRunning()) {
        // Each way out after the check unlocks the block, this refusal included.
        d->unlockOrLog("SingleApplication: Unable to unlock memory at end of execution.");
        return false;
    }
    d->takePrimaryRole();
    d->unlockOrLog("SingleApplication: Unable to unlock memory after primary start.");
    return true;
}
