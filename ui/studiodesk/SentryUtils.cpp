/*
 * Sets up crash and error reporting at start, keeps the user data and the uploader's command
 * current, and turns marked log lines into events. initSentry comes first: it loads the known
 * crash ids, hands the layer its options with completeCrashEvent and trimEvent as callbacks,
 * starts it, and then prepares what a crash will need. setSentryUser, a changed session and
 * oldDumpCallback go through refreshCrashAction, which gives the layer a new argument list and
 * environment. One process-wide CrashReportingState links these paths, with separate mutexes for
 * the id list and the log rate.
 */
#include "SentryUtils.h"

#include "capture/CSaTrack.h"
#include "CoreEngine.h"
#include "eventreport/EventReport.h"
#include "Logger.h"
#include "platform/FileQuarantine.h"
#include "SystemStatus.h"
#include "platform/UserFolders.h"
#include "VyoServicesConfig.h"
#include "VyoUtils.h"
#include "WebProxyHelper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>
#include <QUrl>

#include <atomic>

namespace {

const QString kLogMarker = QStringLiteral("[Sentry]");
const QString kLoggerName = QStringLiteral("Logger");
const QString kDefaultsResource = QStringLiteral(":/crashreport/defaults.ini");
const QString kUploaderName = QStringLiteral("faultdesk");
const QString kDumpPlatform = QStringLiteral("Linux_Ocuvi");
const QString kTelephonePlaceholder = QStringLiteral("00000000000");
// The uploader reads the credentials from these, never from its command line.
const QString kTokenVariable = QStringLiteral("OCUVI_FAULTDESK_TOKEN");
const QString kSecretVariable = QStringLiteral("OCUVI_FAULTDESK_SECRET");
const QString kTestServerEnvironment = QStringLiteral("im2");
// The first six events of a session keep their debug_meta and breadcrumbs; trimEvent strips both
// from the seventh on.
constexpr int kEventsWithDetails = 6;
// The burst and the rate work together in isLogTooFrequent: the rate is looked at once more than
// 25 lines have been counted in the current window.
constexpr int kLogBurst = 25;
constexpr double kLogRatePerSecond = 0.1;
constexpr double kTracesSampleRate = 0.1;
constexpr qint64 kMaxCrashIdFileBytes = 1024 * 1024;

// Shared by the functions below through state(). The two mutexes are independent, and neither may
// be locked again by a thread that already holds it, because QMutex is not recursive by default.
struct CrashReportingState
{
    QString version;
    QMutex idsMutex;                 // guards crashIds and the crash id file
    QStringList crashIds;            // no duplicates, in the order they came
    std::atomic<int> eventsSeen{0};
    QMutex rateMutex;
    qint64 windowStartMs = 0;
    int loggedCount = 0;
    bool sessionWatched = false;
};

CrashReportingState &state()
{
    static CrashReportingState crashState;
    return crashState;
}

// getCrashEventIdFilePath spells out this same folder for the crash id file, so the two must
// change together.
QString databaseFolder()
{
    return UserFolders::dataDir() + QStringLiteral("/.sentry-native");
}

QString dumpFolder()
{
    return UserFolders::dataDir() + QStringLiteral("/dump");
}

QString uploaderPath()
{
    return QStringLiteral("%1/%2").arg(QCoreApplication::applicationDirPath(), kUploaderName);
}

bool isCrashEventId(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(
        "^([0-9a-fA-F]{32}|[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12})$"));
    return form.match(text).hasMatch();
}

// Returns a copy so that the caller can log the ids without holding the lock. Don't call it while
// holding idsMutex.
QStringList crashIdsCopy()
{
    QMutexLocker locker(&state().idsMutex);
    return state().crashIds;
}

