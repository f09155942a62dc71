#include "AppVersion.h"
#include "ApplicationFacade.h"
#include "capture/AddressText.h"
#include "capture/CSaTrack.h"
#include "platform/FontSubstitutes.h"
#include "Logger.h"
#include "vyoimage/OpenglImageManager.h"
#include "QCefManager.h"
#include "QCefWebView.h"
#include "touch/VyoTouch.h"
#include "studiodesk/SentryUtils.h"
#include "SettingsDataManager.h"
#include "SingleInstanceGuard.h"
#include "StartHandOver.h"
#include "StartParameters.h"
#include "platform/ProcessEnd.h"
#include "platform/SaveLeftovers.h"
#include "platform/SignInHandOver.h"
#include "platform/TerminationWatcher.h"
#include "platform/UserFolders.h"
#include "VyoExternalMediaManager.h"
#include "VyoSettings.h"
#include "VyoUtils.h"
#include "ocuviApplication.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamBridgeStarter.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamWorker.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QLocale>
#include <QScreen>
#include <QSysInfo>
#include <QThread>

#include <cstdio>

#include <unistd.h>

namespace {

const char *const AppName = "Ocuvi";

// Closes crash reporting when the entry function is left after it was started.
class CrashReportingScope
{
public:
    explicit CrashReportingScope(const QString &version)
    {
        SentryUtils::initSentry(QString::fromLatin1(AppName), version);
    }
    ~CrashReportingScope()
    {
        qInfo() << "shutdown: crash reporting";
        SentryUtils::closeSentry();
    }
    CrashReportingScope(const CrashReportingScope &) = delete;
    CrashReportingScope &operator=(const CrashReportingScope &) = delete;
};

void initBrowserEngine()
{
    // Chromium refuses to run its sandbox for root; the studio started as
    // root (by an address handler, say) still gets its web pages.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qInfo() << "running as root: the browser engine runs without its sandbox";
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    const QString cacheFolder = UserFolders::dataDir() + QStringLiteral("/cefcache");
    if (!QDir(cacheFolder).exists() && !QDir().mkpath(cacheFolder))
        qInfo() << "cache folder create failed";
    QCefManager::instance()->initCef(cacheFolder, QString());
    // A page's edit field with the focus brings up the on-screen keyboard on a touch screen.
    QObject::connect(QCefManager::instance(), &QCefManager::focusedNodeChanged, VyoTouch::instance(),
                     [](QCefWebView *view, bool editable, const QRect &) {
                         if (editable)
                             VyoTouch::instance()->onEnterWebEdit(view);
                         else
                             VyoTouch::instance()->onLeaveWebEdit();
                     });
}

void createDumpFolder()
{
    const QString dumpFolder =
        QDir::toNativeSeparators(QStringLiteral("%1").arg(UserFolders::dataDir()) + QStringLiteral("/dump"));
    if (!QDir(dumpFolder).exists() && !QDir().mkpath(dumpFolder))
        qInfo() << "mkpath failed" << dumpFolder;
}

void createUserFolders()
{
    VyoUtils::createAppDataDirectory();
    if (!QDir(VyoUtils::defaultSaveFilePath()).exists())
        VyoUtils::createDefaultSaveFilePath();
}

QString settleVersion()
{
    const QVariant stored =
        VyoSettings::instance(QString())->getSettings(QStringLiteral("LumetraCamVersion"), QVariant());
    const QString version = AppVersion::resolve(stored.toString());
    QCoreApplication::setApplicationVersion(version);
    return version;
}

// Linux has no per-process DPI awareness to ask for: reported as unknown.
int queryProcessDpiAwareness()
{
    return -1;
}

void logStartupDpiDiagnostics()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    qInfo().noquote() << QStringLiteral("[DPI_DIAG] stage=application.startup processAwareness=%1 screenCount=%2 "
                                        "highDpiScaling=%3")
                             .arg(queryProcessDpiAwareness())
                             .arg(screens.size())
                             .arg(QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling) ? 1 : 0);
    const QScreen *primary = QGuiApplication::primaryScreen();
    for (int i = 0; i < screens.size(); ++i) {
        const QScreen *screen = screens.at(i);
        const QRect geometry = screen->geometry();
        qInfo().noquote() << QStringLiteral("[DPI_DIAG] stage=application.screen screenIndex=%1 primary=%2 "
                                            "geometry=%3,%4,%5,%6 dpr=%7")
                                 .arg(i)
                                 .arg(screen == primary ? 1 : 0)
                                 .arg(geometry.x())
                                 .arg(geometry.y())
                                 .arg(geometry.width())
                                 .arg(geometry.height())
                                 .arg(screen->devicePixelRatio(), 0, 'f', 3);
    }
}

void logVersion()
{
    qInfo() << "Version: " << QCoreApplication::applicationVersion() << " OS: " << QSysInfo::prettyProductName()
            << QSysInfo::currentCpuArchitecture();
}

