#pragma once

#include <QString>

// Starts an updater program as the second stage of this run, detached: the
// run arguments' JSON form in a stage-two file (StageTwoFile) whose path is
// the one argument, the sign-in address there only up to its query and
// whole in the new process's environment (platform/SignInHandOver), and
// the folder of the project's libraries this process loaded on its library
// path (a copy of the updater outside that folder finds them there).
class UpdaterLaunch
{
public:
    static bool start(const QString &program);
    // Where this process's project libraries lie; empty when unknown.
    static QString libraryFolder();
};
