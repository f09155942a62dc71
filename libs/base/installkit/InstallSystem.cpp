#include "InstallSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The kernel's mark on the link of a program file that was deleted or
// replaced while it runs.
const QByteArray DeletedMark = QByteArrayLiteral(" (deleted)");

// The name of the program file /proc/<pid>/exe names, or empty when the
// link cannot be read (kernel threads, processes that ended meanwhile).
QByteArray programFileName(const QByteArray &processFolder)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink((processFolder + "/exe").constData(), target, sizeof target);
    if (length <= 0 || size_t(length) >= sizeof target)
        return QByteArray();
    QByteArray path(target, int(length));
    if (path.endsWith(DeletedMark))
        path.chop(DeletedMark.size());
    return path.mid(path.lastIndexOf('/') + 1);
}

} // namespace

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
        if (parent == existing)
            return std::nullopt;
        existing = parent;
    }
    struct statvfs facts {};
    if (::statvfs(QFile::encodeName(existing).constData(), &facts) != 0)
        return std::nullopt;
    return (quint64(facts.f_bavail) * quint64(facts.f_frsize)) >> 20;
}

bool InstallSystem::processExists(const QString &programName)
{
    if (programName.isEmpty() || programName.contains(QLatin1Char('/')))
        return false;
    const QByteArray wanted = QFile::encodeName(programName);
    const uid_t user = ::geteuid();
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : processes) {
        bool isProcess = false;
        entry.toLongLong(&isProcess);
        if (!isProcess)
            continue;
        const QByteArray folder = "/proc/" + entry.toLatin1();
        // The folder belongs to the process's effective user.
        struct stat facts {};
        if (::stat(folder.constData(), &facts) != 0 || facts.st_uid != user)
            continue;
        if (programFileName(folder) == wanted)
            return true;
    }
    return false;
}
