#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The programs the updater starts, each with an argument list (never a
// shell) and an environment without the updater's own library path. A run
// that is waited for has a time limit; a program still running then is
// killed and the run counts as failed. Runs on the caller's thread.
class ProgramRun
{
public:
    static constexpr int Failed = -1;

    // The exit code, or Failed when the program did not start, crashed or
    // outlived the limit.
    static int run(const QString &program, const QStringList &arguments, int limitMs,
                   const QProcessEnvironment &environment = childEnvironment());
    static bool startDetached(const QString &program, const QStringList &arguments,
                              const QProcessEnvironment &environment = childEnvironment());
    // This process's environment without LD_LIBRARY_PATH, which only the
    // updater itself needs when it runs outside the installation.
    static QProcessEnvironment childEnvironment();
};
