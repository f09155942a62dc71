#pragma once

#include <QJsonObject>
#include <QString>

// Turns a crash report written by the signal handler into a crash event: the
// scope of the crashed run, the signal as exception with the crashed thread's
// frames as its stack trace, and every thread the report holds. A report cut
// short still gives an event with what it holds.
class CrashReportReader
{
public:
    // False, with the reason, when the file is no crash report at all.
    static bool toEvent(const QString &path, QJsonObject *event, QString *error);
};
