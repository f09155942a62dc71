#include "VyoUtils.h"

#include "HostIdentity.h"
#include "ProcStat.h"
#include "ScreenMetrics.h"
#include "UserFolders.h"
#include "VyoServicesConfig.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <atomic>

namespace {

std::atomic<bool> tarselVersion{false};

QString serviceKindKey(LUMETRA_URL_TYPE type)
{
    switch (type) {
    case LUMETRA_URL_VERSION_FEATURES:
        return QStringLiteral("versionFeatures");
    case LUMETRA_URL_HELP:
        return QStringLiteral("help");
    }
    return QString();
}

} // namespace

bool VyoUtils::createAppDataDirectory()
{
    return UserFolders::ensure(appDataDirectory());
}

QString VyoUtils::appDataDirectory()
{
    return UserFolders::dataDir();
}

QString VyoUtils::defaultSaveFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + QStringLiteral("/Ocuvi");
}

QString VyoUtils::createDefaultSaveFilePath()
{
    const QString path = defaultSaveFilePath();
    UserFolders::ensure(path);
    return path;
}

QString VyoUtils::getProcessorName()
{
    return ProcStat::processorName();
}

QScreen *VyoUtils::screen(const QWidget *widget)
{
    return ScreenMetrics::screenOf(widget);
}

QScreen *VyoUtils::screen(const QPoint &globalPos)
{
    return ScreenMetrics::screenAt(globalPos);
}

QString VyoUtils::genLumetraUrl(LUMETRA_URL_TYPE type)
{
    const QString key = serviceKindKey(type);
    if (key.isEmpty()) {
        qWarning("genLumetraUrl: unknown address kind %d", int(type));
        return QString();
    }
    const QString address = VyoServicesConfig::load().serviceUrl(key);
    if (address.isEmpty()) {
        qWarning("genLumetraUrl: no \"%s\" address in the services file", qPrintable(key));
        return QString();
    }
    QString why;
    if (!VyoServicesConfig::isAllowedServiceUrl(QUrl(address, QUrl::StrictMode), &why)) {
        qWarning("genLumetraUrl: the \"%s\" address is refused: %s", qPrintable(key), qPrintable(why));
        return QString();
    }
    return address;
}

bool VyoUtils::callUpdateProgram(const QString &currentVersion, const QString &updateUrl,
                                 const QString &text3, const QString &text4)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/VyoUpdater");
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable()) {
        qWarning("callUpdateProgram: no executable updater at %s", qPrintable(program));
        return false;
    }
    const QStringList arguments{currentVersion, updateUrl, text3, text4};
    if (!QProcess::startDetached(program, arguments, QCoreApplication::applicationDirPath())) {
        qWarning("callUpdateProgram: the updater did not start");
        return false;
    }
    qInfo("callUpdateProgram: updater started for version %s", qPrintable(currentVersion));
    return true;
}

void VyoUtils::setTarselVersion(bool partnerEdition)
{
    tarselVersion = partnerEdition;
}

bool VyoUtils::isTarselVersion()
{
    return tarselVersion;
}

bool VyoUtils::isTestEnvironment()
{
    return getServerEnvironment() != QLatin1String("production");
}

QString VyoUtils::getServerEnvironment()
{
    return VyoServicesConfig::load().environmentName();
}

QString VyoUtils::getMachineUniqueFlag()
{
    const QString hash = HostIdentity::machineIdHash();
    if (hash.isEmpty())
        qWarning("getMachineUniqueFlag: no machine id is readable");
    return hash;
}

quint64 VyoUtils::getDefaultUid()
{
    return 0;
}

QString VyoUtils::getOcuviDomainUrl(int kind)
{
    if (kind != 1) {
        qWarning("getOcuviDomainUrl: unknown address kind %d", kind);
        return QString();
    }
    QString why;
    const QUrl base = VyoServicesConfig::load().baseUrl(&why);
    if (base.isEmpty()) {
        qWarning("getOcuviDomainUrl: no usable web-service address: %s", qPrintable(why));
        return QString();
    }
    return base.toString();
}
