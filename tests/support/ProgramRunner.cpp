/*
 * Runs one child process through QProcess and gathers its merged output in a single growing
 * string. Arguments and environment values are stored first and take effect at start(). After that
 * the waiting methods and stop() call drain(), which moves whatever has arrived into m_output, so
 * output() only reflects what has been drained so far. The destructor stops a program that is
 * still running.
 */
#include "ProgramRunner.h"

#include "BuildPaths.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString ProgramRunner::appProgram(const QString &name)
{
    return BuildPaths::appDir() + '/' + name;
}

QString ProgramRunner::testProgram(const QString &name)
{
    return BuildPaths::testDir() + '/' + name;
}

ProgramRunner::ProgramRunner(const QString &program)
    : m_program(program)
{
    // With the channels merged, readAll() in drain() returns stderr too, in the order it arrived.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

ProgramRunner::~ProgramRunner()
{
    stop();
}

void ProgramRunner::setArguments(const QStringList &arguments) { m_arguments = arguments; }

void ProgramRunner::setEnvironmentValue(const QString &name, const QString &value)
{
    m_env.insert(name, value);
}

void ProgramRunner::removeEnvironmentValue(const QString &name)
{
    m_env.remove(name);
}

bool ProgramRunner::start()
{
    // Take the environment as it is now: fixtures may have changed it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // m_env holds only the values set on this object, so they are laid over the inherited
    // environment and win where a name is in both.
    for (const QString &key : m_env.keys())
        env.insert(key, m_env.value(key));
    m_process.setProcessEnvironment(env);
    m_process.start(m_program, m_arguments);
    return m_process.waitForStarted(10000);
}

void ProgramRunner::drain()
{
    m_output += QString::fromUtf8(m_process.readAll());
}

// Searches everything collected since the start, so text printed before the call matches at once.
bool ProgramRunner::waitForOutput(const QString &text, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Draining comes before the state check, so the last words of a program that has just
        // ended are still searched.
        drain();
        if (m_output.contains(text))
            return true;
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return false;
        // Each wait is cut to between 10 and 200 ms: with 5000 ms left it waits up to 200, with 3
        // ms left it waits 10.
        m_process.waitForReadyRead(qMax<qint64>(10, qMin<qint64>(200, deadline.remainingTime())));
    }
}

bool ProgramRunner::waitForFinished(int timeoutMs)
{
    // QProcess::waitForFinished() returns false for a process that has already ended, hence the
    // state check first.
    const bool done = m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
    drain();
    return done;
}

void ProgramRunner::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Only a hang is killed: an orderly shutdown on a slow or instrumented
    // build may take many seconds, and a kill reads as a crash.
    m_process.terminate();
    if (!m_process.waitForFinished(60000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    drain();
}

qint64 ProgramRunner::processId() const
{
    return m_process.processId();
}

QString ProgramRunner::output() const { return m_output; }
int ProgramRunner::exitCode() const { return m_process.exitCode(); }
QProcess::ExitStatus ProgramRunner::exitStatus() const { return m_process.exitStatus(); }

QString ProgramRunner::newestLog()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                           + QStringLiteral("/Ocuvi/logs");
    // QDir::Time sorts newest first, so the first entry is the one wanted.
    const QFileInfoList logs = QDir(folder).entryInfoList({QStringLiteral("*.log")}, QDir::Files, QDir::Time);
    return logs.isEmpty() ? QString() : logs.first().absoluteFilePath();
}

qint64 ProgramRunner::endedProcessId()
{
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    if (!process.waitForStarted())
        return 0;
    // Read while the process is still known: QProcess reports 0 once it has finished.
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}
