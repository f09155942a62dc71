#pragma once

#include "TempHome.h"
#include "VyoSettings.h"

#include <QDir>

// One temporary home for the whole test program. The settings store keeps the
// path it was first opened with, so it is made before any test class touches
// the settings and lives until the program ends.
inline TempHome &studioTestHome()
{
    static TempHome home;
    return home;
}

// True when the per-user settings store lies below the temporary folder, so
// writing settings cannot reach the real home.
inline bool settingsStoreIsIsolated()
{
    studioTestHome();
    return VyoSettings::instance()->filePath().startsWith(QDir::tempPath());
}
