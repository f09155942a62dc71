#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class QThread;

namespace VyoPainterBase {

class VyoAsyncLog;

// The drawing board's diagnostic log, which never blocks the thread that
// writes to it: records go to a writer on a thread of its own. The log
// thread stops, with what is queued written, when the application quits or
// the library unloads.
class VyoLog : public QObject
{
    Q_OBJECT

public:
    // The process's one logger, made on first use.
    static VyoLog &instance();

    // Any thread; returns at once.
    void postLogInfo(const QStringList &info);
    // Writes what is queued and ends the log thread; later records are
    // dropped. Called on the application's quit; any thread but the log's.
    void stop();
    bool isRunning() const;

private:
    VyoLog();
    ~VyoLog() override;
    void endThread();

    QPointer<VyoAsyncLog> m_writer;
    QPointer<QThread> m_thread;
};

} // namespace VyoPainterBase
