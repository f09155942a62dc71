/*
 * Runs one process-wide session behind a mutex. init() closes the session before it, turns reports
 * of crashed runs into stored events, arms crash capture and starts the sender. captureEvent()
 * completes an event, writes it to the store and only then queues the file's path for sending, so
 * the disk copy exists before the network is involved. Changes to tags, user, report copy or crash
 * action rebuild the plan that the crash handler reads. Hooks supplied by the caller run with the
 * mutex released.
 */
#include "EventReport.h"

#include "CrashHandler.h"
#include "CrashPlan.h"
#include "CrashReportFolder.h"
#include "CrashReportReader.h"
#include "EventDsn.h"
#include "EventReportLog.h"
#include "EventScope.h"
#include "EventSender.h"
#include "EventStore.h"
#include "platform/FileQuarantine.h"
#include "ModuleList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QUuid>

#include <unistd.h>

namespace {

constexpr int kMaxKeptEvents = 100;
constexpr int kCloseTimeoutMs = 2000;

struct Session
{
    // Guards the fields below. It is not recursive, so no code that holds it may call a public
    // method of EventReport.
    QMutex mutex;
    bool initialized = false;
    EventReportOptions options;
    EventScope scope;
    EventStore store;
    EventDsn dsn;
    // Null while no valid DSN is set or the session is closed; events are then stored but not
    // queued.
    EventSender *sender = nullptr;
    QString lastEventId;
    QString crashEventId;
    QString crashReportPath;
    int reportFd = -1;
    QString reportCopy;
    CrashAction crashAction;
};

Session &session()
{
    static Session state;
    return state;
}

QString newEventId()
{
    // Id128 gives 32 hexadecimal digits without braces or dashes.
    return QUuid::createUuid().toString(QUuid::Id128);
}

QString isoNow()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

bool makePrivateFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        return false;
    // Events and crash reports can hold user data, so only the owner gets access.
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Rebuilds the buffers the crash handler reads. Caller holds the mutex.
void publishPlan(Session &state)
{
    // Values set before init are merely kept in the session; prepareCrashCapture publishes them
    // later.
    if (!state.initialized)
        return;
    CrashPlan::Inputs inputs;
    inputs.reportFd = state.reportFd;
    inputs.eventId = state.crashEventId;
    inputs.scope = state.scope.crashScope();
    inputs.crashIdFile = state.options.crashIdFile;
    inputs.reportCopy = state.reportCopy;
    inputs.action = state.crashAction;
    inputs.flushAtCrash = state.options.flushAtCrash;
    CrashHandler::publish(std::make_unique<CrashPlan>(inputs));
}

void queueForSending(Session &state, const QString &path)
{
    EventSender *sender = state.sender;
    // The queued call makes send run in the sender's own thread, whichever thread captured the
    // event. Qt discards calls still queued when their object is deleted.
    if (sender)
        QMetaObject::invokeMethod(sender, [sender, path] { sender->send(path); }, Qt::QueuedConnection);
}

// The next-start pass: each report an earlier run left becomes a crash event.
void convertLeftReports(const QString &folder,
                        const std::function<QJsonObject(QJsonObject, const QString &)> &onCrash,
                        const EventStore &store)
{
    const QStringList reports = CrashReportFolder::leftReports(folder);
    for (const QString &report : reports) {
        QJsonObject event;
        QString error;
        if (!CrashReportReader::toEvent(report, &event, &error)) {
            qWarning("event report: %s is no crash report (%s)", qPrintable(report), qPrintable(error));
            FileQuarantine::keepAside(report);
            // One unreadable report does not keep the rest from being converted.
            continue;
        }
        qInfo("event report: the previous run crashed, event %s", qPrintable(event.value("event_id").toString()));
        // The hook may change the event, or return an empty one to drop it.
        if (onCrash)
            event = onCrash(event, report);
        // The report goes only once its event is stored or deliberately dropped. After a failed
        // write it stays and the next start tries again.
        if (event.isEmpty() || store.write(event))
            QFile::remove(report);
    }
}

void startSession(Session &state, const EventReportOptions &options)
{
    state.options = options;
    state.scope.reset(options.release, options.environment);
    state.store = EventStore(options.databasePath + QStringLiteral("/events"));
    // A blank DSN is a normal setting and gives no warning, unlike one that parse refuses. In both
    // cases events are stored without being sent.
    state.dsn = options.dsn.trimmed().isEmpty() ? EventDsn() : EventDsn::parse(options.dsn);
    if (!options.dsn.trimmed().isEmpty() && !state.dsn.isValid())
        qWarning("event report: the DSN is refused (%s); events are kept and not sent", qPrintable(state.dsn.error()));
    state.lastEventId.clear();
    state.initialized = true;
}

// The earlier session's report, still empty, goes only once the new plan
// is published: a crash in between writes into the earlier one.
void prepareCrashCapture(Session &state, const QString &crashFolder)
{
    // Saved first, because createReport below replaces both values.
    const int earlierFd = state.reportFd;
    const QString earlierReport = state.crashReportPath;
    // Fixed before any crash happens, so the id can be read in advance with crashEventId(). It
    // also names the report file.
    state.crashEventId = newEventId();
    state.reportFd = CrashReportFolder::createReport(crashFolder, state.crashEventId, &state.crashReportPath);
    if (!CrashHandler::install())
        qWarning("event report: crashes are not captured");
    publishPlan(state);
    if (earlierFd >= 0) {
        ::close(earlierFd);
        QFile::remove(earlierReport);
    }
}

// The sender lives on the thread that called init, the main thread: Qt's
// network layer needs that thread's event loop anyway, and every request is
// asynchronous, so no caller waits for the network.
void startSender(Session &state)
{
    if (!state.dsn.isValid())
        return;
    state.sender = new EventSender(state.dsn);
    // Includes events that earlier sessions could not send and those just made from crash reports.
    const QStringList pending = state.store.pending();
    for (const QString &path : pending)
        queueForSending(state, path);
}

} // namespace

