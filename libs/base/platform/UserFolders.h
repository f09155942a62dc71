#pragma once

#include <QString>

// Per-user folders of every Ocuvi program on Linux. All of them end in
// "/Ocuvi" whatever the calling program is named, so the studio, its helpers
// and the tests share one layout.
class UserFolders
{
public:
    static QString configDir();   // $XDG_CONFIG_HOME/Ocuvi
    static QString dataDir();     // $XDG_DATA_HOME/Ocuvi (the application-data folder)
    static QString cacheDir();    // $XDG_CACHE_HOME/Ocuvi
    static QString logDir();      // dataDir()/logs
    // $XDG_RUNTIME_DIR when set and usable, else cacheDir()/runtime (mode
    // 0700), which no other user can make first.
    static QString runtimeDir();

    // Creates the folder with its parents; false (and a warning) when it cannot.
    static bool ensure(const QString &path);
};