// Reads the crash id file into the set. True when the file should be written
// again: it held duplicates, empty parts or parts that are no event id.
bool loadCrashIds(const QString &path)
{
    const QFileInfo info(path);
    qInfo() << "read sentry crash id file, exist:" << info.exists() << ", size:" << info.size();
    QStringList ids;
    // Junk and untidy both lead to a rewrite, but only junk sends the old file to quarantine. A
    // file above the size limit counts as junk without being read.
    bool untidy = false;
    // Tens of thousands of crashes are no crash id file.
    bool junk = info.size() > kMaxCrashIdFileBytes;
    QFile file(path);
    if (info.exists() && !junk && file.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(file.readAll());
        file.close();
        const QStringList parts = text.split(QLatin1Char(','));
        for (const QString &part : parts) {
            const QString id = part.trimmed();
            if (id.isEmpty() || ids.contains(id)) {
                // Splitting an empty text still gives one empty part, so an empty file must not
                // count as untidy. In "X,,X" the empty part and the second X are both dropped and
                // mark the file for rewriting.
                untidy = untidy || !text.isEmpty();
                continue;
            }
            if (!isCrashEventId(id)) {
                junk = true;
                continue;
            }
            // Blanks around a good id are cut off, and the file is then rewritten without them.
            untidy = untidy || id != part;
            ids << id;
        }
    }
    {
        // Replaces the whole set instead of adding to it, so loading has to happen before a crash
        // event can add its id.
        QMutexLocker locker(&state().idsMutex);
        state().crashIds = ids;
    }
    qInfo() << "crashed events sets" << ids;
    if (junk) {
        qWarning() << "the crash id file holds parts that are no event ids; it is kept aside";
        // The old file is put aside before the caller writes the good ids back to the same path;
        // the other way round, the fresh file would be the one taken away.
        FileQuarantine::keepAside(path);
    }
    return junk || untidy;
}

// [crash] of the services file, else the shipped defaults (keys and project
// ids; no host is shipped).
QString crashSetting(const VyoServicesConfig &config, const QString &key)
{
    // An empty configured value counts as not set and falls through to the shipped default, so a
    // setting can't be blanked from the services file.
    const QString configured = config.crashValue(key);
    if (!configured.isEmpty())
        return configured;
    const QSettings defaults(kDefaultsResource, QSettings::IniFormat);
    return defaults.value(QStringLiteral("crash/") + key).toString().trimmed();
}

// "https://<key>@<host>/<project>"; a host written with a scheme keeps it (the
// layer accepts plain http only to a loopback host). Empty without a host.
QString crashDsn(bool production)
{
    const VyoServicesConfig config = VyoServicesConfig::load();
    const QString prefix = production ? QStringLiteral("production") : QStringLiteral("test");
    const QString key = crashSetting(config, prefix + QStringLiteral("Key"));
    const QString project = crashSetting(config, prefix + QStringLiteral("Project"));
    const QString host = crashSetting(config, prefix + QStringLiteral("Host"));
    if (host.isEmpty()) {
        qInfo() << "no crash-report host is set (" << prefix + QStringLiteral("Host")
                << "); crash and error events stay on this computer";
        return QString();
    }
    if (key.isEmpty() || project.isEmpty()) {
        qWarning() << "the crash-report settings lack a key or project id; events stay on this computer";
        return QString();
    }
    // Without a scheme QUrl would read a bare host name as a path, so https is put in front.
    QUrl dsn(host.contains(QStringLiteral("://")) ? host : QStringLiteral("https://") + host);
    QString path = dsn.path();
    // Trailing slashes go first so that the project follows exactly one: the path "/base/" with
    // project 7 becomes "/base/7", and an empty path becomes "/7".
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    dsn.setUserName(key);
    dsn.setPath(path + QLatin1Char('/') + project);
    return dsn.toString();
}

// "<dump folder>/<report name>_Linux_Ocuvi<version>.dmp".
QString dumpCopyPath(const QString &reportPath, const QString &version)
{
    // An empty report path gives an empty target. For a report "1234.dmp" and version "2.1" the
    // name is "1234_Linux_Ocuvi2.1.dmp". The three-argument arg() fills the places in one pass, so
    // a percent sign in the folder name is not expanded again.
    if (reportPath.isEmpty())
        return QString();
    return QStringLiteral("%1/%2_%3.dmp")
        .arg(dumpFolder(), QFileInfo(reportPath).completeBaseName(), kDumpPlatform + version);
}

// The crash itself copies the report before it starts the uploader; a copy
// that is missing or was cut short is made again.
bool ensureDumpCopy(const QString &reportPath, const QString &target)
{
    // Only the sizes are compared, not the contents. A missing copy has size 0 and so differs from
    // any report that holds data.
    if (QFileInfo(target).size() == QFileInfo(reportPath).size())
        return true;
    // QFile::copy refuses to overwrite an existing file, so a short copy has to be removed first.
    QFile::remove(target);
    return QFile::copy(reportPath, target);
}

