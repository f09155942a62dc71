#pragma once

#include <QString>
#include <QtGlobal>

class QDateTime;

// The second stage's log file: once installed, every debug message of the
// process, from any thread, is appended to it as one line
// "##VyoUpdater## (yyyy-MM-dd hh:mm:ss.zzz) message" with CR LF; every other
// kind of message is dropped. The file is opened and closed for each line,
// under one mutex.
class UpdaterLog
{
public:
    // Returns the handler it replaced.
    static QtMessageHandler install(const QString &path);
    static QString path();
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    static QString line(const QDateTime &time, const QString &message);
};
