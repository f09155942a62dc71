#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into an ordinary quit of the event loop, so a
// session logout or a supervisor still gets the orderly shutdown. The signal
// handler only writes one byte into a pipe; the quit happens on the loop.
class TerminationWatcher : public QObject
{
    Q_OBJECT

public:
    explicit TerminationWatcher(QObject *parent = nullptr);
    ~TerminationWatcher() override;

    // False (and a warning) when the signals cannot be watched.
    bool install();

private:
    void onSignalled();

    QSocketNotifier *m_notifier = nullptr;
};
