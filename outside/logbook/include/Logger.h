#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The program's log: every Qt message (qDebug ... qFatal) of the process goes
// to <log folder>/<appName>_<yyyyMMdd-HHmmss>_<pid>.log, one line each;
// warnings and worse reach the file at once, other lines within a second
// (a thread of the log writes them out), and a crash handler can write out
// what waits (flushAtCrash); warnings and worse also go on to the handler
// that was installed before
// (standard error by default). The value of a web page's one-time token
// ("ctoken=...") in a message is left out of both. Thread-safe.
class Logger
{
public:
    // Opens a new log (closing an open one) and keeps only the newest
    // kKeptLogFiles logs of this application name. False when the log cannot
    // be written: messages then keep going to standard error only.
    static bool Initial(const QString &appName, const QString &version);
    static void flush();
    // Async-signal-safe, for a crash handler: writes out the lines that wait,
    // unless a thread holds them for longer than a moment (it may be the
    // crashed one, half-way through a line).
    static void flushAtCrash();
    // Flushes, gives the messages back to the previous handler, closes the file.
    static void close();

    static QString currentFilePath();
    // One line as the log writes it, newline included: local time (ISO, with
    // milliseconds), level, thread id, "file:line function" when known, text.
    static QByteArray formatLine(QtMsgType type, const QMessageLogContext &context, const QString &message);

    static constexpr int kKeptLogFiles = 20;
};
