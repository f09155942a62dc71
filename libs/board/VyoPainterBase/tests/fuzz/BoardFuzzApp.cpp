/*
 * Prepares the process for fuzzing; the list overload wraps its seeds for the other one.
 */
#include "BoardFuzzApp.h"

#include "FuzzTarget.h"

#include "VyoPainterBase/VyoLog.h"

#include <QApplication>
#include <QLoggingCategory>

void startBoardFuzzApp(int *argc, char ***argv, const QList<QByteArray> &seeds)
{
    startBoardFuzzApp(argc, argv, [&seeds] { return seeds; });
}

void startBoardFuzzApp(int *argc, char ***argv, const std::function<QList<QByteArray>()> &seeds)
{
    // Qt reads the platform when the application is constructed, so this comes first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int appArgc = 1;
    // QApplication keeps referring to these, so they are static.
    static char *appArgv[] = {(*argv)[0], nullptr};
    static QApplication app(appArgc, appArgv);
    VyoPainterBase::VyoLog::instance().stop();
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false"));
    FuzzTarget::writeSeedsIfEmpty(*argc, *argv, seeds());
}
