// Tells ThreadSanitizer what Qt's locks do. Qt's library is not instrumented,
// so the sanitizer sees neither a QMutex taken nor a thread waited for, and
// reports every access they guard as a race. Preloaded into an instrumented
// test program, this library takes the place of Qt's lock, semaphore and
// thread-wait functions: each reports the operation through the sanitizer's
// annotations and calls Qt's own. Calls made inside Qt's library stay Qt's
// (it binds its own functions directly), as do its internal locks; queued
// calls, which Qt hands over under such a lock, get an edge of their own.
//
// The sanitizer's functions are weak: a program without the sanitizer that
// inherits the preload (a tool a test starts) runs Qt's functions unchanged.

#include <QDeadlineTimer>
#include <QEvent>
#include <QMetaMethod>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QThreadStorage>
#include <QWaitCondition>
#include <private/qobject_p.h>

#include <sanitizer/tsan_interface.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#pragma weak __tsan_mutex_destroy
#pragma weak __tsan_mutex_pre_lock
#pragma weak __tsan_mutex_post_lock
#pragma weak __tsan_mutex_pre_unlock
#pragma weak __tsan_mutex_post_unlock

extern "C" {
void AnnotateHappensBefore(const char *file, int line, const volatile void *address) __attribute__((weak));
void AnnotateHappensAfter(const char *file, int line, const volatile void *address) __attribute__((weak));
}

