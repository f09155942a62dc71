/*
 * Counts wrong codes per sender address and for all addresses together, and turns each count into
 * a pause. mayTry is asked before a code is checked, and failed or succeeded then reports the
 * outcome. No timer runs: old counts are dropped only inside mayTry and failed.
 */
#include "MirrorCodeGate.h"

#include <QElapsedTimer>

#include <algorithm>
#include <iterator>

MirrorCodeGate::MirrorCodeGate(Clock clock)
    : m_clock(std::move(clock))
{
    if (m_clock)
        return;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    m_clock = [started] { return started->elapsed(); };
}

qint64 MirrorCodeGate::now() const
{
    return m_clock();
}

void MirrorCodeGate::forgetIfQuiet(Record &record, qint64 at) const
{
    // The longest pause, 300000 ms, ends well before ForgetMs; the last condition keeps a pause
    // whole should those limits change.
    if (record.failures > 0 && at - record.lastFailureMs >= ForgetMs && at >= record.pausedUntilMs)
        record = Record();
}

bool MirrorCodeGate::mayTry(const QString &peer)
{
    const qint64 at = now();
    forgetIfQuiet(m_all, at);
    const auto found = m_peers.find(peer);
    if (found != m_peers.end()) {
        forgetIfQuiet(*found, at);
        if (found->failures == 0) {
            m_peers.erase(found);
        } else if (at < found->pausedUntilMs) {
            return false;
        }
    }
    return at >= m_all.pausedUntilMs;
}

qint64 MirrorCodeGate::fail(Record &record, const Limits &limits, qint64 at)
{
    record.lastFailureMs = at;
    if (++record.failures <= limits.freeFailures)
        return 0;
    // Doubling from the first pause; the shift stays small enough not to overflow.
    const int doublings = std::min(record.failures - limits.freeFailures - 1, 30);
    // Per address the fourth wrong code costs 1000 ms, the fifth 2000, the twelfth 256000; the
    // thirteenth would give 512000 and is held at 300000.
    const qint64 pause = std::min(limits.longestPauseMs, limits.firstPauseMs << doublings);
    record.pausedUntilMs = at + pause;
    return pause;
}

qint64 MirrorCodeGate::failed(const QString &peer)
{
    const qint64 at = now();
    // Many addresses: the quiet ones go before the table grows further.
    if (m_peers.size() >= MaxPeers) {
        for (auto it = m_peers.begin(); it != m_peers.end();) {
            forgetIfQuiet(*it, at);
            it = it->failures == 0 ? m_peers.erase(it) : std::next(it);
        }
    }
    const qint64 peerPause = fail(m_peers[peer], PerPeer, at);
    return std::max(peerPause, fail(m_all, InAll, at));
}

void MirrorCodeGate::succeeded(const QString &peer)
{
    // m_all keeps its count, so one right code does not end a pause shared by all addresses.
    m_peers.remove(peer);
}
