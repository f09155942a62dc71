#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (a terminal's Ctrl+C or its closing, a
// session's logout, a supervisor) into terminationRequested on the event
// loop, so the program ends as by its own quit; with no receiver connected
// the loop quits. The signal handler only writes one byte into a pipe.
class TerminationWatcher : public QObject
{
    Q_OBJECT

public:
    explicit TerminationWatcher(QObject *parent = nullptr);
    ~TerminationWatcher() override;

    // False (and a warning) when the signals cannot be watched.
    bool install();

signals:
    // Once for each burst of signals that reaches the loop.
    void terminationRequested();

private:
    void onSignalled();

    QSocketNotifier *m_notifier = nullptr;
};
