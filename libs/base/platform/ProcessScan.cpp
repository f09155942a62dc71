#include "ProcessScan.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kReadBytes = 4096;
constexpr int kNameBytes = 4096;
constexpr char kDeletedSuffix[] = " (deleted)";

// Closes a descriptor or a folder stream when the scope ends.
struct Descriptor
{
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

struct FolderStream
{
    DIR *folder;
    ~FolderStream()
    {
        if (folder)
            ::closedir(folder);
    }
};

// The start of a small file of /proc: the first kReadBytes bytes.
QByteArray readSmallFile(int folder, const char *name)
{
    const Descriptor file{::openat(folder, name, O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0)
        return QByteArray();
    char text[kReadBytes];
    const ssize_t got = ::read(file.fd, text, sizeof text);
    return got > 0 ? QByteArray(text, int(got)) : QByteArray();
}

// The numbers of a "Uid:" line: real, effective, saved, file system.
bool userIds(const QByteArray &status, uid_t *real, uid_t *effective)
{
    const int at = status.startsWith("Uid:") ? 0 : status.indexOf("\nUid:");
    if (at < 0)
        return false;
    const int end = status.indexOf('\n', at + 1);
    const QList<QByteArray> fields =
        status.mid(at, end < 0 ? -1 : end - at).simplified().split(' ');
    if (fields.size() < 3)
        return false;
    bool realOk = false;
    bool effectiveOk = false;
    *real = uid_t(fields.at(1).toUInt(&realOk));
    *effective = uid_t(fields.at(2).toUInt(&effectiveOk));
    return realOk && effectiveOk;
}

QString programName(int processFolder)
{
    QByteArray target(kNameBytes, Qt::Uninitialized);
    const ssize_t length = ::readlinkat(processFolder, "exe", target.data(), size_t(target.size()));
    if (length > 0) {
        target.resize(int(length));
        if (target.endsWith(kDeletedSuffix))
            target.chop(int(sizeof kDeletedSuffix) - 1);
        const QString path = QFile::decodeName(target);
        const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        if (!name.isEmpty())
            return name;
    }
    return QString::fromUtf8(readSmallFile(processFolder, "comm").trimmed());
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    if (S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode))
        return a.st_rdev == b.st_rdev;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool holdsOpen(int processFolder, const struct stat &file)
{
    const int descriptors = ::openat(processFolder, "fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptors < 0)
        return false;
    const FolderStream stream{::fdopendir(descriptors)};
    if (!stream.folder) {
        ::close(descriptors);
        return false;
    }
    while (const dirent *entry = ::readdir(stream.folder)) {
        if (entry->d_name[0] == '.')
            continue;
        struct stat target = {};
        // Follows the descriptor's link to what it has open.
        if (::fstatat(descriptors, entry->d_name, &target, 0) == 0 && sameFile(target, file))
            return true;
    }
    return false;
}

} // namespace

ProcessScan::ProcessScan(const QString &procRoot)
    : m_root(procRoot)
    , m_user(::geteuid())
    , m_self(::getpid())
{
}

bool ProcessScan::isUsers(int processFolder) const
{
    uid_t real = 0;
    uid_t effective = 0;
    return userIds(readSmallFile(processFolder, "status"), &real, &effective) && real == m_user
           && effective == m_user;
}

template <typename Visit>
void ProcessScan::forEachProcess(Visit visit) const
{
    const int root = ::open(QFile::encodeName(m_root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0)
        return;
    const Descriptor rootHolder{root};
    QVector<qint64> pids;
    {
        const int listing = ::dup(root);
        const FolderStream stream{listing >= 0 ? ::fdopendir(listing) : nullptr};
        if (!stream.folder) {
            if (listing >= 0)
                ::close(listing);
            return;
        }
        while (const dirent *entry = ::readdir(stream.folder)) {
            char *end = nullptr;
            const long long pid = std::strtoll(entry->d_name, &end, 10);
            if (pid > 0 && end && *end == '\0' && pid != m_self)
                pids.append(pid);
        }
    }
    std::sort(pids.begin(), pids.end());
    for (const qint64 pid : qAsConst(pids)) {
        const Descriptor folder{::openat(root, QByteArray::number(pid).constData(),
                                         O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
        if (folder.fd >= 0 && isUsers(folder.fd))
            visit(pid, folder.fd);
    }
}

QVector<ProcessScan::Process> ProcessScan::processes() const
{
    QVector<Process> found;
    forEachProcess([&found](qint64 pid, int folder) { found.append({pid, programName(folder)}); });
    return found;
}

QVector<ProcessScan::Process> ProcessScan::holdersOf(const QString &path) const
{
    QVector<Process> found;
    struct stat file = {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return found;
    forEachProcess([&](qint64 pid, int folder) {
        if (holdsOpen(folder, file))
            found.append({pid, programName(folder)});
    });
    return found;
}
