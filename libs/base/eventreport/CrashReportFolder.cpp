/*
 * Creates the running process's report file and finds those that ended processes left behind, with
 * an flock lock as the sign of life. The kernel drops the lock once the open file has no
 * descriptor left, even after a crash, so the descriptor from createReport has to stay open while
 * the report is in use.
 */
#include "CrashReportFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// True when no live process holds the report.
bool isAbandoned(const QString &path)
{
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened counts as held, so the scan leaves it alone.
    if (fd < 0)
        return false;
    const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
    // Closing also gives back the lock the test may just have taken.
    close(fd);
    return free;
}

} // namespace

int CrashReportFolder::createReport(const QString &folder, const QString &eventId, QString *path)
{
    // Created and locked under a name the scan ignores, then renamed, so a
    // scan never sees it unlocked.
    const QString target = folder + QLatin1Char('/') + eventId + QStringLiteral(".dmp");
    const QString staging = target + QStringLiteral(".new");
    const int fd = open(QFile::encodeName(staging).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        qWarning("event report: cannot create the crash report %s: %s", qPrintable(staging), strerror(errno));
        return -1;
    }
    // The lock belongs to the open file and not to its name, so it survives the rename.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || rename(QFile::encodeName(staging).constData(),
                                                    QFile::encodeName(target).constData()) != 0) {
        qWarning("event report: cannot prepare the crash report %s: %s", qPrintable(target), strerror(errno));
        close(fd);
        QFile::remove(staging);
        return -1;
    }
    *path = target;
    return fd;
}

QStringList CrashReportFolder::leftReports(const QString &folder)
{
    QStringList reports;
    // QDir::Time sorts newest first, hence Reversed. A staging file ends in ".dmp.new" and does
    // not match the pattern.
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.dmp")}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo &file : files) {
        if (!isAbandoned(file.absoluteFilePath()))
            continue;
        if (file.size() == 0) {
            QFile::remove(file.absoluteFilePath());
            continue;
        }
        reports << file.absoluteFilePath();
    }
    return reports;
}
