#include "UpdaterSettings.h"

#include "VyoServicesConfig.h"

#include <QDir>
#include <QProcess>

namespace {

const char kDefaultInstallerCommand[] = "pkexec apt-get install -y";

// A positive whole number, else the default.
qint64 positive(const QString &text, qint64 fallback)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

UpdaterSettings UpdaterSettings::load()
{
    const VyoServicesConfig config = VyoServicesConfig::load();
    UpdaterSettings settings;
    settings.publicKeyFile = config.updaterValue(QStringLiteral("publicKeyFile"));
    settings.fileServiceHost = config.updaterValue(QStringLiteral("fileServiceHost"));
    settings.failedLogSignWord = config.updaterValue(QStringLiteral("failedLogSignWord"));
    settings.homePageChina = config.updaterValue(QStringLiteral("homePageChina"));
    settings.homePageInternational = config.updaterValue(QStringLiteral("homePageInternational"));
    settings.maxDescriptionBytes =
        positive(config.updaterValue(QStringLiteral("maxDescriptionBytes")), DefaultMaxDescriptionBytes);
    settings.maxPackageBytes = positive(config.updaterValue(QStringLiteral("maxPackageBytes")), DefaultMaxPackageBytes);
    settings.maxUnpackedBytes =
        positive(config.updaterValue(QStringLiteral("maxUnpackedBytes")), DefaultMaxUnpackedBytes);
    settings.stallCheckMs =
        int(qMin<qint64>(positive(config.updaterValue(QStringLiteral("stallCheckMs")), DefaultStallCheckMs), 3600000));
    settings.deadlineGraceMs = int(
        qMin<qint64>(positive(config.updaterValue(QStringLiteral("deadlineGraceMs")), DefaultDeadlineGraceMs), 3600000));
    settings.minBytesPerSecond =
        positive(config.updaterValue(QStringLiteral("minBytesPerSecond")), DefaultMinBytesPerSecond);
    settings.trustedAuthorityFile = config.updaterValue(QStringLiteral("trustedAuthorityFile"));
    settings.installerCommand = config.updaterValue(QStringLiteral("installerCommand"));
    return settings;
}

QStringList UpdaterSettings::installerProgram() const
{
    const QString command = installerCommand.isEmpty() ? QLatin1String(kDefaultInstallerCommand) : installerCommand;
    return QProcess::splitCommand(command);
}

qint64 UpdaterSettings::deadlineMs(qint64 bytes) const
{
    return deadlineGraceMs + qMax<qint64>(0, bytes) / minBytesPerSecond * 1000
           + qMax<qint64>(0, bytes) % minBytesPerSecond * 1000 / minBytesPerSecond;
}

QString UpdaterSettings::publicKeyPath(const QString &installPath) const
{
    const QString file = publicKeyFile.isEmpty() ? QStringLiteral("updater-public-key.pem") : publicKeyFile;
    if (QDir::isAbsolutePath(file))
        return file;
    return QDir(installPath).filePath(file);
}
