#pragma once

#include <QString>
#include <QStringList>

// The crash report files of the database folder: "<event id>.dmp". Each run
// pre-opens its own, empty, and holds an exclusive lock on it while it lives,
// so a later start tells a live run's report from one a finished run left.
class CrashReportFolder
{
public:
    // Creates and locks this run's report; the descriptor, or -1.
    static int createReport(const QString &folder, const QString &eventId, QString *path);
    // Reports of runs that crashed, oldest first. Empty reports of runs that
    // ended without a crash (and without closing the layer) are removed.
    static QStringList leftReports(const QString &folder);
};
