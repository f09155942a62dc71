#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <functional>

class QObject;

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

    // Starts `program` with the one argument "--app_dir=<appDataDir>" and
    // returns at once; `done` runs on the event loop once the probe ended, or
    // was killed after timeoutMs, with whether it passed. Nothing runs once
    // `context` is gone, and a probe still running when the application
    // quits is ended without an answer.
    static void start(const QString &program, const QString &appDataDir, QObject *context,
                      const std::function<void(bool passed)> &done, int timeoutMs = TimeoutMs);

    static bool passed(bool finished, QProcess::ExitStatus exitStatus, int exitCode, const QByteArray &output);
};
