#include "BackgroundProbe.h"

#include <QDebug>

namespace {

bool hasSuccessLine(const QByteArray &output)
{
    const QList<QByteArray> lines = output.split('\n');
    for (const QByteArray &line : lines) {
        if (line.trimmed() == QByteArray::number(BackgroundProbe::SuccessCode))
            return true;
    }
    return false;
}

} // namespace

bool BackgroundProbe::run(const QString &program, const QString &appDataDir, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProgram(program);
    process.setArguments({QStringLiteral("--app_dir=") + appDataDir});
    process.start(QIODevice::ReadWrite);
    const bool finished = process.waitForFinished(timeoutMs);
    qInfo() << "detectVB process finished---ret:" << finished << "--error:" << process.error()
            << "--exitStatus:" << process.exitStatus() << "--exitCode:" << process.exitCode();
    const bool ok = passed(finished, process.exitStatus(), process.exitCode(), process.readAll());
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    return ok;
}

bool BackgroundProbe::passed(bool finished, QProcess::ExitStatus exitStatus, int exitCode, const QByteArray &output)
{
    return finished && exitStatus == QProcess::NormalExit && exitCode == SuccessStatus && hasSuccessLine(output);
}
