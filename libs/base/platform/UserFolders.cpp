#include "UserFolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString ocuviBelow(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location) + QStringLiteral("/Ocuvi");
}

// A directory owned by us; nothing else is trusted to hold locks. In the shared
// /tmp a symlink is refused too, as anybody could have planted it.
bool isOwnDirectory(const QByteArray &path, bool followLinks)
{
    struct stat st;
    if ((followLinks ? stat(path.constData(), &st) : lstat(path.constData(), &st)) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

// Without XDG_RUNTIME_DIR the user's own cache folder holds the runtime
// files: nobody else can create anything there first, as anyone can in /tmp.
QString fallbackRuntimeDir()
{
    const QString dir = UserFolders::cacheDir() + QStringLiteral("/runtime");
    const QByteArray native = QFile::encodeName(dir);
    if (!QDir().mkpath(dir)) {
        qWarning("UserFolders: cannot create %s", native.constData());
        return QString();
    }
    if (!isOwnDirectory(native, false)) {
        qWarning("UserFolders: %s is not a directory of this user; refusing it", native.constData());
        return QString();
    }
    chmod(native.constData(), 0700);
    return dir;
}

} // namespace

QString UserFolders::configDir() { return ocuviBelow(QStandardPaths::GenericConfigLocation); }
QString UserFolders::dataDir() { return ocuviBelow(QStandardPaths::GenericDataLocation); }
QString UserFolders::cacheDir() { return ocuviBelow(QStandardPaths::GenericCacheLocation); }
QString UserFolders::logDir() { return dataDir() + QStringLiteral("/logs"); }

QString UserFolders::runtimeDir()
{
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && isOwnDirectory(xdg, true))
        return QDir::cleanPath(QFile::decodeName(xdg));
    if (!xdg.isEmpty())
        qWarning("UserFolders: XDG_RUNTIME_DIR %s is not usable", xdg.constData());
    return fallbackRuntimeDir();
}

bool UserFolders::ensure(const QString &path)
{
    if (path.isEmpty()) {
        qWarning("UserFolders: no folder to create");
        return false;
    }
    if (QDir().mkpath(path))
        return true;
    qWarning("UserFolders: cannot create %s", qPrintable(path));
    return false;
}
