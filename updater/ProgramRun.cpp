#include "ProgramRun.h"

#include <QDebug>
#include <QProcess>

int ProgramRun::run(const QString &program, const QStringList &arguments, int limitMs,
                    const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(limitMs)) {
        qDebug() << "program did not start:" << program << process.errorString();
        return Failed;
    }
    if (!process.waitForFinished(limitMs)) {
        qDebug() << "program did not end in" << limitMs << "ms, ended:" << program;
        process.kill();
        process.waitForFinished(limitMs);
        return Failed;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        qDebug() << "program crashed:" << program;
        return Failed;
    }
    return process.exitCode();
}

bool ProgramRun::startDetached(const QString &program, const QStringList &arguments,
                               const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    return process.startDetached();
}

QProcessEnvironment ProgramRun::childEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LD_LIBRARY_PATH"));
    return environment;
}
