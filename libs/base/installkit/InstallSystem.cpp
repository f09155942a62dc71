/*
 * Answers three independent questions about the machine, with no state kept between calls: a
 * file's size, the free space for a path, and whether a program runs.
 */
#include "InstallSystem.h"

#include "platform/ProcessScan.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <sys/statvfs.h>

std::optional<qint64> InstallSystem::fileSize(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.size();
}

std::optional<quint64> InstallSystem::freeSpaceMiB(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    QString existing = QFileInfo(path).absoluteFilePath();
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).absolutePath();
        // The root is its own parent, which ends a climb that finds nothing.
        if (parent == existing)
            return std::nullopt;
        existing = parent;
    }
    struct statvfs facts {};
    if (::statvfs(QFile::encodeName(existing).constData(), &facts) != 0)
        return std::nullopt;
    // Shifting by 20 divides by 1048576: 512000 free blocks of 4096 bytes give 2000 MiB.
    return (quint64(facts.f_bavail) * quint64(facts.f_frsize)) >> 20;
}

bool InstallSystem::processExists(const QString &programName)
{
    if (programName.isEmpty() || programName.contains(QLatin1Char('/')))
        return false;
    const QVector<ProcessScan::Process> processes = ProcessScan().processes();
    return std::any_of(processes.cbegin(), processes.cend(), [&programName](const ProcessScan::Process &process) {
        return QFileInfo(process.executable).fileName() == programName;
    });
}
