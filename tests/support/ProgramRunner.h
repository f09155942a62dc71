#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Starts a built program (from the application or test folder) under the
// current DISPLAY and environment, and collects what it prints.
class ProgramRunner
{
public:
    static QString appProgram(const QString &name);   // build/bin/<name>
    static QString testProgram(const QString &name);  // build/tests/<name>

    explicit ProgramRunner(const QString &program);
    ~ProgramRunner();

    void setArguments(const QStringList &arguments);
    void setEnvironmentValue(const QString &name, const QString &value);
    void removeEnvironmentValue(const QString &name);

    bool start();
    // Waits until a line containing `text` has been printed, or the time runs out.
    bool waitForOutput(const QString &text, int timeoutMs);
    bool waitForFinished(int timeoutMs);
    void stop();

    QString output() const;   // stdout and stderr merged, as far as taken
    // Takes what the program printed since into output(), without waiting.
    void drain();
    qint64 processId() const;
    int exitCode() const;
    QProcess::ExitStatus exitStatus() const;

    // The newest log file in the Ocuvi log folder of the current XDG data home.
    static QString newestLog();
    // The id of a process that has just ended (a process of "true"); 0 when
    // none could be started.
    static qint64 endedProcessId();

private:
    QProcess m_process;
    QProcessEnvironment m_env;
    QStringList m_arguments;
    QString m_program;
    QString m_output;
};
