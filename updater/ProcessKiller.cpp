#include "ProcessKiller.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <poll.h>
// glibc 2.36 declares these without C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}
#include <unistd.h>

namespace {

// The real, effective, saved and file-system uids of /proc/<pid>/status all
// equal ours.
bool ownedByUs(const QByteArray &status)
{
    for (const QByteArray &line : status.split('\n')) {
        if (!line.startsWith("Uid:"))
            continue;
        const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
        if (ids.size() != 4)
            return false;
        const QByteArray own = QByteArray::number(quint64(getuid()));
        for (const QByteArray &id : ids) {
            if (id != own)
                return false;
        }
        return true;
    }
    return false;
}

// Field 22 of /proc/<pid>/stat, counted after the command's closing
// parenthesis (the command may hold blanks and parentheses).
bool startTimeOf(const QByteArray &stat, quint64 *startTime)
{
    const int close = stat.lastIndexOf(')');
    if (close < 0)
        return false;
    const QList<QByteArray> fields = stat.mid(close + 1).simplified().split(' ');
    // fields[0] is field 3 (state), so field 22 is fields[19].
    if (fields.size() < 20)
        return false;
    bool ok = false;
    *startTime = fields.at(19).toULongLong(&ok);
    return ok;
}

QByteArray readProcFile(qint64 pid, const char *name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(64 * 1024);
}

bool sameProcess(const ProcessKiller::Process &a, const ProcessKiller::Process &b)
{
    return a.pid == b.pid && a.startTime == b.startTime && a.executable == b.executable;
}

// Waits up to ms for the process of the pidfd to end.
bool waitForEnd(int pidfd, int ms)
{
    pollfd watched{pidfd, POLLIN, 0};
    int ready = -1;
    do {
        ready = poll(&watched, 1, ms);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

} // namespace

bool ProcessKiller::readProcess(qint64 pid, Process *process)
{
    if (!ownedByUs(readProcFile(pid, "status")))
        return false;
    quint64 startTime = 0;
    if (!startTimeOf(readProcFile(pid, "stat"), &startTime))
        return false;
    QString executable = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    // A program replaced while it runs still names its old place.
    const QLatin1String deleted(" (deleted)");
    if (executable.endsWith(deleted))
        executable.chop(deleted.size());
    if (executable.isEmpty())
        return false;
    process->pid = pid;
    process->startTime = startTime;
    process->executable = executable;
    return true;
}

QList<ProcessKiller::Process> ProcessKiller::find(const QStringList &names, const QString &installFolder)
{
    QList<Process> found;
    const QString folder = QFileInfo(installFolder).canonicalFilePath();
    if (folder.isEmpty() || folder == QLatin1String("/")) {
        qDebug() << "kill processes: no usable installation folder" << installFolder;
        return found;
    }
    QStringList wanted;
    for (const QString &name : names) {
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
            qDebug() << "kill processes: the name is refused" << name;
        else
            wanted.append(name);
    }
    const qint64 self = getpid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        Process process;
        // Entries vanish while the scan runs: such a process is skipped.
        if (!numeric || pid <= 0 || pid == self || !readProcess(pid, &process))
            continue;
        const QFileInfo executable(process.executable);
        if (process.executable.startsWith(folder + QLatin1Char('/')) && wanted.contains(executable.fileName()))
            found.append(process);
    }
    return found;
}

void ProcessKiller::killProcesses(const QStringList &names, const QString &installFolder)
{
    struct Held
    {
        Process process;
        int pidfd = -1;
    };
    QList<Held> held;
    for (const Process &process : find(names, installFolder)) {
        const int pidfd = pidfd_open(pid_t(process.pid), 0);
        Process again;
        if (pidfd >= 0 && readProcess(process.pid, &again) && sameProcess(process, again)) {
            qDebug() << "kill process" << process.pid << process.executable;
            if (pidfd_send_signal(pidfd, SIGTERM, nullptr, 0) == 0) {
                held.append({process, pidfd});
                continue;
            }
        }
        if (pidfd >= 0)
            close(pidfd);
    }
    const QDeadlineTimer grace(GraceMs);
    for (const Held &one : held) {
        if (!waitForEnd(one.pidfd, int(grace.remainingTime()))) {
            qDebug() << "kill process: still running after SIGTERM, sending SIGKILL" << one.process.pid;
            pidfd_send_signal(one.pidfd, SIGKILL, nullptr, 0);
            waitForEnd(one.pidfd, GraceMs);
        }
        close(one.pidfd);
    }
}