// Any part of the start address after its host may carry a sign-in token.
void logStartUrl(const QString &startUrl)
{
    qInfo() << "startUrl:" << loggableWholeAddress(startUrl);
}

// The browser engine's helpers of this process (its zygotes and what they
// started) end with it: once some outlived a quit for an update by minutes.
void endBrowserHelpers()
{
    const ProcessScan scan;
    QVector<ProcessScan::Process> helpers;
    for (const ProcessScan::Process &process : scan.descendantsOf(QCoreApplication::applicationPid())) {
        if (process.name == QLatin1String("QtWebEngineProcess"))
            helpers.append(process);
    }
    if (helpers.isEmpty())
        return;
    qInfo() << "shutdown:" << helpers.size() << "browser engine helpers still run: they are ended";
    ProcessEnd::end(helpers, scan, 1000);
}

void shutdownEngines()
{
    qInfo() << "shutdown: browser engine";
    QCefManager::instance()->deinitCef();
    endBrowserHelpers();
    VirtualCamWorker::releaseSharedQueue();
    qInfo() << "shutdown: image engine";
    OpenglImageManager::releaseInstance();
    qInfo() << "shutdown: recorder audio";
    recordVideoManager::getInstance()->releaseAudioResource();
    qInfo() << "shutdown: media audio";
    VyoExternalMediaManager::instance()->stopPlayerAudio();
    qInfo() << "shutdown: pause";
    QThread::sleep(1);
    qInfo() << "shutdown: log";
    Logger::close();
}

// A start that finds a studio running hands its address over, or wakes the
// studio's window, and ends: before the browser engine, the image engine or
// any window, which it would only bring up to close again (and which may not
// come up at all for the user it runs as).
bool handedOver(ocuviApplication &app, SingleInstanceGuard &guard, const StartParameters &parameters)
{
    if (parameters.webPageStart && parameters.startUrl.isEmpty())
        logVersion();
    if (!parameters.startUrl.isEmpty()) {
        logStartUrl(parameters.startUrl);
        if (SingleInstanceGuard::forwardStartAddress(app, parameters.startUrl))
            return true;
        logVersion();
        app.setStartUrl(parameters.startUrl);
    }
    return guard.isAnotherInstanceRunning(parameters.restart);
}

// Everything between the application object and its destruction; returns
// the exit code.
int runStudio(ocuviApplication &app, SingleInstanceGuard &guard, TerminationWatcher &termination,
              StartParameters parameters)
{
    QCoreApplication::setApplicationName(QString::fromLatin1(AppName));
    const QString version = settleVersion();
    Logger::Initial(QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
    if (handedOver(app, guard, parameters))
        return 0;

    ApplicationFacade *facade = ApplicationFacade::instance();
    facade->endRunOnTermination(&termination);
    facade->checkOcuviIsFirstRunning();
    QObject::connect(&app, &ocuviApplication::messageReceived, facade, &ApplicationFacade::slot_messageReceived);

    QLocale::setDefault(VyoSettings::instance(QString())->getLocaleLanguage());
    initBrowserEngine();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/titleicon.png")));
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    createDumpFolder();
    createUserFolders();
    // The only studio now: what an earlier run's cut-short saves left goes.
    SaveLeftovers::sweep(SaveLeftovers::ownFolders(), QDateTime::currentDateTime());
    CSaTrack::CreateInstance()->init();
    logStartupDpiDiagnostics();

    CrashReportingScope crashReporting(version);
    VirtualCamBridgeStarter::enable(QCoreApplication::applicationDirPath() + QStringLiteral("/ocuvi-vcam"));
    SettingsDataManager::Instance()->loadTranslateLanguage();
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    StartHandOver::startLogin(StartHandOver::globalStyleSheets(), parameters);

    const int result = QApplication::exec();
    shutdownEngines();
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    if (StartParameters::asksForVersion(argc, argv)) {
        std::printf("%s %s\n", AppName, AppVersion::builtIn().toUtf8().constData());
        return 0;
    }
    ocuviApplication::prepareProcess();

    // Declared first so the process keeps the single-instance lock to its end.
    SingleInstanceGuard guard;
    ocuviApplication app(argc, argv);
    FontSubstitutes::install();
    TerminationWatcher terminationWatcher;
    terminationWatcher.install();

    StartParameters parameters = StartParameters::parse(argc, argv, app.schemePrefix());
    const QString restartAddress = SignInHandOver::take(parameters.signInAddress);
    if (parameters.restart)
        parameters.signInAddress = restartAddress;
    parameters.keyringKeptAccount = SignInHandOver::takeKeyringKept() && parameters.restart;

    const int result = runStudio(app, guard, terminationWatcher, parameters);
    qInfo() << "shutdown: application object";
    return result;
}