// The version of the run that wrote an event: its release is "<app>_<version>".
QString versionOfRelease(const QString &release)
{
    // The last underscore is taken because the application name may hold some itself: "My_App_2.1"
    // gives "2.1". This relies on versions without an underscore. A release with none at all falls
    // back to the running version.
    const int separator = release.lastIndexOf(QLatin1Char('_'));
    return separator < 0 ? state().version : release.mid(separator + 1);
}

// The uploader's ten positions and its environment. Positions 1 and 9 stay
// empty: the access token and the login secret travel in the environment.
void refreshCrashAction()
{
    // Reads the login data from the engine at the time of the call, so it has to run again after
    // they change. The list is positional: an argument added or removed in the middle shifts those
    // behind it.
    VyoEngine::CoreEngine *engine = VyoEngine::CoreEngine::instance();
    const VyoEngine::LoginObject *login = engine->getLoginObject();
    const quint64 userId = engine->getUserId();
    const QString telephone = engine->getTelephone();
    const QStringList arguments{
        QString(),
        QStringLiteral("%1-%2").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()),
        QStringLiteral("3"),
        QString::number(userId != 0 ? userId : VyoUtils::getDefaultUid()),
        telephone.isEmpty() ? kTelephonePlaceholder : telephone,
        QStringLiteral("%1/ci-api/uploadClientlog").arg(VyoUtils::getOcuviDomainUrl(1)),
        QStringLiteral("1"),
        dumpFolder(),
        QString(),
        WebProxyHelper::getXVyoDeviceMapInfo()};
    // Starts from this process's environment so that the uploader inherits it; the two credentials
    // are added or replace variables of the same name.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kTokenVariable, login->getLoginAccessToken());
    environment.insert(kSecretVariable, login->getLoginSecret());
    EventReport::setCrashAction(CrashAction{uploaderPath(), arguments, environment.toStringList()});
}

// Fresh credentials reach the uploader's buffers whenever the session changes.
void watchSession()
{
    // initSentry may run again after closeSentry, and a second connection would rebuild the action
    // twice for one session change.
    if (state().sessionWatched)
        return;
    state().sessionWatched = true;
    VyoEngine::CoreEngine *engine = VyoEngine::CoreEngine::instance();
    QObject::connect(engine, &VyoEngine::CoreEngine::sessionChanged, engine, [] {
        // The connection outlives closeSentry, so a session change may arrive while the layer is
        // closed.
        if (EventReport::isInitialized())
            refreshCrashAction();
    });
}

QJsonObject trimEvent(QJsonObject event)
{
    // fetch_add returns the count before the addition: events one to six see 0 to 5 and stay
    // whole, the seventh sees 6 and is trimmed. Being atomic, it gives simultaneous events
    // different numbers.
    if (state().eventsSeen.fetch_add(1) >= kEventsWithDetails) {
        event.remove(QStringLiteral("debug_meta"));
        event.remove(QStringLiteral("breadcrumbs"));
    }
    return event;
}

QString oneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

void addLoadTags(QJsonObject &event)
{
    SystemStatus *status = SystemStatus::instance();
    const QPair<float, float> cpu = status->getWinCpuUsePercentage();
    // toObject() yields a copy, so the tags already present are kept by adding to that copy and
    // putting it back into the event at the end. The figures describe the moment of this call.
    QJsonObject tags = event.value(QStringLiteral("tags")).toObject();
    tags.insert(QStringLiteral("crashStat.sysCpu"), oneDecimal(cpu.first));
    tags.insert(QStringLiteral("crashStat.procCpu"), oneDecimal(cpu.second));
    tags.insert(QStringLiteral("crashStat.sysTotalMemInMB"), oneDecimal(status->getSysTotalMem()));
    tags.insert(QStringLiteral("crashStat.curSysMemUsedRate"), oneDecimal(status->getSysMemUsePercentage()));
    tags.insert(QStringLiteral("crashStat.curProcMemUsed"), oneDecimal(status->getCurProcessMemUsed()));
    event.insert(QStringLiteral("tags"), tags);
}

