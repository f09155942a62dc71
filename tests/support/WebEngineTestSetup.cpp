/*
 * Sets the engine's environment defaults and provides one storage folder shared by the whole
 * process.
 */
#include "WebEngineTestSetup.h"

#include <QCoreApplication>
#include <QTemporaryDir>

bool prepareWebEngineForTests()
{
    // A variable that is set but empty counts as unset, here and below.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}

QString webEngineTestFolder()
{
    // Destroyed with the other statics, after main has returned.
    static QTemporaryDir folder;
    return folder.path();
}
