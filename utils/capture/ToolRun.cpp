#include "ToolRun.h"

#include <QDebug>
#include <QDir>
#include <QProcess>
#include <QTimer>

namespace {

const int kKillWaitMs = 2000;

} // namespace

ToolRun::ToolRun(const QString &program, const QStringList &arguments, QObject *parent)
    : QObject(parent)
    , m_process(new QProcess)
    , m_program(program)
    , m_arguments(arguments)
{
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setStandardInputFile(QProcess::nullDevice());
    connect(m_process, &QProcess::readyRead, this,
            [this] { qInfo().noquote() << m_program + QLatin1Char(':') << m_process->readAll().trimmed(); });
    connect(m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this](int code, QProcess::ExitStatus status) { finish(status == QProcess::NormalExit && code == 0); });
    // Queued: a start that fails at once still reports after start() returned.
    connect(
        m_process, &QProcess::errorOccurred, this,
        [this](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            qWarning() << "the tool" << m_program << "did not start:" << m_process->errorString();
            finish(false);
        },
        Qt::QueuedConnection);
}

ToolRun::~ToolRun()
{
    disconnect(m_process, nullptr, this, nullptr);
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(kKillWaitMs);
    }
    delete m_process;
}

void ToolRun::start()
{
    QTimer::singleShot(kLimitMs, this, [this] {
        if (m_bReported)
            return;
        qWarning() << "the tool" << m_program << "ran" << kLimitMs << "ms; ended";
        m_process->kill();
    });
    m_process->start(m_program, m_arguments, QIODevice::ReadOnly);
}

QString ToolRun::fileArgument(const QString &path)
{
    return QDir::isAbsolutePath(path) ? path : QStringLiteral("file:") + path;
}

void ToolRun::finish(bool succeeded)
{
    if (m_bReported)
        return;
    m_bReported = true;
    emit ended(succeeded);
}
