#pragma once

#include "CrashAction.h"
#include "EventReportOptions.h"

#include <QJsonObject>
#include <QString>

// The crash and event layer of the studio: captured events become JSON files
// in "<database>/events" and are posted asynchronously to the store address of
// the DSN by the thread that called init; a file stays until the server
// accepted it and is sent again at the next init. A crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) writes a
// report that the next init turns into an event. All functions are
// thread-safe; events are ignored before init and after close.
class EventReport
{
public:
    enum Level { Debug = -1, Info = 0, Warning = 1, Error = 2, Fatal = 3 };

    // 0 when the layer is ready; non-zero when the database folder is unusable.
    // An earlier session is closed first.
    static int init(const EventReportOptions &options);
    // Gives events in flight a short time, then stops; unsent events stay.
    // Crash capture stays armed until the process ends: a crash after close
    // still writes its report, copy and crash id and starts the crash action
    // of the closed session.
    static void close();
    static bool isInitialized();
    static EventReportOptions options();   // those of the running session

    static void setTag(const QString &key, const QString &value);
    static void setUser(const QJsonObject &user);
    static void addBreadcrumb(const QString &message, const QString &category = QString(), Level level = Info);

    static QJsonObject messageEvent(Level level, const QString &logger, const QString &text);
    // Adds id, time, scope and loaded modules, runs the before-send hook, keeps
    // the event and queues it for sending. Its id, or empty when not kept.
    static QString captureEvent(QJsonObject event);
    static QString lastEventId();
    static QString eventFilePath(const QString &eventId);   // where an unsent event lies

    // What a crash of this process will carry and do. The id and the report's
    // path are fixed at init, before any crash, so the handler only writes them.
    static QString crashEventId();
    static QString crashReportPath();
    // A crash also copies its report here (empty: no copy).
    static void setCrashReportCopy(const QString &path);
    // The program a crash starts; its buffers are rebuilt now, never at the crash.
    static void setCrashAction(const CrashAction &action);
    // Starts the crash action at once, the way a crash would. True when started.
    static bool runCrashAction();

    static QString levelName(Level level);

private:
    EventReport() = delete;
};
