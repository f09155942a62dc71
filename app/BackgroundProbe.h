#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// Runs the GPU probe of virtual backgrounds and judges its end. A Linux exit
// status has 8 bits, so the probe's success code 7758521 arrives as 185
// (7758521 & 0xFF); success also needs the line "7758521" on its merged
// output, so no other program ending with 185 passes.
class BackgroundProbe
{
public:
    static constexpr int TimeoutMs = 30000;
    static constexpr int SuccessCode = 7758521;
    static constexpr int SuccessStatus = SuccessCode & 0xFF;

    // Starts `program` with the one argument "--app_dir=<appDataDir>", waits
    // up to timeoutMs (blocking) and kills it when it is still running then.
    // True when it passed.
    static bool run(const QString &program, const QString &appDataDir, int timeoutMs = TimeoutMs);

    static bool passed(bool finished, QProcess::ExitStatus exitStatus, int exitCode, const QByteArray &output);
};
