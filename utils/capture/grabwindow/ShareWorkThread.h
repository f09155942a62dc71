#pragma once

#include <QThread>

class TimedGrabWorker;

// The thread of one share work: it runs the work's capturer, opens it when
// it starts, and deletes the capturer and then itself when it finishes, so a
// thread that outlives its work is never destroyed while it runs.
class ShareWorkThread
{
public:
    static constexpr int kEndWait = 200;   // ms

    // Moves capture (no parent) to a new thread and starts it; capture's
    // open slot runs there first.
    static QThread *start(TimedGrabWorker *capture);
    // Asks the thread to end and waits for it up to kEndWait; one still busy
    // after that ends and frees itself later.
    static void end(QThread *thread);
};
