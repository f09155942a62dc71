#pragma once

#include <QHash>
#include <QString>

#include <functional>

// Bounds how fast mirror codes can be guessed: per sender address a few wrong
// codes are free, then hellos from that address wait a pause that doubles
// with every further wrong code; all addresses together get the same with a
// larger allowance and a shorter longest pause. A right code clears its
// address; an address quiet for long is forgotten.
class MirrorCodeGate
{
public:
    struct Limits
    {
        int freeFailures;
        qint64 firstPauseMs;
        qint64 longestPauseMs;
    };
    static constexpr Limits PerPeer{3, 1000, 300000};
    static constexpr Limits InAll{10, 1000, 60000};
    static constexpr qint64 ForgetMs = 600000;
    static constexpr int MaxPeers = 4096;

    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;
    explicit MirrorCodeGate(Clock clock = {});

    // Whether a hello from that address may have its code checked now.
    bool mayTry(const QString &peer);
    // A wrong code; the pause it starts in ms (0: none).
    qint64 failed(const QString &peer);
    void succeeded(const QString &peer);

private:
    struct Record
    {
        int failures = 0;
        qint64 lastFailureMs = 0;
        qint64 pausedUntilMs = 0;
    };
    qint64 now() const;
    void forgetIfQuiet(Record &record, qint64 at) const;
    static qint64 fail(Record &record, const Limits &limits, qint64 at);

    Clock m_clock;
    QHash<QString, Record> m_peers;
    Record m_all;
};
