/*
 * Creates the lock on first use; a function-local static is initialised once even when threads
 * race.
 */
#include "GlShareLock.h"

#include <QReadWriteLock>

QReadWriteLock &glShareLock()
{
    static QReadWriteLock lock(QReadWriteLock::NonRecursive);
    return lock;
}
