#include "TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>

namespace {

// The environment is the process's: homes that overlap (a new one made before
// the old one goes) hand what they saved on to the home made after them.
QVector<TempHome *> &liveHomes()
{
    static QVector<TempHome *> homes;
    return homes;
}

}

TempHome::TempHome()
{
    if (!m_dir.isValid())
        return;
    const QString root = m_dir.path();
    for (const char *sub : {"config", "data", "cache", "runtime"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setVar("HOME", root);
    setVar("XDG_CONFIG_HOME", root + "/config");
    setVar("XDG_DATA_HOME", root + "/data");
    setVar("XDG_CACHE_HOME", root + "/cache");
    setVar("XDG_RUNTIME_DIR", root + "/runtime");
    liveHomes().append(this);
}

TempHome::~TempHome()
{
    // Deferred writes (settings saved on the next event-loop turn) land in
    // this home before it goes, not in a folder they would create again.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents();
    QVector<TempHome *> &homes = liveHomes();
    const int index = homes.indexOf(this);
    if (index < 0)
        return;
    homes.remove(index);
    if (index < homes.size()) {
        // A later home is still in use: it restores what this one saved.
        homes[index]->m_saved = m_saved;
        homes[index]->m_wasSet = m_wasSet;
        return;
    }
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
        if (m_wasSet.value(it.key()))
            qputenv(it.key().constData(), it.value());
        else
            qunsetenv(it.key().constData());
    }
}

void TempHome::setVar(const char *name, const QString &value)
{
    const QByteArray key(name);
    m_wasSet.insert(key, qEnvironmentVariableIsSet(name));
    m_saved.insert(key, qgetenv(name));
    qputenv(name, QFile::encodeName(value));
}

bool TempHome::isValid() const { return m_dir.isValid(); }
QString TempHome::path() const { return m_dir.path(); }
QString TempHome::configDir() const { return m_dir.path() + "/config/Ocuvi"; }
QString TempHome::dataDir() const { return m_dir.path() + "/data/Ocuvi"; }
QString TempHome::cacheDir() const { return m_dir.path() + "/cache/Ocuvi"; }
QString TempHome::runtimeDir() const { return m_dir.path() + "/runtime"; }

QString TempHome::writeFile(const QString &relativePath, const QByteArray &content) const
{
    const QString full = m_dir.path() + '/' + relativePath;
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(content);
    return full;
}
