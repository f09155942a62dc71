#include "CrashHandler.h"

#include "CrashPlan.h"
#include "CrashStackHelper.h"
#include "SignalStack.h"
#include "platform/DescriptorWrite.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <vector>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/ucontext.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct HandledSignal
{
    int number;
    const char *name;
};

constexpr HandledSignal kSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}, {SIGABRT, "SIGABRT"},
};
constexpr int kSignalCount = int(sizeof(kSignals) / sizeof(kSignals[0]));
constexpr int kMaxFrames = 128;
// The stack writer has this long to read every thread; the whole handler has
// the longer time, after which the process ends whatever it was waiting on.
constexpr int kStacksTimeoutMs = 15000;
constexpr unsigned kHandlerSeconds = 30;

std::atomic<const CrashPlan *> g_plan{nullptr};
std::atomic<pid_t> g_handlingThread{0};
struct sigaction g_previous[kSignalCount];
std::atomic<bool> g_installed{false};
void *g_altStack = nullptr;

// Plans published so far; normal context only. Never destroyed: a crash in
// the destructors of the exit still reads the current one.
QMutex g_plansMutex;

std::vector<std::unique_ptr<CrashPlan>> &publishedPlans()
{
    static auto *plans = new std::vector<std::unique_ptr<CrashPlan>>;
    return *plans;
}

// --- async-signal-safe helpers: no allocation, no locks, no stdio ---

void writeText(int fd, const char *text)
{
    DescriptorWrite::all(fd, text, strlen(text));
}

void writeUnsigned(int fd, unsigned long long value, unsigned base)
{
    char digits[32];
    int pos = int(sizeof(digits));
    do {
        digits[--pos] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value > 0 && pos > 0);
    DescriptorWrite::all(fd, digits + pos, sizeof(digits) - size_t(pos));
}

void writeSigned(int fd, long long value)
{
    if (value < 0) {
        writeText(fd, "-");
        writeUnsigned(fd, 0ull - static_cast<unsigned long long>(value), 10);
        return;
    }
    writeUnsigned(fd, static_cast<unsigned long long>(value), 10);
}

const char *signalName(int number)
{
    for (const HandledSignal &handled : kSignals) {
        if (handled.number == number)
            return handled.name;
    }
    return "UNKNOWN";
}

