#pragma once

#include <QString>
#include <QtGlobal>

class QMessageLogContext;

// Crash and error reporting of the studio, over the crash/event layer
// (libs/base/eventreport). A crash runs inside a signal handler, where only
// what was prepared in advance can happen: the log writes out what waits, the
// layer writes the report with every thread's stack, appends the event id to
// the crash id file, copies the report into "dump" and starts the uploader
// `faultdesk` from buffers rebuilt at every setSentryUser. The analytics event, the load tags and the log lines of the
// crash follow at the next start, when the report becomes an event.
class SentryUtils
{
public:
    static void initSentry(const QString &appName, const QString &version);
    static void setSentryUser(const QString &id, const QString &username, const QString &telephone,
                              const QString &email, const QString &camid, const QString &vyoid,
                              const QString &cputype);
    static void closeSentry();
    static void writeCrashedUuidsToFile();
    // Starts the uploader now, with the argument list and environment a crash
    // would give it.
    static void oldDumpCallback();
    // A Qt message handler: lines holding "[Sentry]" (any case) become events.
    static void sendXlogToSentry(QtMsgType type, const QMessageLogContext &context, const QString &message);

private:
    SentryUtils() = delete;
    static QString getCrashEventIdFilePath();
    static bool isProdEnv();
    static bool isLogTooFrequent();
};
