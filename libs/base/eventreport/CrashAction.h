#pragma once

#include <QString>
#include <QStringList>

// The program a crash starts, detached, without a shell. Everything it gets is
// fixed in advance, since a signal handler can build nothing.
struct CrashAction
{
    QString program;           // absolute path; empty: nothing is started
    QStringList arguments;     // without the program itself
    QStringList environment;   // "NAME=value" entries: the program's whole environment
};