// The instruction that faulted, so the reader can drop the handler's own frames.
uintptr_t faultingInstruction(const void *context)
{
    if (!context)
        return 0;
    const auto *machine = static_cast<const ucontext_t *>(context);
#if defined(__x86_64__)
    return uintptr_t(machine->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return uintptr_t(machine->uc_mcontext.pc);
#else
    Q_UNUSED(machine);
    return 0;
#endif
}

// Without the stack writer the crashing thread unwinds itself. The unwinder
// may allocate (frames registered at run time by a JIT) or wait on a lock
// the crash left held; the handler's alarm ends the process then.
void writeOwnStack(int fd)
{
    char name[17] = {};
    prctl(PR_GET_NAME, name, 0, 0, 0);
    writeText(fd, "thread ");
    writeSigned(fd, syscall(SYS_gettid));
    writeText(fd, " ");
    writeText(fd, name);
    writeText(fd, "\n");
    void *frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    backtrace_symbols_fd(frames, count, fd);
}

// However the handler gets stuck (a lock of the broken process, a stack
// writer that hangs), the process ends: the alarm's default action.
void armHandlerAlarm()
{
    struct sigaction fallback{};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(SIGALRM, &fallback, nullptr);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    pthread_sigmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    alarm(kHandlerSeconds);
}

void appendCrashId(const CrashPlan &plan)
{
    if (!plan.crashIdFile())
        return;
    const int fd = open(plan.crashIdFile(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    struct stat info{};
    if (fstat(fd, &info) == 0 && info.st_size > 0)
        writeText(fd, ",");
    DescriptorWrite::all(fd, plan.eventId().data(), plan.eventId().size());
    fsync(fd);
    close(fd);
}

void copyReport(const CrashPlan &plan)
{
    if (!plan.reportCopy() || plan.reportFd() < 0 || lseek(plan.reportFd(), 0, SEEK_SET) != 0)
        return;
    const int target = open(plan.reportCopy(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (target < 0)
        return;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(plan.reportFd(), buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        DescriptorWrite::all(target, buffer, size_t(got));
    }
    fsync(target);
    close(target);
}

void writeReport(const CrashPlan &plan, int number, const siginfo_t *info, const void *context)
{
    const int fd = plan.reportFd();
    if (fd < 0)
        return;
    DescriptorWrite::all(fd, plan.header().data(), plan.header().size());
    writeText(fd, "signal ");
    writeSigned(fd, number);
    writeText(fd, "\nsignal_name ");
    writeText(fd, signalName(number));
    writeText(fd, "\ncode ");
    writeSigned(fd, info ? info->si_code : 0);
    writeText(fd, "\naddress 0x");
    writeUnsigned(fd, info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0, 16);
    writeText(fd, "\npc 0x");
    writeUnsigned(fd, faultingInstruction(context), 16);
    writeText(fd, "\npid ");
    writeSigned(fd, getpid());
    writeText(fd, "\nthread ");
    writeSigned(fd, syscall(SYS_gettid));
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    writeText(fd, "\ntime ");
    writeSigned(fd, now.tv_sec);
    writeText(fd, "\nbacktrace\n");
    if (!CrashStackHelper::writeStacks(fd, kStacksTimeoutMs)) {
        // The dump folder gets what there is, should the own unwinding hang.
        copyReport(plan);
        writeOwnStack(fd);
    }
    writeText(fd, "end\n");
    fsync(fd);
}

// The default action of the signal ends the process once the handler returns
// (the signal stays blocked until then), or at once when the fault repeats.
void dieWith(int number)
{
    struct sigaction fallback{};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(number, &fallback, nullptr);
    raise(number);
}

void onSignal(int number, siginfo_t *info, void *context)
{
    const pid_t self = pid_t(syscall(SYS_gettid));
    pid_t expected = 0;
    if (!g_handlingThread.compare_exchange_strong(expected, self)) {
        if (expected == self) {
            dieWith(number);   // a fault inside the handler itself
            return;
        }
        for (;;)
            pause();           // another thread is reporting; it ends the process
    }
    armHandlerAlarm();
    if (const CrashPlan *plan = g_plan.load()) {
        if (plan->flushAtCrash())
            plan->flushAtCrash()();
        writeReport(*plan, number, info, context);
        appendCrashId(*plan);
        copyReport(*plan);
        CrashHandler::startDetached(*plan);
    }
    dieWith(number);
}

} // namespace

bool CrashHandler::install()
{
    if (g_installed)
        return true;
    // backtrace() loads the unwinder on first use, which allocates: do it now.
    void *warmUp[4];
    backtrace(warmUp, 4);
    g_altStack = SignalStack::install();
    CrashStackHelper::start();
    struct sigaction action{};
    action.sa_sigaction = onSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i) {
        if (sigaction(kSignals[i].number, &action, &g_previous[i]) != 0) {
            qWarning("event report: cannot handle %s: %s", kSignals[i].name, strerror(errno));
            for (int j = 0; j < i; ++j)
                sigaction(kSignals[j].number, &g_previous[j], nullptr);
            SignalStack::remove(g_altStack);
            g_altStack = nullptr;
            CrashStackHelper::stop();
            return false;
        }
    }
    g_installed = true;
    return true;
}

void CrashHandler::guardThisThread()
{
    if (g_installed)
        SignalStack::installUntilThreadEnd();
}

void CrashHandler::publish(std::unique_ptr<CrashPlan> plan)
{
    QMutexLocker locker(&g_plansMutex);
    g_plan.store(plan.get());
    publishedPlans().push_back(std::move(plan));
}

const CrashPlan *CrashHandler::currentPlan()
{
    return g_plan.load();
}

bool CrashHandler::startDetached(const CrashPlan &plan)
{
    if (!plan.program() || access(plan.program(), X_OK) != 0)
        return false;
    const pid_t child = _Fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // The program must not hold the report: its lock tells a later start
        // whether the crashed run is gone.
        if (plan.reportFd() >= 0)
            close(plan.reportFd());
        const pid_t grandchild = _Fork();
        if (grandchild == 0) {
            setsid();
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            const int input = open("/dev/null", O_RDONLY);
            if (input > 0) {
                dup2(input, STDIN_FILENO);
                close(input);
            }
            execve(plan.program(), plan.argv(), plan.envp());
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
