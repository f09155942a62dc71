#include "UpdaterEntry.h"

#include "EntryArguments.h"
#include "ExtractArguments.h"
#include "InstallSteps.h"
#include "PrepareRunEnvirment.h"
#include "ProgramRun.h"
#include "StageTwoFile.h"
#include "ThemeMessageBox.h"
#include "UpdateWidget.h"
#include "UpdaterVersion.h"
#include "Utils.h"

#include "VyoSettings.h"
#include "platform/SignInHandOver.h"
#include "platform/UserFolders.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>

namespace {

const QString kStars = QString(76, QLatin1Char('*'));

} // namespace

int UpdaterEntry::run(const QStringList &arguments)
{
    if (arguments.size() == 5 || arguments.size() == 6)
        return stageOne(arguments);
    if (arguments.size() == 1)
        return stageTwo(arguments.first());
    return WrongCount;
}

void UpdaterEntry::settle(bool stageTwo)
{
    ExtractArguments *record = ExtractArguments::instance();
    record->appDataDir = UserFolders::dataDir();
    record->updaterDataDir = record->appDataDir + QLatin1Char('/') + QLatin1String(UpdaterVersion::programName)
                             + QLatin1Char('/');
    QDir().mkpath(record->updaterDataDir);
    record->platform = Utils::platformName(record->updateJsonUrl);
    QString logFolder = record->updaterDataDir;
    const QString settingsFile = VyoSettings::storePath();
    if (QFileInfo::exists(settingsFile) && !VyoSettings::isBrokenFile(settingsFile)) {
        const QSettings settings(settingsFile, QSettings::IniFormat);
        record->lang = settings.value(QStringLiteral("lang"), record->lang).toString();
        if (settings.value(QStringLiteral("CatUpdateLog"), false).toBool())
            logFolder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    }
    if (stageTwo) {
        record->logFilePath = record->logFilePathIn(logFolder, QDateTime::currentDateTime());
        Utils::installLogFile(record->logFilePath);
    }
    auto *translator = new QTranslator(QCoreApplication::instance());
    const QString translation = Utils::translationFile(record->lang);
    if (!translation.isEmpty() && translator->load(translation))
        QCoreApplication::installTranslator(translator);
}

void UpdaterEntry::logHeader()
{
    const ExtractArguments *record = ExtractArguments::instance();
    qDebug().noquote() << "VyoUpdater Version: " << QLatin1String(UpdaterVersion::program) + QStringLiteral("_w");
    qDebug().noquote() << kStars;
    qDebug().noquote() << "userName: " << record->userName;
    qDebug().noquote() << "mainAppVersion: " << record->mainAppVersion;
    qDebug().noquote() << "platform: " << record->platform;
    qDebug().noquote() << "lang: " << record->lang;
    qDebug().noquote() << "installPath: " << record->installPath;
    qDebug().noquote() << "mainAppName: " << record->mainAppName;
    qDebug().noquote() << "updateJsonUrl: " << record->updateJsonUrl;
    // The address signs in: only whether there is one.
    if (!record->autoLoginUrl.isEmpty())
        qDebug().noquote() << "autoLoginUrl: " << "present";
    qDebug().noquote() << kStars;
}

bool UpdaterEntry::releaseVirtualCam()
{
    const InstallSteps steps(ExtractArguments::instance()->installPath, QString());
    if (steps.checkVirtualCam() != InstallSteps::VirtualCamInUse)
        return true;
    const auto answer = Updater::ThemeMessageBox<3>::question(
        nullptr, tr("Warning"),
        tr("Ocuvi is being called by other programs. Other programs will be forcibly closed when updating. Do you "
           "want to continue to force quit and upgrade?"),
        QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
    if (answer != QDialogButtonBox::Yes)
        return false;
    ExtractArguments::instance()->virtualCamAgreed = true;
    steps.releaseVirtualCam();
    return true;
}

int UpdaterEntry::stageOne(const QStringList &arguments)
{
    ExtractArguments *record = ExtractArguments::instance();
    record->lang = Utils::systemLanguage();
    EntryArguments::readStageOne(arguments, record);
    QString why;
    if (!EntryArguments::check(*record, &why)) {
        qWarning().noquote() << "VyoUpdater: the command line is refused:" << why;
        return WrongCount;
    }
    settle(false);
    logHeader();
    if (!releaseVirtualCam()) {
        InstallSteps::restartStudio();
        return Done;
    }
    PrepareRunEnvirment *runFolder = PrepareRunEnvirment::instance();
    if (runFolder->prepare() && runFolder->startUpdater()) {
        qDebug() << "call updater success";
        return Done;
    }
    qDebug() << "the second stage could not be started";
    Utils::openWebsite(QString(), record->lang);
    InstallSteps::restartStudio();
    return WrongOption;
}

int UpdaterEntry::stageTwo(const QString &argumentFile)
{
    // Only this process needed the library path: none of its programs get it.
    qunsetenv("LD_LIBRARY_PATH");
    ExtractArguments *record = ExtractArguments::instance();
    record->lang = Utils::systemLanguage();
    QString json;
    QString why;
    if (!StageTwoFile::take(argumentFile, &json, &why) || !record->fromJson(json)) {
        qWarning().noquote() << "VyoUpdater: the argument is refused:" << (why.isEmpty() ? QStringLiteral("no JSON object") : why);
        Utils::openWebsite(QString(), record->lang);
        return NotAnObject;
    }
    record->autoLoginUrl = SignInHandOver::take(record->autoLoginUrl);
    const bool knownOption = record->option == QLatin1String("-call") || record->option == QLatin1String("-fix");
    if (!knownOption || !EntryArguments::check(*record, &why)) {
        qWarning().noquote() << "VyoUpdater: the run arguments are refused:" << (knownOption ? why : QStringLiteral("option"));
        Utils::openWebsite(QString(), record->lang);
        return WrongOption;
    }
    settle(true);
    logHeader();
    UpdateWidget window;
    QObject::connect(&window, &UpdateWidget::endSignal, QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                     Qt::QueuedConnection);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    window.raise();
    window.startUpdate();
    return QCoreApplication::exec();
}
