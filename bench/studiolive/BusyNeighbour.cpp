/*
 * Keeps a shell spinning in an endless loop for the object's lifetime, then kills it and waits
 * until it has gone.
 */
#include "BusyNeighbour.h"

namespace {

constexpr int kNeighbourWaitMs = 10000;

} // namespace

// The child inherits the pinned thread's cores.
BusyNeighbour::BusyNeighbour()
{
    m_loop.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
}

BusyNeighbour::~BusyNeighbour()
{
    m_loop.kill();
    m_loop.waitForFinished(kNeighbourWaitMs);
}

bool BusyNeighbour::started()
{
    return m_loop.waitForStarted(kNeighbourWaitMs);
}
