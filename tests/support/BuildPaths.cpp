/*
 * Turns the folder macros set at build time into QStrings, and stops the compilation when any of
 * the four is undefined.
 */
#include "BuildPaths.h"

#if !defined(OCUVI_SOURCE_DIR) || !defined(OCUVI_BINARY_DIR) || !defined(OCUVI_APP_DIR) || !defined(OCUVI_TEST_DIR)
#error "BuildPaths.cpp is compiled with the checkout's and the build's folders"
#endif

QString BuildPaths::sourceDir()
{
    return QStringLiteral(OCUVI_SOURCE_DIR);
}

QString BuildPaths::binaryDir()
{
    return QStringLiteral(OCUVI_BINARY_DIR);
}

QString BuildPaths::appDir()
{
    return QStringLiteral(OCUVI_APP_DIR);
}

QString BuildPaths::testDir()
{
    return QStringLiteral(OCUVI_TEST_DIR);
}

QString BuildPaths::source(const QString &relative)
{
    // The path is appended as given, so an empty one yields the checkout's folder with a trailing
    // slash.
    return sourceDir() + QLatin1Char('/') + relative;
}
