/*
 * Keeps a child process at the other end of a socket pair and asks it for stacks with a single
 * byte. start() runs while the process is healthy and leaves the socket and the child's id in two
 * atomics. writeStacks() needs no more than these: it sends the request and relays the answer
 * until the child closes its end or time runs out. stop() takes both values back and reaps the
 * child.
 */
#include "CrashStackHelper.h"

#include "platform/DescriptorWrite.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

const char kProgramName[] = "ocuvi-crashstacks";
constexpr int kChannel = 3;   // the program's end of the socket
constexpr char kStacksStart[] = "thread ";

// Atomics, as a signal handler may read them at any moment and cannot take a lock. -1 and 0 stand
// for no helper.
std::atomic<int> g_socket{-1};
std::atomic<pid_t> g_pid{0};

long long monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// Waits for data until the deadline; false on time-out or error.
bool waitReadable(int fd, long long deadline)
{
    for (;;) {
        // Worked out anew in each round, so signals that interrupt poll cannot stretch the wait
        // beyond the deadline.
        const long long left = deadline - monotonicMs();
        if (left <= 0)
            return false;
        pollfd entry{fd, POLLIN, 0};
        const int ready = poll(&entry, 1, int(left));
        // A closed peer also ends up here; the read that follows then returns 0.
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

} // namespace

QString CrashStackHelper::programPath()
{
    Dl_info info{};
    // Looks up the file that holds this very function, so the folder is the library's and not that
    // of the running executable.
    if (dladdr(reinterpret_cast<void *>(&CrashStackHelper::programPath), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + QLatin1Char('/')
           + QLatin1String(kProgramName);
}

bool CrashStackHelper::start()
{
    if (isRunning())
        return true;
    const QByteArray program = QFile::encodeName(programPath());
    if (program.isEmpty() || access(program.constData(), X_OK) != 0) {
        qWarning("event report: %s is missing; a crash writes the crashing thread's stack only", kProgramName);
        return false;
    }
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    // Above the program's channel, so that dup2 always makes a fresh,
    // inherited descriptor 3.
    const int childEnd = fcntl(ends[1], F_DUPFD_CLOEXEC, kChannel + 1);
    close(ends[1]);
    if (childEnd < 0) {
        close(ends[0]);
        return false;
    }
    const QByteArray pid = QByteArray::number(getpid());
    char *const argv[] = {const_cast<char *>(program.constData()), const_cast<char *>(pid.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childEnd, kChannel);
    pid_t child = 0;
    const int result = posix_spawn(&child, program.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(childEnd);
    // posix_spawn returns the error number itself, so the message uses the result and not errno.
    if (result != 0) {
        qWarning("event report: %s cannot start: %s", kProgramName, strerror(result));
        close(ends[0]);
        return false;
    }
    // Where tracing is limited to one's own children, this program may trace
    // its parent all the same.
    prctl(PR_SET_PTRACER, child, 0, 0, 0);
    g_pid.store(child);
    // Stored last: writeStacks reads the socket first, so whoever sees the socket also finds the
    // child's id set.
    g_socket.store(ends[0]);
    return true;
}

void CrashStackHelper::stop()
{
    // exchange lets a second call find nothing to close. The socket is closed before waitpid,
    // because its end is the child's cue to exit; the other way round the wait could hang.
    const int fd = g_socket.exchange(-1);
    const pid_t pid = g_pid.exchange(0);
    if (fd >= 0)
        close(fd);
    if (pid <= 0)
        return;
    prctl(PR_SET_PTRACER, 0, 0, 0, 0);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

bool CrashStackHelper::isRunning()
{
    return g_socket.load() >= 0;
}

bool CrashStackHelper::writeStacks(int fd, int timeoutMs)
{
    const int channel = g_socket.load();
    const pid_t pid = g_pid.load();
    if (channel < 0 || pid <= 0)
        return false;
    const char request = 's';
    // MSG_NOSIGNAL turns a dead helper into an error here instead of a SIGPIPE.
    if (send(channel, &request, 1, MSG_NOSIGNAL) != 1)
        return false;
    // One deadline covers the whole answer, not each read.
    const long long deadline = monotonicMs() + timeoutMs;
    // Static, because 16 KB could overflow the small alternate stack a signal handler runs on.
    static char buffer[16384];
    bool first = true;
    bool stacks = false;
    for (;;) {
        if (!waitReadable(channel, deadline)) {
            kill(pid, SIGKILL);
            return stacks;
        }
        const ssize_t got = read(channel, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return stacks;
        // The start of the answer decides the result. An answer that opens differently is still
        // copied to fd, but returns false.
        if (first)
            stacks = size_t(got) >= sizeof kStacksStart - 1
                     && memcmp(buffer, kStacksStart, sizeof kStacksStart - 1) == 0;
        first = false;
        DescriptorWrite::all(fd, buffer, size_t(got));
    }
}
