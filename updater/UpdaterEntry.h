#pragma once

#include <QCoreApplication>
#include <QStringList>

// The updater's entry: both stages from their command lines. Stage 1 (five
// or six arguments) checks them, asks about programs that use the virtual
// camera, prepares the run folder and starts stage 2; stage 2 (one argument,
// the file of the JSON form) writes its log, shows the update window and
// runs the update. Exit codes: 255 for a command line of another length (or
// one that fails its checks), 254 when stage 2's argument is no JSON object
// of this user, 253 for another option or when stage 1 could not start stage
// 2, else 0. Main thread only.
class UpdaterEntry
{
    Q_DECLARE_TR_FUNCTIONS(UpdaterEntry)

public:
    enum ExitCode { Done = 0, WrongCount = 255, NotAnObject = 254, WrongOption = 253 };

    // The arguments after the program's path; the application object exists.
    static int run(const QStringList &arguments);

private:
    static int stageOne(const QStringList &arguments);
    static int stageTwo(const QString &argumentFile);
    // Folders, platform, settings, language and translation of the record.
    static void settle(bool stageTwo);
    static void logHeader();
    // The assistant's answer; false when the user declined.
    static bool releaseVirtualCam();
};