QLoggingCategory &lcEventReport()
{
    static QLoggingCategory category("ocuvi.eventreport", QtInfoMsg);
    return category;
}

int EventReport::init(const EventReportOptions &options)
{
    // Makes a repeated init start afresh; without an open session it does nothing.
    close();
    const QString crashFolder = options.databasePath + QStringLiteral("/crashes");
    if (options.databasePath.isEmpty() || !makePrivateFolder(options.databasePath + QStringLiteral("/events"))
        || !makePrivateFolder(crashFolder)) {
        qWarning("event report: the database folder \"%s\" is not usable", qPrintable(options.databasePath));
        // Returns with the session closed, so later captures give an empty id.
        return 1;
    }
    lcEventReport().setEnabled(QtDebugMsg, options.debug);
    Session &state = session();
    {
        QMutexLocker locker(&state.mutex);
        startSession(state, options);
    }
    // Runs without the mutex, since onCrash is the caller's code and may call back into this
    // class. On a repeated init the previous session's report is still open and locked, so the
    // scan passes over it.
    convertLeftReports(crashFolder, options.onCrash, EventStore(options.databasePath + QStringLiteral("/events")));
    QMutexLocker locker(&state.mutex);
    prepareCrashCapture(state, crashFolder);
    // Comes before startSender, so that files about to be pruned are not queued.
    state.store.prune(kMaxKeptEvents);
    startSender(state);
    qCDebug(lcEventReport) << "event report ready; database" << options.databasePath << "sending"
                           << state.dsn.isValid() << "traces sample rate" << options.tracesSampleRate;
    return 0;
}

void EventReport::close()
{
    Session &state = session();
    EventSender *sender = nullptr;
    {
        QMutexLocker locker(&state.mutex);
        if (!state.initialized)
            return;
        // The flag and the sender are taken under the mutex and the draining is done outside it.
        // Other threads are thus not held up for as long as the drain lasts, and find the session
        // closed at once.
        state.initialized = false;
        sender = state.sender;
        state.sender = nullptr;
    }
    // A blocking queued call to the current thread would deadlock, so here the sender is drained
    // directly. From another thread the call waits for the sender's event loop, which has to be
    // running.
    if (sender && sender->thread() == QThread::currentThread()) {
        sender->drain(kCloseTimeoutMs);
        delete sender;
    } else if (sender) {
        QMetaObject::invokeMethod(sender, [sender] { sender->drain(kCloseTimeoutMs); }, Qt::BlockingQueuedConnection);
        // Deletion is left to the sender's own thread, where its pending events are handled.
        sender->deleteLater();
    }
    // Crash capture stays armed, its report open: the destructors of the
    // exit may still crash. The next init replaces it.
    QMutexLocker locker(&state.mutex);
    // Also lets go of the caller's hooks. The report copy path and the crash action are separate
    // fields and carry over to the next init.
    state.options = EventReportOptions();
}

bool EventReport::isInitialized()
{
    Session &state = session();
    QMutexLocker locker(&state.mutex);
    return state.initialized;
}

EventReportOptions EventReport::options()
{
    Session &state = session();
    QMutexLocker locker(&state.mutex);
    return state.options;
}

void EventReport::setTag(const QString &key, const QString &value)
{
    Session &state = session();
    QMutexLocker locker(&state.mutex);
    if (!state.initialized)
        return;
    state.scope.setTag(key, value);
    // The plan holds its own copy of the scope, so a change reaches a crash only through a new
    // plan.
    publishPlan(state);
}

void EventReport::setUser(const QJsonObject &user)
{
    Session &state = session();
    QMutexLocker locker(&state.mutex);
    if (!state.initialized)
        return;
    state.scope.setUser(user);
    publishPlan(state);
}

