/*
 * Runs the event loop until the list outgrows its size at the call.
 */
#include "QueuedSignalSpy.h"

#include <QTest>

bool QueuedSignalSpy::wait(int timeoutMs)
{
    const int before = size();
    return QTest::qWaitFor([this, before] { return size() > before; }, timeoutMs);
}
