/*
 * Runs a separate program and reduces its outcome to one yes or no for a callback. start() returns
 * without waiting; the end of the process, a failed start and a timer share one closure, and the
 * first to come shuts out the others. passed() then judges the exit and the output.
 */
#include "BackgroundProbe.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

namespace {

bool hasSuccessLine(const QByteArray &output)
{
    const QList<QByteArray> lines = output.split('\n');
    for (const QByteArray &line : lines) {
        // The code must fill a line by itself, apart from blanks or a carriage return around it.
        if (line.trimmed() == QByteArray::number(BackgroundProbe::SuccessCode))
            return true;
    }
    return false;
}

} // namespace

void BackgroundProbe::start(const QString &program, const QString &appDataDir, QObject *context,
                            const std::function<void(bool passed)> &done, int timeoutMs)
{
    auto *process = new QProcess(context);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setProgram(program);
    process->setArguments({QStringLiteral("--app_dir=") + appDataDir});
    auto *timeout = new QTimer(process);
    timeout->setSingleShot(true);
    // Once, whichever comes first: the end, a start that failed, or the time-out.
    const auto finish = [process, timeout, done](bool finished) {
        timeout->stop();
        // Cut before the kill below, whose finished signal would otherwise run this a second time.
        process->disconnect();
        qInfo() << "detectVB process finished---ret:" << finished << "--error:" << process->error()
                << "--exitStatus:" << process->exitStatus() << "--exitCode:" << process->exitCode();
        const bool ok = passed(finished, process->exitStatus(), process->exitCode(), process->readAll());
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
        // Not deleted directly: this runs inside a signal of the process or of its child, the
        // timer.
        process->deleteLater();
        done(ok);
    };
    QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process,
                     [finish] { finish(true); });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, finish](QProcess::ProcessError error) {
        // A crash also raises finished, so it is left to that signal; passed() then refuses it by
        // the exit status.
        if (error == QProcess::FailedToStart)
            finish(false);
    });
    QObject::connect(timeout, &QTimer::timeout, process, [finish] { finish(false); });
    // A probe still running when the studio quits ends with it, unanswered:
    // the next start probes again.
    if (QCoreApplication *application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit, process, [process] {
            process->disconnect();
            process->kill();
            process->waitForFinished();
        });
    timeout->start(timeoutMs);
    qInfo() << "detectVB process started";
    process->start(QIODevice::ReadWrite);
}

bool BackgroundProbe::passed(bool finished, QProcess::ExitStatus exitStatus, int exitCode, const QByteArray &output)
{
    return finished && exitStatus == QProcess::NormalExit && exitCode == SuccessStatus && hasSuccessLine(output);
}