void EventReport::addBreadcrumb(const QString &message, const QString &category, Level level)
{
    Session &state = session();
    QMutexLocker locker(&state.mutex);
    if (!state.initialized)
        return;
    QJsonObject breadcrumb{{QStringLiteral("timestamp"), isoNow()},
                           {QStringLiteral("message"), message},
                           {QStringLiteral("level"), levelName(level)}};
    if (!category.isEmpty())
        breadcrumb.insert(QStringLiteral("category"), category);
    // Publishes no plan, unlike setTag and setUser. Published plans live until the process ends,
    // so one for each breadcrumb would make memory grow without limit.
    state.scope.addBreadcrumb(breadcrumb);
}

QString EventReport::levelName(Level level)
{
    switch (level) {
    case Debug:
        return QStringLiteral("debug");
    case Info:
        return QStringLiteral("info");
    case Warning:
        return QStringLiteral("warning");
    case Error:
        return QStringLiteral("error");
    case Fatal:
        return QStringLiteral("fatal");
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return QStringLiteral("info");
}

QJsonObject EventReport::messageEvent(Level level, const QString &logger, const QString &text)
{
    return QJsonObject{{QStringLiteral("level"), levelName(level)},
                       {QStringLiteral("logger"), logger},
                       {QStringLiteral("message"), QJsonObject{{QStringLiteral("formatted"), text}}}};
}

// Returns the event's id, or an empty string when the session is closed, the hook drops the event
// or the store cannot write it. The work is done in three steps: fill in the event under the
// mutex, run the hook and write the file without it, then lock again to record and queue.
QString EventReport::captureEvent(QJsonObject event)
{
    Session &state = session();
    // The hook and the store are copied out, so the middle step touches no shared state even if
    // close() runs meanwhile.
    std::function<QJsonObject(QJsonObject)> beforeSend;
    EventStore store;
    {
        QMutexLocker locker(&state.mutex);
        if (!state.initialized)
            return QString();
        // A valid id or an existing timestamp from the caller is kept, while platform and sdk are
        // overwritten.
        if (!EventStore::isEventId(event.value(QStringLiteral("event_id")).toString()))
            event.insert(QStringLiteral("event_id"), newEventId());
        if (!event.contains(QStringLiteral("timestamp")))
            event.insert(QStringLiteral("timestamp"), isoNow());
        event.insert(QStringLiteral("platform"), QStringLiteral("native"));
        event.insert(QStringLiteral("sdk"), QJsonObject{{QStringLiteral("name"), QStringLiteral("ocuvi.eventreport")},
                                                        {QStringLiteral("version"), QStringLiteral("1.0.0")}});
        state.scope.applyTo(event);
        beforeSend = state.options.beforeSend;
        store = state.store;
    }
    event.insert(QStringLiteral("debug_meta"), QJsonObject{{QStringLiteral("images"), ModuleList::images()}});
    if (beforeSend)
        event = beforeSend(event);
    if (event.isEmpty()) {
        qCDebug(lcEventReport) << "event dropped by the before-send hook";
        return QString();
    }
    if (!store.write(event))
        return QString();
    // Read again, as the hook may have changed it.
    const QString id = event.value(QStringLiteral("event_id")).toString();
    QMutexLocker locker(&state.mutex);
    state.lastEventId = id;
    // Checked a second time because the session may have closed since the first lock. The event is
    // on disk by then, but is not queued.
    if (state.initialized) {
        state.store.prune(kMaxKeptEvents);
        queueForSending(state, state.store.pathFor(id));
    }
    return id;
}

QString EventReport::lastEventId()
{
    Session &state = session();
    QMutexLocker locker(&state.mutex);
    return state.lastEventId;
}

QString EventReport::eventFilePath(const QString &eventId)
{
    Session &state = session();
    QMutexLocker locker(&state.mutex);
    return state.store.pathFor(eventId);
}

QString EventReport::crashEventId()
{
    Session &state = session();
    QMutexLocker locker(&state.mutex);
    return state.crashEventId;
}

QString EventReport::crashReportPath()
{
    Session &state = session();
    QMutexLocker locker(&state.mutex);
    return state.crashReportPath;
}

void EventReport::setCrashReportCopy(const QString &path)
{
    Session &state = session();
    QMutexLocker locker(&state.mutex);
    // Kept even while no session is open, and picked up by the plan of the next init;
    // setCrashAction works the same way.
    state.reportCopy = path;
    publishPlan(state);
}

void EventReport::setCrashAction(const CrashAction &action)
{
    Session &state = session();
    QMutexLocker locker(&state.mutex);
    state.crashAction = action;
    publishPlan(state);
}

bool EventReport::runCrashAction()
{
    Session &state = session();
    QMutexLocker locker(&state.mutex);
    const CrashPlan *plan = CrashHandler::currentPlan();
    // The published plan outlives close(), so the flag is tested as well; otherwise a closed
    // session could still start the program.
    return state.initialized && plan && CrashHandler::startDetached(*plan);
}
