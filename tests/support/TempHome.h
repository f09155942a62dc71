#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTemporaryDir>

// A throw-away HOME with its own XDG folders, so a test never touches the
// developer's settings. The previous environment comes back on destruction.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome &) = delete;
    TempHome &operator=(const TempHome &) = delete;

    bool isValid() const;
    QString path() const;
    QString configDir() const;   // $XDG_CONFIG_HOME/Ocuvi
    QString dataDir() const;     // $XDG_DATA_HOME/Ocuvi
    QString cacheDir() const;    // $XDG_CACHE_HOME/Ocuvi
    QString runtimeDir() const;  // $XDG_RUNTIME_DIR

    // Writes a file below the home, creating folders; returns its path.
    QString writeFile(const QString &relativePath, const QByteArray &content) const;

private:
    void setVar(const char *name, const QString &value);

    QTemporaryDir m_dir;
    QHash<QByteArray, QByteArray> m_saved;
    QHash<QByteArray, bool> m_wasSet;
};
