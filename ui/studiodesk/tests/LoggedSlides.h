#pragma once

#include "capture/CPptType.h"
#include "capture/PPTWebview.h"

#include <QStringList>

// The scripts a slide show asks its player to run, kept instead of run.
class ScriptLog : public PPTWebview
{
public:
    ScriptLog()
        : PPTWebview(true)
    {
    }
    QStringList scripts;

protected:
    void runScript(const QString &script) override { scripts << script; }
};

// A slide show on a script log, without the engine's ids.
class LoggedSlides : public CPptType
{
public:
    explicit LoggedSlides(ScriptLog *view)
        : CPptType(-1, -1, view)
    {
    }
};
