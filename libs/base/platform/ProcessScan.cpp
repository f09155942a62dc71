#include "ProcessScan.h"

#include "ProcStatParser.h"

#include <QByteArray>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

constexpr int kReadBytes = 4096;
constexpr int kNameBytes = 4096;
// A browser maps thousands of files; what lies past this is not looked at.
constexpr qint64 kMaxMapsBytes = 64LL * 1024 * 1024;
constexpr int kMapsChunkBytes = 64 * 1024;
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

QString programPath(int processFolder)
{
    QByteArray target(kNameBytes, Qt::Uninitialized);
    const ssize_t length = ::readlinkat(processFolder, "exe", target.data(), size_t(target.size()));
    if (length <= 0)
        return QString();
    target.resize(int(length));
    if (target.endsWith(kDeletedSuffix))
        target.chop(int(sizeof kDeletedSuffix) - 1);
    return QFile::decodeName(target);
}

QString programName(int processFolder, const QString &path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (!name.isEmpty())
        return name;
    return QString::fromUtf8(readSmallFile(processFolder, "comm").trimmed());
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    if (S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode))
        return a.st_rdev == b.st_rdev;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool sameAsAny(const struct stat &target, const QVector<struct stat> &files)
{
    return std::any_of(files.cbegin(), files.cend(), [&target](const struct stat &file) { return sameFile(target, file); });
}

bool holdsOpen(int processFolder, const QVector<struct stat> &files)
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
        if (::fstatat(descriptors, entry->d_name, &target, 0) == 0 && sameAsAny(target, files))
            return true;
    }
    return false;
}

// One line of /proc/<pid>/maps: "start-end perms offset major:minor inode path".
bool mapsLineNames(const QByteArray &line, const QVector<struct stat> &files)
{
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 6)
        return false;
    const QList<QByteArray> device = fields.at(3).split(':');
    bool majorOk = false;
    bool minorOk = false;
    bool inodeOk = false;
    const uint majorNumber = device.value(0).toUInt(&majorOk, 16);
    const uint minorNumber = device.value(1).toUInt(&minorOk, 16);
    const quint64 inode = fields.at(4).toULongLong(&inodeOk);
    if (device.size() != 2 || !majorOk || !minorOk || !inodeOk || inode == 0)
        return false;
    return std::any_of(files.cbegin(), files.cend(), [&](const struct stat &file) {
        return !S_ISCHR(file.st_mode) && quint64(file.st_ino) == inode && major(file.st_dev) == majorNumber
               && minor(file.st_dev) == minorNumber;
    });
}

bool mapsAny(int processFolder, const QVector<struct stat> &files)
{
    const Descriptor maps{::openat(processFolder, "maps", O_RDONLY | O_CLOEXEC)};
    if (maps.fd < 0)
        return false;
    QByteArray pending;
    char chunk[kMapsChunkBytes];
    qint64 total = 0;
    for (;;) {
        const ssize_t got = ::read(maps.fd, chunk, sizeof chunk);
        if (got <= 0)
            break;
        total += got;
        pending.append(chunk, int(got));
        int start = 0;
        for (int end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n', start)) {
            if (mapsLineNames(pending.mid(start, end - start), files))
                return true;
            start = end + 1;
        }
        pending.remove(0, start);
        if (total >= kMaxMapsBytes)
            return false;
    }
    return !pending.isEmpty() && mapsLineNames(pending, files);
}

// The files that exist of the paths.
QVector<struct stat> statsOf(const QStringList &paths)
{
    QVector<struct stat> files;
    for (const QString &path : paths) {
        struct stat file = {};
        if (!path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &file) == 0)
            files.append(file);
    }
    return files;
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

ProcessScan::Process ProcessScan::describe(qint64 pid, int processFolder)
{
    Process process;
    process.pid = pid;
    process.executable = programPath(processFolder);
    process.name = programName(processFolder, process.executable);
    const QByteArray stat = readSmallFile(processFolder, "stat");
    if (!ProcStatParser::startTime(stat, &process.startTime))
        process.startTime = 0;
    if (!ProcStatParser::parentPid(stat, &process.parentPid))
        process.parentPid = 0;
    return process;
}

QVector<ProcessScan::Process> ProcessScan::descendantsOf(qint64 ancestor) const
{
    QVector<Process> left = processes();
    QVector<Process> found;
    QSet<quint64> family{quint64(ancestor)};
    // A child may have the lower id: passes go on while one finds more.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto process = left.begin(); process != left.end();) {
            if (!family.contains(process->parentPid)) {
                ++process;
                continue;
            }
            family.insert(quint64(process->pid));
            found.append(*process);
            process = left.erase(process);
            grew = true;
        }
    }
    return found;
}

QVector<ProcessScan::Process> ProcessScan::processes() const
{
    QVector<Process> found;
    forEachProcess([&found](qint64 pid, int folder) { found.append(describe(pid, folder)); });
    return found;
}

QVector<ProcessScan::Process> ProcessScan::holdersOf(const QString &path) const
{
    QVector<Process> found;
    const QVector<struct stat> files = statsOf({path});
    if (files.isEmpty())
        return found;
    forEachProcess([&](qint64 pid, int folder) {
        if (holdsOpen(folder, files))
            found.append(describe(pid, folder));
    });
    return found;
}

QVector<ProcessScan::Process> ProcessScan::usersOf(const QStringList &paths) const
{
    QVector<Process> found;
    const QVector<struct stat> files = statsOf(paths);
    if (files.isEmpty())
        return found;
    forEachProcess([&](qint64 pid, int folder) {
        if (holdsOpen(folder, files) || mapsAny(folder, files))
            found.append(describe(pid, folder));
    });
    return found;
}

bool ProcessScan::current(qint64 pid, Process *process) const
{
    if (pid <= 0 || pid == m_self)
        return false;
    const int root = ::open(QFile::encodeName(m_root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0)
        return false;
    const Descriptor rootHolder{root};
    const Descriptor folder{::openat(root, QByteArray::number(pid).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd < 0 || !isUsers(folder.fd))
        return false;
    *process = describe(pid, folder.fd);
    return true;
}
