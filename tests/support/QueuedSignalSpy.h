#pragma once

#include <QList>
#include <QObject>
#include <QVariant>

// A QSignalSpy for signals sent on other threads. QSignalSpy appends on the
// sending thread, unguarded; this one receives through a queued connection,
// so its list is only touched on the thread it lives on. Reads the same way
// (count, at, first, wait). Argument types must be registered metatypes, as
// for any queued connection.
class QueuedSignalSpy : public QObject, public QList<QList<QVariant>>
{
public:
    template <typename Sender, typename... Args>
    QueuedSignalSpy(const Sender *sender, void (Sender::*signal)(Args...))
    {
        connect(
            sender, signal, this, [this](Args... args) { append(QList<QVariant>{QVariant::fromValue(args)...}); },
            Qt::QueuedConnection);
    }

    // Waits for one more signal, as QSignalSpy::wait does.
    bool wait(int timeoutMs = 5000);
};