namespace {

bool sanitized()
{
    return __tsan_mutex_pre_lock != nullptr;
}

// Qt's own definition of a function this library replaces.
template <typename Function>
Function qtFunction(const char *symbol)
{
    void *found = dlvsym(RTLD_NEXT, symbol, "Qt_5");
    if (!found) {
        std::fprintf(stderr, "QtLockAnnotations: Qt has no %s\n", symbol);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

#define QT_FUNCTION(type, symbol) static const auto qt = qtFunction<type>(symbol)

// Each replacement carries the name of Qt's function (__asm__), so Qt's
// classes stay as they are declared.
#define REPLACES(symbol) __asm__(symbol) __attribute__((visibility("default")))

void happensBefore(const void *key)
{
    if (AnnotateHappensBefore)
        AnnotateHappensBefore(__FILE__, __LINE__, key);
}

void happensAfter(const void *key)
{
    if (AnnotateHappensAfter)
        AnnotateHappensAfter(__FILE__, __LINE__, key);
}

// Qt's own libraries take their locks in orders that are Qt's, through
// frames the sanitizer never sees, so no suppression can name them: a lock
// taken or let go from one of them gives its edges only and stays out of the
// sanitizer's lock-order graph. Set for the length of one replaced call.
class CallerScope
{
public:
    explicit CallerScope(const void *returnAddress)
        : m_outer(insideQtFlag())
    {
        insideQtFlag() = isQt(returnAddress);
    }
    ~CallerScope() { insideQtFlag() = m_outer; }
    CallerScope(const CallerScope &) = delete;
    CallerScope &operator=(const CallerScope &) = delete;

    static bool insideQt() { return insideQtFlag(); }

private:
    static bool &insideQtFlag()
    {
        static thread_local bool flag = false;
        return flag;
    }

    // Set once the thread's cache is destroyed: Qt's exit-time destructors
    // (QtQml's module registrations) still lock after the main thread's
    // thread_local objects are gone.
    static bool &cacheGone()
    {
        static thread_local bool gone = false;
        return gone;
    }

    struct KnownCallers
    {
        ~KnownCallers() { cacheGone() = true; }
        std::unordered_map<const void *, bool> map;
    };

    static bool inQtLibrary(const void *address)
    {
        Dl_info info;
        return dladdr(address, &info) && info.dli_fname
            && (std::strstr(info.dli_fname, "/libQt5") || std::strstr(info.dli_fname, "/qt5/plugins/"));
    }

    static bool isQt(const void *address)
    {
        if (cacheGone())
            return inQtLibrary(address);
        static thread_local KnownCallers known;
        const auto found = known.map.find(address);
        if (found != known.map.end())
            return found->second;
        const bool qt = inQtLibrary(address);
        known.map.emplace(address, qt);
        return qt;
    }

    const bool m_outer;
};

// In each replaced function that takes or lets go of a lock.
#define CALLER_SCOPE const CallerScope callerScope(__builtin_return_address(0))

void beforeLock(void *lock, unsigned flags)
{
    if (sanitized() && !CallerScope::insideQt())
        __tsan_mutex_pre_lock(lock, flags);
}

// A lock's own key for its destruction, beside the sanitizer's state of it.
const void *destructionKey(void *lock)
{
    return static_cast<char *>(lock) + 1;
}

// The locks this thread took where the sanitizer saw the taking. Qt's inline
// code (a QMutexLocker in a Qt header) can take a lock unseen and let it go
// from the project's code; that letting go only orders, as inside Qt.
class SeenHolds
{
public:
    static void taken(void *lock) { ++holds()[lock]; }

    // True when the sanitizer saw this thread take the lock.
    static bool released(void *lock)
    {
        const auto found = holds().find(lock);
        if (found == holds().end())
            return false;
        if (--found->second == 0)
            holds().erase(found);
        return true;
    }

    static void forget(void *lock) { holds().erase(lock); }

private:
    static std::unordered_map<void *, int> &holds()
    {
        static thread_local std::unordered_map<void *, int> counts;
        return counts;
    }
};

void afterLock(void *lock, unsigned flags, bool taken)
{
    if (!sanitized())
        return;
    if (!CallerScope::insideQt()) {
        __tsan_mutex_post_lock(lock, taken ? flags : flags | __tsan_mutex_try_lock_failed, 0);
        if (taken)
            SeenHolds::taken(lock);
    } else if (taken) {
        happensAfter(lock);
    }
    if (taken)
        happensBefore(destructionKey(lock));
}

// True when the sanitizer is told of the letting go (and so of its end).
bool beforeUnlock(void *lock, unsigned flags)
{
    if (!sanitized())
        return false;
    if (CallerScope::insideQt() || !SeenHolds::released(lock)) {
        happensBefore(lock);
        return false;
    }
    __tsan_mutex_pre_unlock(lock, flags);
    return true;
}

void afterUnlock(void *lock, unsigned flags, bool told)
{
    if (told)
        __tsan_mutex_post_unlock(lock, flags);
}

// Qt's libraries often let go of a lock through inline code the sanitizer
// never sees; a lock is destroyed only after its last holder let go, so
// every taking of it happens before its destruction.
void destroyed(void *lock)
{
    if (!sanitized())
        return;
    happensAfter(destructionKey(lock));
    SeenHolds::forget(lock);
    __tsan_mutex_destroy(lock, 0);
}

// A wait or acquire that succeeded happens after what the key released.
bool succeededAfter(const void *key, bool succeeded)
{
    if (succeeded)
        happensAfter(key);
    return succeeded;
}

// QReadWriteLock::unlock does not say whether it ends a read or a write
// lock; each thread keeps the read-write locks it holds, latest last.
class HeldReadWriteLocks
{
public:
    static void taken(QReadWriteLock *lock, unsigned flags) { held().push_back({lock, flags}); }

    // The flags the lock was last taken with on this thread.
    static unsigned flags(QReadWriteLock *lock)
    {
        for (auto entry = held().rbegin(); entry != held().rend(); ++entry) {
            if (entry->lock == lock)
                return entry->flags;
        }
        return 0;
    }

    static unsigned released(QReadWriteLock *lock)
    {
        auto &list = held();
        for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
            if (entry->lock == lock) {
                const unsigned flags = entry->flags;
                list.erase(std::next(entry).base());
                return flags;
            }
        }
        return 0;
    }

private:
    struct Entry
    {
        QReadWriteLock *lock;
        unsigned flags;
    };

    static std::vector<Entry> &held()
    {
        static thread_local std::vector<Entry> list;
        return list;
    }
};

// Takes a read-write lock through Qt's function; true when taken.
template <typename Take>
bool takeReadWrite(QReadWriteLock *lock, unsigned flags, Take take)
{
    beforeLock(lock, flags);
    const bool taken = take();
    afterLock(lock, flags, taken);
    if (taken)
        HeldReadWriteLocks::taken(lock, flags & __tsan_mutex_read_lock);
    return taken;
}

// QWaitCondition::wait releases the lock and takes it again inside Qt.
template <typename Lock, typename Wait>
bool waitReleasing(Lock *lock, unsigned flags, Wait wait)
{
    afterUnlock(lock, flags, beforeUnlock(lock, flags));
    const bool woken = wait();
    beforeLock(lock, flags);
    afterLock(lock, flags, true);
    return woken;
}

// The keys of an object's edges live in a table of their own, never in the
// object: a sender deleted on its own thread while its receiver gives the
// edge, or a slot that deletes its receiver, would leave the sanitizer
// working on freed memory (it crashed inside its own clocks). Two objects
// that share a slot only get more edges than they need.
enum class ObjectEdge { Receiver, Return, Quit, End, Count };

const void *objectKey(const void *object, ObjectEdge edge)
{
    static char keys[1 << 16];
    const std::uintptr_t slot = (reinterpret_cast<std::uintptr_t>(object) >> 3) * std::uintptr_t(ObjectEdge::Count)
        + std::uintptr_t(edge);
    return &keys[slot % sizeof keys];
}

const void *quitKey(QThread *thread)
{
    return objectKey(thread, ObjectEdge::Quit);
}

// A thread's end happens before a QThread::wait that returns true. Qt emits
// finished() on the ending thread, deletes the objects whose deletion waits
// for it, then drops the thread's QThreadStorage data and only then lets a
// wait return: the marker, kept there, goes after every deletion, whichever
// connection to finished() came first.
class ThreadEndMarker
{
public:
    explicit ThreadEndMarker(QThread *thread)
        : m_thread(thread)
    {
    }
    ~ThreadEndMarker() { happensBefore(objectKey(m_thread, ObjectEdge::End)); }

private:
    QThread *const m_thread;
};

class ThreadEnds : public QObject
{
    Q_OBJECT

public:
    static void watch(QThread *thread)
    {
        static ThreadEnds *const ends = new ThreadEnds;   // lives as long as the process
        QObject::connect(thread, &QThread::finished, ends, &ThreadEnds::ended,
                         Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    }

private slots:
    // On the ending thread. A quit reaches the thread's event loop under a
    // lock inside Qt, so what the quitting thread did before comes first.
    void ended()
    {
        QThread *thread = QThread::currentThread();
        happensAfter(quitKey(thread));
        markers().setLocalData(new ThreadEndMarker(thread));
    }

private:
    static QThreadStorage<ThreadEndMarker *> &markers()
    {
        static auto *const storage = new QThreadStorage<ThreadEndMarker *>;   // as long as the process
        return *storage;
    }
};

// A blocking queued signal returns once its receiver ran the call; Qt waits
// for that on a semaphore of its own. The receiver's call releases under the
// sender's key, which the sender's emission takes when it returns. A plain
// queued call releases the same key: a later emission of that sender then
// counts as after it, a little more than Qt promises.
const void *returnKey(const QObject *sender)
{
    return objectKey(sender, ObjectEdge::Return);
}

const void *receiverKey(const QObject *receiver)
{
    return objectKey(receiver, ObjectEdge::Receiver);
}

// A queued signal's receivers are Qt's to know: every emission counts as
// released under this one key.
const char queuedSignals = 0;

// A pool hands a runnable to one of its threads under its own lock, inside
// Qt. The runnable goes in wrapped: the start releases under the wrapper,
// whose run() acquires before the runnable's own. The wrapper deletes the
// runnable as the pool would have: after its last run, when it asks for
// that, and also when the pool clears it from its queue unrun.
class HandOver : public QRunnable
{
public:
    explicit HandOver(QRunnable *inner)
        : m_inner(inner)
        , m_deletes(inner->autoDelete())
    {
        setAutoDelete(true);
        if (m_deletes)
            count(+1);
        happensBefore(this);
    }
    ~HandOver() override
    {
        if (m_inner && m_deletes)
            endOne();
    }
    HandOver(const HandOver &) = delete;
    HandOver &operator=(const HandOver &) = delete;

    void run() override
    {
        happensAfter(this);
        m_inner->run();
    }
    // tryStart refused: the caller keeps its runnable.
    void giveBack()
    {
        if (m_deletes)
            count(-1);
        m_inner = nullptr;
    }

private:
    // True when no start of the runnable is left.
    bool count(int change)
    {
        std::lock_guard<std::mutex> lock(startsMutex());
        int &left = starts()[m_inner];
        left += change;
        if (left > 0)
            return false;
        starts().erase(m_inner);
        return true;
    }
    void endOne()
    {
        if (count(-1))
            delete m_inner;
    }
    // Starts of one self-deleting runnable not yet ended.
    static std::unordered_map<QRunnable *, int> &starts()
    {
        static auto *const counts = new std::unordered_map<QRunnable *, int>;   // as long as the process
        return *counts;
    }
    static std::mutex &startsMutex()
    {
        static auto *const mutex = new std::mutex;
        return *mutex;
    }

    QRunnable *m_inner;
    const bool m_deletes;
};

// A function handed to a pool: the same edge, keyed by a token of its own.
std::function<void()> handedOver(std::function<void()> function)
{
    auto key = std::make_shared<char>(0);
    happensBefore(key.get());
    return [function = std::move(function), key] {
        happensAfter(key.get());
        function();
    };
}

} // namespace

extern "C" {

void mutexLock(QMutex *mutex) REPLACES("_ZN6QMutex4lockEv");
void mutexLock(QMutex *mutex)
{
    QT_FUNCTION(void (*)(QMutex *), "_ZN6QMutex4lockEv");
    CALLER_SCOPE;
    beforeLock(mutex, 0);
    qt(mutex);
    afterLock(mutex, 0, true);
}

bool mutexTryLock(QMutex *mutex, int timeout) REPLACES("_ZN6QMutex7tryLockEi");
bool mutexTryLock(QMutex *mutex, int timeout)
{
    QT_FUNCTION(bool (*)(QMutex *, int), "_ZN6QMutex7tryLockEi");
    CALLER_SCOPE;
    beforeLock(mutex, __tsan_mutex_try_lock);
    const bool taken = qt(mutex, timeout);
    afterLock(mutex, __tsan_mutex_try_lock, taken);
    return taken;
}

void mutexUnlock(QMutex *mutex) REPLACES("_ZN6QMutex6unlockEv");
void mutexUnlock(QMutex *mutex)
{
    QT_FUNCTION(void (*)(QMutex *), "_ZN6QMutex6unlockEv");
    CALLER_SCOPE;
    const bool told = beforeUnlock(mutex, 0);
    qt(mutex);
    afterUnlock(mutex, 0, told);
}

void mutexDestroy(QMutex *mutex) REPLACES("_ZN6QMutexD1Ev");
void mutexDestroy(QMutex *mutex)
{
    QT_FUNCTION(void (*)(QMutex *), "_ZN6QMutexD1Ev");
    destroyed(mutex);
    qt(mutex);
}

void recursiveMutexDestroy(QRecursiveMutex *mutex) REPLACES("_ZN15QRecursiveMutexD1Ev");
void recursiveMutexDestroy(QRecursiveMutex *mutex)
{
    QT_FUNCTION(void (*)(QRecursiveMutex *), "_ZN15QRecursiveMutexD1Ev");
    destroyed(mutex);
    qt(mutex);
}

void readWriteLockForRead(QReadWriteLock *lock) REPLACES("_ZN14QReadWriteLock11lockForReadEv");
void readWriteLockForRead(QReadWriteLock *lock)
{
    QT_FUNCTION(void (*)(QReadWriteLock *), "_ZN14QReadWriteLock11lockForReadEv");
    CALLER_SCOPE;
    takeReadWrite(lock, __tsan_mutex_read_lock, [lock] {
        qt(lock);
        return true;
    });
}

bool readWriteTryLockForRead(QReadWriteLock *lock) REPLACES("_ZN14QReadWriteLock14tryLockForReadEv");
bool readWriteTryLockForRead(QReadWriteLock *lock)
{
    QT_FUNCTION(bool (*)(QReadWriteLock *), "_ZN14QReadWriteLock14tryLockForReadEv");
    CALLER_SCOPE;
    return takeReadWrite(lock, __tsan_mutex_try_read_lock, [lock] { return qt(lock); });
}

bool readWriteTryLockForReadWithin(QReadWriteLock *lock, int timeout) REPLACES("_ZN14QReadWriteLock14tryLockForReadEi");
bool readWriteTryLockForReadWithin(QReadWriteLock *lock, int timeout)
{
    QT_FUNCTION(bool (*)(QReadWriteLock *, int), "_ZN14QReadWriteLock14tryLockForReadEi");
    CALLER_SCOPE;
    return takeReadWrite(lock, __tsan_mutex_try_read_lock, [lock, timeout] { return qt(lock, timeout); });
}

void readWriteLockForWrite(QReadWriteLock *lock) REPLACES("_ZN14QReadWriteLock12lockForWriteEv");
void readWriteLockForWrite(QReadWriteLock *lock)
{
    QT_FUNCTION(void (*)(QReadWriteLock *), "_ZN14QReadWriteLock12lockForWriteEv");
    CALLER_SCOPE;
    takeReadWrite(lock, 0, [lock] {
        qt(lock);
        return true;
    });
}

bool readWriteTryLockForWrite(QReadWriteLock *lock) REPLACES("_ZN14QReadWriteLock15tryLockForWriteEv");
bool readWriteTryLockForWrite(QReadWriteLock *lock)
{
    QT_FUNCTION(bool (*)(QReadWriteLock *), "_ZN14QReadWriteLock15tryLockForWriteEv");
    CALLER_SCOPE;
    return takeReadWrite(lock, __tsan_mutex_try_lock, [lock] { return qt(lock); });
}

bool readWriteTryLockForWriteWithin(QReadWriteLock *lock, int timeout) REPLACES("_ZN14QReadWriteLock15tryLockForWriteEi");
bool readWriteTryLockForWriteWithin(QReadWriteLock *lock, int timeout)
{
    QT_FUNCTION(bool (*)(QReadWriteLock *, int), "_ZN14QReadWriteLock15tryLockForWriteEi");
    CALLER_SCOPE;
    return takeReadWrite(lock, __tsan_mutex_try_lock, [lock, timeout] { return qt(lock, timeout); });
}

void readWriteUnlock(QReadWriteLock *lock) REPLACES("_ZN14QReadWriteLock6unlockEv");
void readWriteUnlock(QReadWriteLock *lock)
{
    QT_FUNCTION(void (*)(QReadWriteLock *), "_ZN14QReadWriteLock6unlockEv");
    CALLER_SCOPE;
    const unsigned flags = HeldReadWriteLocks::released(lock);
    const bool told = beforeUnlock(lock, flags);
    qt(lock);
    afterUnlock(lock, flags, told);
}

void readWriteDestroy(QReadWriteLock *lock) REPLACES("_ZN14QReadWriteLockD1Ev");
void readWriteDestroy(QReadWriteLock *lock)
{
    QT_FUNCTION(void (*)(QReadWriteLock *), "_ZN14QReadWriteLockD1Ev");
    destroyed(lock);
    qt(lock);
}

bool conditionWaitMutex(QWaitCondition *condition, QMutex *mutex, QDeadlineTimer deadline)
    REPLACES("_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
bool conditionWaitMutex(QWaitCondition *condition, QMutex *mutex, QDeadlineTimer deadline)
{
    QT_FUNCTION(bool (*)(QWaitCondition *, QMutex *, QDeadlineTimer),
                "_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    CALLER_SCOPE;
    return waitReleasing(mutex, 0, [=] { return qt(condition, mutex, deadline); });
}

bool conditionWaitMutexMs(QWaitCondition *condition, QMutex *mutex, unsigned long time)
    REPLACES("_ZN14QWaitCondition4waitEP6QMutexm");
bool conditionWaitMutexMs(QWaitCondition *condition, QMutex *mutex, unsigned long time)
{
    QT_FUNCTION(bool (*)(QWaitCondition *, QMutex *, unsigned long), "_ZN14QWaitCondition4waitEP6QMutexm");
    CALLER_SCOPE;
    return waitReleasing(mutex, 0, [=] { return qt(condition, mutex, time); });
}

bool conditionWaitReadWrite(QWaitCondition *condition, QReadWriteLock *lock, QDeadlineTimer deadline)
    REPLACES("_ZN14QWaitCondition4waitEP14QReadWriteLock14QDeadlineTimer");
bool conditionWaitReadWrite(QWaitCondition *condition, QReadWriteLock *lock, QDeadlineTimer deadline)
{
    QT_FUNCTION(bool (*)(QWaitCondition *, QReadWriteLock *, QDeadlineTimer),
                "_ZN14QWaitCondition4waitEP14QReadWriteLock14QDeadlineTimer");
    CALLER_SCOPE;
    return waitReleasing(lock, HeldReadWriteLocks::flags(lock), [=] { return qt(condition, lock, deadline); });
}

bool conditionWaitReadWriteMs(QWaitCondition *condition, QReadWriteLock *lock, unsigned long time)
    REPLACES("_ZN14QWaitCondition4waitEP14QReadWriteLockm");
bool conditionWaitReadWriteMs(QWaitCondition *condition, QReadWriteLock *lock, unsigned long time)
{
    QT_FUNCTION(bool (*)(QWaitCondition *, QReadWriteLock *, unsigned long),
                "_ZN14QWaitCondition4waitEP14QReadWriteLockm");
    CALLER_SCOPE;
    return waitReleasing(lock, HeldReadWriteLocks::flags(lock), [=] { return qt(condition, lock, time); });
}

void semaphoreAcquire(QSemaphore *semaphore, int n) REPLACES("_ZN10QSemaphore7acquireEi");
void semaphoreAcquire(QSemaphore *semaphore, int n)
{
    QT_FUNCTION(void (*)(QSemaphore *, int), "_ZN10QSemaphore7acquireEi");
    qt(semaphore, n);
    happensAfter(semaphore);
}

bool semaphoreTryAcquire(QSemaphore *semaphore, int n) REPLACES("_ZN10QSemaphore10tryAcquireEi");
bool semaphoreTryAcquire(QSemaphore *semaphore, int n)
{
    QT_FUNCTION(bool (*)(QSemaphore *, int), "_ZN10QSemaphore10tryAcquireEi");
    return succeededAfter(semaphore, qt(semaphore, n));
}

bool semaphoreTryAcquireWithin(QSemaphore *semaphore, int n, int timeout) REPLACES("_ZN10QSemaphore10tryAcquireEii");
bool semaphoreTryAcquireWithin(QSemaphore *semaphore, int n, int timeout)
{
    QT_FUNCTION(bool (*)(QSemaphore *, int, int), "_ZN10QSemaphore10tryAcquireEii");
    return succeededAfter(semaphore, qt(semaphore, n, timeout));
}

void semaphoreRelease(QSemaphore *semaphore, int n) REPLACES("_ZN10QSemaphore7releaseEi");
void semaphoreRelease(QSemaphore *semaphore, int n)
{
    QT_FUNCTION(void (*)(QSemaphore *, int), "_ZN10QSemaphore7releaseEi");
    happensBefore(semaphore);
    qt(semaphore, n);
}

void threadStart(QThread *thread, QThread::Priority priority) REPLACES("_ZN7QThread5startENS_8PriorityE");
void threadStart(QThread *thread, QThread::Priority priority)
{
    QT_FUNCTION(void (*)(QThread *, QThread::Priority), "_ZN7QThread5startENS_8PriorityE");
    ThreadEnds::watch(thread);
    qt(thread, priority);
}

void threadExit(QThread *thread, int code) REPLACES("_ZN7QThread4exitEi");
void threadExit(QThread *thread, int code)
{
    QT_FUNCTION(void (*)(QThread *, int), "_ZN7QThread4exitEi");
    happensBefore(quitKey(thread));
    qt(thread, code);
}

void threadQuit(QThread *thread) REPLACES("_ZN7QThread4quitEv");
void threadQuit(QThread *thread)
{
    QT_FUNCTION(void (*)(QThread *), "_ZN7QThread4quitEv");
    happensBefore(quitKey(thread));
    qt(thread);
}

bool threadWait(QThread *thread, QDeadlineTimer deadline) REPLACES("_ZN7QThread4waitE14QDeadlineTimer");
bool threadWait(QThread *thread, QDeadlineTimer deadline)
{
    QT_FUNCTION(bool (*)(QThread *, QDeadlineTimer), "_ZN7QThread4waitE14QDeadlineTimer");
    return succeededAfter(objectKey(thread, ObjectEdge::End), qt(thread, deadline));
}

bool threadWaitMs(QThread *thread, unsigned long time) REPLACES("_ZN7QThread4waitEm");
bool threadWaitMs(QThread *thread, unsigned long time)
{
    QT_FUNCTION(bool (*)(QThread *, unsigned long), "_ZN7QThread4waitEm");
    return succeededAfter(objectKey(thread, ObjectEdge::End), qt(thread, time));
}

// What the sender did before a queued call happens before the receiver runs
// it, and what the receiver did happens before a blocking caller goes on.
// Qt's own classes' calls to event() stay inside Qt; the project's classes
// and widgets reach this one. A receiver that is a plain QObject (or another
// class of Qt's own) is therefore not seen: queued and blocking calls go to
// objects of the project's classes.
bool objectEvent(QObject *receiver, QEvent *event) REPLACES("_ZN7QObject5eventEP6QEvent");
bool objectEvent(QObject *receiver, QEvent *event)
{
    QT_FUNCTION(bool (*)(QObject *, QEvent *), "_ZN7QObject5eventEP6QEvent");
    if (event->type() != QEvent::MetaCall)
        return qt(receiver, event);
    const QObject *sender = static_cast<QAbstractMetaCallEvent *>(event)->sender();
    happensAfter(receiverKey(receiver));
    happensAfter(&queuedSignals);
    const bool handled = qt(receiver, event);
    happensBefore(receiverKey(receiver));
    if (sender)
        happensBefore(returnKey(sender));
    return handled;
}

bool invokeMethodImpl(QObject *receiver, QtPrivate::QSlotObjectBase *slot, Qt::ConnectionType type, void *ret)
    REPLACES("_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv");
bool invokeMethodImpl(QObject *receiver, QtPrivate::QSlotObjectBase *slot, Qt::ConnectionType type, void *ret)
{
    QT_FUNCTION(bool (*)(QObject *, QtPrivate::QSlotObjectBase *, Qt::ConnectionType, void *),
                "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv");
    happensBefore(receiverKey(receiver));
    const bool invoked = qt(receiver, slot, type, ret);
    if (type == Qt::BlockingQueuedConnection)
        happensAfter(receiverKey(receiver));
    return invoked;
}

// The signals of moc's code. Qt copies a queued signal's arguments inside
// the call, after the release before it: for a signal with arguments the
// release after it orders those copies before every receiver that runs the
// call once the emission has returned. A receiver that runs it sooner meets
// the copy still in the sender's recent history, where the suppression of
// the type's copy helper finds it. Each release costs the sanitizer a clock
// merge under one lock every emitting thread takes: signals without
// arguments (moc lists a class's signals first, so the local index is the
// method's) do without the second.
void metaObjectActivate(QObject *sender, const QMetaObject *meta, int index, void **arguments)
    REPLACES("_ZN11QMetaObject8activateEP7QObjectPKS_iPPv");
void metaObjectActivate(QObject *sender, const QMetaObject *meta, int index, void **arguments)
{
    QT_FUNCTION(void (*)(QObject *, const QMetaObject *, int, void **), "_ZN11QMetaObject8activateEP7QObjectPKS_iPPv");
    happensBefore(&queuedSignals);
    qt(sender, meta, index, arguments);
    if (meta->method(meta->methodOffset() + index).parameterCount() > 0)
        happensBefore(&queuedSignals);
    happensAfter(returnKey(sender));
}

void poolStart(QThreadPool *pool, QRunnable *runnable, int priority) REPLACES("_ZN11QThreadPool5startEP9QRunnablei");
void poolStart(QThreadPool *pool, QRunnable *runnable, int priority)
{
    QT_FUNCTION(void (*)(QThreadPool *, QRunnable *, int), "_ZN11QThreadPool5startEP9QRunnablei");
    qt(pool, runnable && sanitized() ? new HandOver(runnable) : runnable, priority);
}

bool poolTryStart(QThreadPool *pool, QRunnable *runnable) REPLACES("_ZN11QThreadPool8tryStartEP9QRunnable");
bool poolTryStart(QThreadPool *pool, QRunnable *runnable)
{
    QT_FUNCTION(bool (*)(QThreadPool *, QRunnable *), "_ZN11QThreadPool8tryStartEP9QRunnable");
    if (!runnable || !sanitized())
        return qt(pool, runnable);
    auto *handOver = new HandOver(runnable);
    if (qt(pool, handOver))
        return true;
    handOver->giveBack();
    delete handOver;
    return false;
}

void poolStartFunction(QThreadPool *pool, std::function<void()> *function, int priority)
    REPLACES("_ZN11QThreadPool5startESt8functionIFvvEEi");
void poolStartFunction(QThreadPool *pool, std::function<void()> *function, int priority)
{
    QT_FUNCTION(void (*)(QThreadPool *, std::function<void()> *, int), "_ZN11QThreadPool5startESt8functionIFvvEEi");
    if (!sanitized() || !*function) {
        qt(pool, function, priority);
        return;
    }
    std::function<void()> wrapped = handedOver(std::move(*function));
    qt(pool, &wrapped, priority);
}

bool poolTryStartFunction(QThreadPool *pool, std::function<void()> *function)
    REPLACES("_ZN11QThreadPool8tryStartESt8functionIFvvEE");
bool poolTryStartFunction(QThreadPool *pool, std::function<void()> *function)
{
    QT_FUNCTION(bool (*)(QThreadPool *, std::function<void()> *), "_ZN11QThreadPool8tryStartESt8functionIFvvEE");
    if (!sanitized() || !*function)
        return qt(pool, function);
    std::function<void()> wrapped = handedOver(*function);
    return qt(pool, &wrapped);
}

} // extern "C"

#include "QtLockAnnotations.moc"
