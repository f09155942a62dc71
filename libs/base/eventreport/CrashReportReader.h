#pragma once

#include <QJsonObject>
#include <QString>

// Turns a crash report written by the signal handler into a crash event: the
// scope of the crashed run, the signal as exception and the backtrace as its
// stack trace. A report cut short still gives an event with what it holds.
class CrashReportReader
{
public:
    // False, with the reason, when the file is no crash report at all.
    static bool toEvent(const QString &path, QJsonObject *event, QString *error);
};
