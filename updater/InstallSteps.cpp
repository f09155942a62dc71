#include "InstallSteps.h"

#include "ExtractArguments.h"
#include "FileCopy.h"
#include "ProgramRun.h"
#include "RelativePath.h"
#include "UpdateConfig.h"
#include "UpdaterSettings.h"
#include "Utils.h"

#include "VyoSettings.h"
#include "platform/SignInHandOver.h"
#include "platform/UpdateOutcome.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSettings>

#include <unistd.h>

namespace {

// The studio's programs an update stops: the studio and its camera bridge.
const char *const kStudioHelpers[] = {"ocuvi-vcam"};

// Keys, and groups of keys, the studio keeps for its updates.
const char *const kProtectedKeys[] = {"Preferences/autoUpdate"};
const char *const kProtectedGroups[] = {"update", "updater"};

bool writable(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

} // namespace

InstallSteps::InstallSteps(const QString &installFolder, const QString &workFolder)
    : m_installFolder(installFolder),
      m_workFolder(workFolder),
      m_backupFolder(QStringLiteral("%1/backup").arg(workFolder))
{
}

QString InstallSteps::studioProgram() const
{
    return m_installFolder + QLatin1Char('/') + ExtractArguments::instance()->mainAppName;
}

QString InstallSteps::assistantProgram() const
{
    return m_installFolder + QStringLiteral("/virtualcam/LumetraCamAssistant");
}

bool InstallSteps::installationWritable() const
{
    return writable(m_installFolder) && writable(studioProgram());
}

QString InstallSteps::installed(const QString &relative) const
{
    return RelativePath::resolve(m_installFolder, relative);
}

bool InstallSteps::isFixUpdaterSelf() const
{
    const QString version = ExtractArguments::instance()->mainAppVersion;
    for (const QJsonValue &used : UpdateConfig::instance()->fixUpdateUesedVersion) {
        if (used.toVariant().toString() == version)
            return true;
    }
    return false;
}

bool InstallSteps::backupModifiedFiles() const
{
    const auto &patchFiles = UpdateConfig::instance()->patchFiles;
    for (auto it = patchFiles.cbegin(); it != patchFiles.cend(); ++it) {
        const QString backup = RelativePath::resolve(m_backupFolder, it.key());
        const QString file = installed(it.key());
        if (backup.isEmpty() || file.isEmpty() || !QDir().mkpath(QFileInfo(backup).absolutePath()))
            return false;
        // Leaves a backup that already holds the file's bytes as it is.
        if (!Utils::copyFile(file, backup))
            return false;
    }
    return true;
}

bool InstallSteps::isOldFilesMatch() const
{
    bool match = true;
    const auto &patchFiles = UpdateConfig::instance()->patchFiles;
    for (auto it = patchFiles.cbegin(); it != patchFiles.cend(); ++it) {
        const QString file = installed(it.key());
        if (!QFileInfo(file).isFile()) {
            qDebug().noquote() << QStringLiteral("Missing %1").arg(it.key());
            match = false;
            continue;
        }
        const QByteArray md5 = Utils::fileMd5(file);
        if (!Utils::digestMatches(it->oldFileMd5, md5) && !Utils::digestMatches(it->newFileMd5, md5)) {
            qDebug().noquote() << QStringLiteral("%1  md5 is not match,old file md5 is %2,json md5  is %3")
                                      .arg(it.key(), QString::fromLatin1(md5), QString::fromLatin1(it->oldFileMd5));
            return false;
        }
    }
    return match;
}

void InstallSteps::stopStudio() const
{
    QStringList names{ExtractArguments::instance()->mainAppName};
    for (const char *helper : kStudioHelpers)
        names.append(QLatin1String(helper));
    Utils::killProcesses(names, m_installFolder);
}

int InstallSteps::checkVirtualCam() const
{
    const int code = ProgramRun::run(assistantProgram(), {QStringLiteral("-s")}, AssistantLimitMs);
    qDebug() << "check virtualcam occupy state: " << code;
    return code;
}

int InstallSteps::releaseVirtualCam() const
{
    const int code = ProgramRun::run(assistantProgram(), {QStringLiteral("-k")}, AssistantLimitMs);
    qDebug() << "release virtualcam occupy state: " << code;
    return code;
}

bool InstallSteps::installFiles(const QString &sourcePath)
{
    Utils::removeStaleFiles(sourcePath);
    for (const QString &relative : FileCopy::changedFiles(sourcePath, m_installFolder)) {
        if (m_replaced.contains(relative) || m_added.contains(relative))
            continue;
        const QString file = installed(relative);
        const QString backup = RelativePath::resolve(m_backupFolder, relative);
        if (file.isEmpty() || backup.isEmpty())
            return false;
        const QFileInfo info(file);
        if (!info.exists() && !info.isSymLink()) {
            m_added.insert(relative);
            continue;
        }
        if (!Utils::copyFile(file, backup)) {
            qDebug() << "backup before install failed:" << relative;
            return false;
        }
        m_replaced.insert(relative);
    }
    return Utils::copyDir(sourcePath, m_installFolder);
}

bool InstallSteps::restoreBackupFiles()
{
    bool restored = true;
    for (const QString &relative : qAsConst(m_replaced)) {
        if (!Utils::copyFile(RelativePath::resolve(m_backupFolder, relative), installed(relative))) {
            qDebug() << "restore failed:" << relative;
            restored = false;
        }
    }
    for (const QString &relative : qAsConst(m_added)) {
        const QString file = installed(relative);
        if ((QFileInfo::exists(file) || QFileInfo(file).isSymLink()) && !QFile::remove(file)) {
            qDebug() << "removing an added file failed:" << relative;
            restored = false;
        }
    }
    Utils::removeStaleFiles(m_installFolder);
    qDebug() << "restore backup files:" << restored << m_replaced.size() << "put back," << m_added.size() << "removed";
    m_replaced.clear();
    m_added.clear();
    return restored;
}

bool InstallSteps::deleteNoNeedFils() const
{
    for (const QJsonValue &entry : UpdateConfig::instance()->modifyDelete) {
        const QString file = installed(entry.toString());
        if (!file.isEmpty() && QFileInfo(file).isFile())
            QFile::remove(file);
    }
    return true;
}

bool InstallSteps::isProtectedSetting(const QString &key)
{
    for (const char *protectedKey : kProtectedKeys) {
        if (key.compare(QLatin1String(protectedKey), Qt::CaseInsensitive) == 0)
            return true;
    }
    const QString group = key.section(QLatin1Char('/'), 0, 0, QString::SectionSkipEmpty);
    for (const char *protectedGroup : kProtectedGroups) {
        if (key.contains(QLatin1Char('/')) && group.compare(QLatin1String(protectedGroup), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool InstallSteps::modifySettings() const
{
    const QString path = VyoSettings::storePath();
    if (!QFileInfo::exists(path))
        return true;
    if (VyoSettings::isBrokenFile(path)) {
        qDebug() << "the studio's settings file does not parse: left as it is";
        return true;
    }
    const UpdateConfig *config = UpdateConfig::instance();
    QSettings settings(path, QSettings::IniFormat);
    for (const QJsonValue &key : config->settingsDelete) {
        if (isProtectedSetting(key.toString()))
            qDebug() << "settings key kept:" << key.toString();
        else
            settings.remove(key.toString());
    }
    for (auto it = config->settingsAdd.cbegin(); it != config->settingsAdd.cend(); ++it) {
        if (isProtectedSetting(it.key()))
            qDebug() << "settings key kept:" << it.key();
        else
            settings.setValue(it.key(), it.value());
    }
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qDebug() << "the studio's settings could not be written";
    return true;
}

bool InstallSteps::callLumetraRun(bool updateFailed) const
{
    const QString address = ExtractArguments::instance()->autoLoginUrl;
    QStringList arguments;
    if (!address.isEmpty())
        arguments << QStringLiteral("restart") << QStringLiteral("0") << QStringLiteral("0")
                  << SignInHandOver::withoutQuery(address) << QStringLiteral("0");
    QProcessEnvironment environment = ProgramRun::childEnvironment();
    SignInHandOver::putInto(&environment, address);
    if (updateFailed)
        UpdateOutcome::markFailed(&environment);
    for (int attempt = 0; attempt < StartAttempts; ++attempt) {
        qDebug() << "start" << studioProgram() << arguments;
        if (ProgramRun::startDetached(studioProgram(), arguments, environment))
            return true;
    }
    return false;
}

void InstallSteps::restartStudio()
{
    const ExtractArguments *record = ExtractArguments::instance();
    qDebug() << "the update ended without installing: the studio starts again";
    if (!InstallSteps(record->installPath, record->updaterDataDir).callLumetraRun(true))
        qDebug() << "the studio could not be started again";
}

bool InstallSteps::callInstallerRun(const QString &packageFile) const
{
    QStringList command = UpdaterSettings::load().installerProgram();
    if (command.isEmpty()) {
        qDebug() << "no installer command";
        return false;
    }
    const QString program = command.takeFirst();
    command.append(QFileInfo(packageFile).absoluteFilePath());
    qDebug() << "install package:" << program << command;
    const int code = ProgramRun::run(program, command, PackageInstallLimitMs);
    qDebug() << "package install state: " << code;
    return code == 0;
}