// The crash itself already wrote the report, the event id and the dump copy
// and started the uploader; what needs a normal process happens here.
QJsonObject completeCrashEvent(QJsonObject event, const QString &reportPath)
{
    const QString eventId = event.value(QStringLiteral("event_id")).toString();
    {
        // The lock must end with this block, because crashIdsCopy and writeCrashedUuidsToFile
        // below take the same mutex. The id may already be in the set, as the crash appended it to
        // the file that initSentry loads, hence the check.
        QMutexLocker locker(&state().idsMutex);
        if (!state().crashIds.contains(eventId))
            state().crashIds << eventId;
    }
    qInfo() << "dmp file info, eventId:" << eventId << ", path:" << QFileInfo(reportPath).absoluteFilePath()
            << "crashIds:" << crashIdsCopy();
    CSaTrack::CreateInstance()->track(QStringLiteral("AppCrashed"), EVENTPARAMS());

    // Uses the version of the run that crashed, taken from its release, so that the name matches
    // the copy prepared back then even if the application was updated in between.
    const QString target =
        dumpCopyPath(reportPath, versionOfRelease(event.value(QStringLiteral("release")).toString()));
    // The copy is made inside this log statement, so removing the line, or building with info
    // output disabled, would also drop the copy.
    qInfo() << "copy dmp file to " << target << ensureDumpCopy(reportPath, target);

    addLoadTags(event);
    SentryUtils::writeCrashedUuidsToFile();
    return event;
}

EventReport::Level levelOf(QtMsgType type)
{
    // There is no default label, so a compiler that checks enum switches can point out a missing
    // type; the return after the switch serves values outside the enum.
    switch (type) {
    case QtDebugMsg:
        return EventReport::Debug;
    case QtWarningMsg:
        return EventReport::Warning;
    case QtCriticalMsg:
        return EventReport::Error;
    case QtFatalMsg:
        return EventReport::Fatal;
    case QtInfoMsg:
        return EventReport::Info;
    }
    return EventReport::Info;
}

} // namespace

QString SentryUtils::getCrashEventIdFilePath()
{
    return QStringLiteral("%1/.sentry-native/crashUuids.txt").arg(UserFolders::dataDir());
}

bool SentryUtils::isProdEnv()
{
    // A test environment whose server is "im2" counts as production too. The answer selects the
    // production or test crash settings and decides whether the telephone becomes a tag.
    if (!VyoUtils::isTestEnvironment())
        return true;
    return VyoUtils::getServerEnvironment() == kTestServerEnvironment;
}

