#include "PrepareRunEnvirment.h"

#include "ExtractArguments.h"
#include "UpdaterLaunch.h"
#include "UpdaterVersion.h"
#include "Utils.h"

#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QReadWriteLock>

#include <atomic>

#include <unistd.h>

namespace {

// Not "VyoUpdater": the program itself has that name in the installation.
const char kRunFolderName[] = "VyoUpdaterRun";

QString runDirFor(const QString &installPath)
{
    const QString name = QLatin1String(kRunFolderName);
    if (::access(QFile::encodeName(installPath).constData(), W_OK) == 0)
        return installPath + QLatin1Char('/') + name;
    return UserFolders::runtimeDir() + QLatin1Char('/') + name;
}

} // namespace

PrepareRunEnvirment *PrepareRunEnvirment::instance()
{
    static std::atomic<PrepareRunEnvirment *> made{nullptr};
    static QReadWriteLock lock;
    if (PrepareRunEnvirment *existing = made.load(std::memory_order_acquire))
        return existing;
    QWriteLocker locker(&lock);
    if (!made.load(std::memory_order_relaxed))
        made.store(new PrepareRunEnvirment, std::memory_order_release);
    return made.load(std::memory_order_relaxed);
}

PrepareRunEnvirment::PrepareRunEnvirment()
    : m_installPath(ExtractArguments::instance()->installPath),
      m_runDir(runDirFor(m_installPath))
{
    Utils::removeDir(m_runDir);
}

bool PrepareRunEnvirment::prepare()
{
    const QString name = QLatin1String(UpdaterVersion::programName);
    const QString source = QCoreApplication::applicationFilePath();
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (!QDir().mkpath(m_runDir)
            || !QFile::setPermissions(m_runDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
            || !Utils::copyFile(source, m_runDir + QLatin1Char('/') + name)) {
            qDebug() << "Copy deploy file error:" << name;
            continue;
        }
        return true;
    }
    return false;
}

bool PrepareRunEnvirment::startUpdater()
{
    ExtractArguments::instance()->option = QStringLiteral("-call");
    return UpdaterLaunch::start(m_runDir + QLatin1Char('/') + QLatin1String(UpdaterVersion::programName));
}
