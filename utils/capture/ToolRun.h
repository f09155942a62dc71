#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QProcess;

// One run of an outside command-line tool: started with an argument list,
// never through a shell, its standard input empty, its messages logged, and
// ended when it runs longer than kLimitMs. Reports exactly once through
// ended(), also when the tool cannot start; deleting the run first ends the
// tool and reports nothing.
class ToolRun : public QObject
{
    Q_OBJECT

public:
    ToolRun(const QString &program, const QStringList &arguments, QObject *parent = nullptr);
    ~ToolRun() override;

    void start();

    // A path the tool could take for an option or a protocol ("-x", "http:x")
    // is named as a file.
    static QString fileArgument(const QString &path);

    static constexpr int kLimitMs = 120000;
    // Debian's ffmpeg, found on the search path.
    static constexpr char kFfmpeg[] = "ffmpeg";

signals:
    // succeeded: the tool ended by itself with exit code 0.
    void ended(bool succeeded);

private:
    void finish(bool succeeded);

    QProcess *m_process;
    const QString m_program;
    const QStringList m_arguments;
    bool m_bReported = false;
};
