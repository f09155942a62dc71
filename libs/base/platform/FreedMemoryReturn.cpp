/*
 * Runs LargeAllocationPolicy::returnFreedMemory on a repeating timer, which is a child and ends
 * with this object.
 */
#include "FreedMemoryReturn.h"

#include "LargeAllocationPolicy.h"

#include <QTimer>

FreedMemoryReturn::FreedMemoryReturn(QObject *parent, int intervalMs)
    : QObject(parent)
{
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [] { LargeAllocationPolicy::returnFreedMemory(); });
    timer->start(intervalMs);
}