void SentryUtils::initSentry(const QString &appName, const QString &version)
{
    CrashReportingState &crashState = state();
    // The folders must exist before the id file is written, since QSaveFile does not create
    // missing directories.
    UserFolders::ensure(databaseFolder());
    UserFolders::ensure(dumpFolder());
    const QString idFile = getCrashEventIdFilePath();
    if (loadCrashIds(idFile))
        writeCrashedUuidsToFile();
    // Set before the layer starts, because completeCrashEvent falls back to it for a release
    // without a version.
    crashState.version = version;
    // A new session counts its events and log lines afresh.
    crashState.eventsSeen = 0;
    {
        QMutexLocker locker(&crashState.rateMutex);
        // A start of 0 means that no window is open; the next forwarded line opens one.
        crashState.windowStartMs = 0;
        crashState.loggedCount = 0;
    }

    EventReportOptions options;
    options.onCrash = completeCrashEvent;
    options.beforeSend = trimEvent;
    options.debug = true;
    options.databasePath = databaseFolder();
    options.dsn = crashDsn(isProdEnv());
    options.release = QStringLiteral("%1_%2").arg(appName, version);
    options.environment = VyoUtils::getServerEnvironment();
    options.tracesSampleRate = kTracesSampleRate;
    options.crashIdFile = idFile;
    // What the log holds back is written out first, before anything at the
    // crash can hang.
    options.flushAtCrash = &Logger::flushAtCrash;
    // The result is only logged; the setup below runs whatever it is.
    const int result = EventReport::init(options);
    qInfo() << "init sentry return " << result;

    EventReport::setTag(QStringLiteral("uuid"), VyoUtils::getMachineUniqueFlag());
    // The target is worked out now from the layer's report path, because a signal handler can't
    // safely build strings.
    EventReport::setCrashReportCopy(dumpCopyPath(EventReport::crashReportPath(), version));
    watchSession();
    // Besides naming a placeholder user, this call builds the first uploader action, so a crash
    // before sign-in has one ready.
    setSentryUser(QStringLiteral("0"), QStringLiteral("initial"), QStringLiteral("0"), QStringLiteral("0"),
                  QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
}

void SentryUtils::setSentryUser(const QString &id, const QString &username, const QString &telephone,
                                const QString &email, const QString &camid, const QString &vyoid,
                                const QString &cputype)
{
    // An empty telephone or email is sent as "0", the same placeholder initSentry uses.
    const QString sentTelephone = telephone.isEmpty() ? QStringLiteral("0") : telephone;
    const QJsonObject user{{QStringLiteral("id"), id},
                           {QStringLiteral("camid"), camid},
                           {QStringLiteral("vyoid"), vyoid},
                           {QStringLiteral("cputype"), cputype},
                           {QStringLiteral("telephone"), sentTelephone},
                           {QStringLiteral("email"), email.isEmpty() ? QStringLiteral("0") : email},
                           {QStringLiteral("username"), username},
                           {QStringLiteral("ip_address"), QStringLiteral("{{auto}}")}};
    EventReport::setUser(user);
    if (!isProdEnv())
        EventReport::setTag(QStringLiteral("user.telephone"), sentTelephone);
    // The uploader's user id and telephone come from the engine and not from these parameters, so
    // the engine should hold the new login before this is called.
    refreshCrashAction();
}

void SentryUtils::closeSentry()
{
    writeCrashedUuidsToFile();
    EventReport::close();
}

void SentryUtils::writeCrashedUuidsToFile()
{
    CrashReportingState &crashState = state();
    // Held until the write is done, so two callers can't write different states of the list over
    // each other.
    QMutexLocker locker(&crashState.idsMutex);
    // The whole file is replaced by the list in memory, which is why initSentry loads the old ids
    // first. QSaveFile writes to a temporary file and swaps it in at commit(), so a failed write
    // leaves the previous file as it was.
    QSaveFile file(getCrashEventIdFilePath());
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(crashState.crashIds.join(QLatin1Char(',')).toUtf8());
    file.commit();
}

void SentryUtils::oldDumpCallback()
{
    // Rebuilt first so that the uploader starts with the current login and not with that of the
    // last refresh.
    refreshCrashAction();
    const bool started = EventReport::runCrashAction();
    qInfo() << "start crash-report uploader" << uploaderPath() << started;
}

void SentryUtils::sendXlogToSentry(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    Q_UNUSED(context);
    // The layer's own log lines come back through this handler.
    thread_local bool forwarding = false;
    if (forwarding || !message.contains(kLogMarker, Qt::CaseInsensitive) || !EventReport::isInitialized())
        return;
    // Asked after the marker check, so ordinary log lines don't use up the allowance.
    if (isLogTooFrequent())
        return;
    forwarding = true;
    EventReport::captureEvent(EventReport::messageEvent(levelOf(type), kLoggerName, message));
    forwarding = false;
}

bool SentryUtils::isLogTooFrequent()
{
    CrashReportingState &crashState = state();
    QMutexLocker locker(&crashState.rateMutex);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (crashState.windowStartMs == 0)
        crashState.windowStartMs = now;
    // The count is tested before it grows, so 26 lines pass freely (counts 0 to 25) and the 27th
    // is the first to be measured.
    if (crashState.loggedCount > kLogBurst) {
        // Within the first second the whole seconds are 0: count that as 1.
        const qint64 seconds = qMax<qint64>(1, (now - crashState.windowStartMs) / 1000);
        // With 26 lines counted, 100 seconds after the window opened give 0.26 and the line is
        // refused; from 260 seconds on the rate is no longer above 0.1 and it passes. Refused
        // lines are not counted, so they don't lengthen the wait.
        if (double(crashState.loggedCount) / double(seconds) > kLogRatePerSecond)
            return true;
        // The line that passes the rate test opens a new window and is counted in it as the first,
        // which allows a full burst again.
        crashState.loggedCount = 0;
        crashState.windowStartMs = now;
    }
    ++crashState.loggedCount;
    return false;
}
