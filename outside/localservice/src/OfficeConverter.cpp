/*
 * Runs one soffice process per object to turn a document into a PDF and tells the caller through a
 * callback. start() creates the object, begin() links the input into a temporary folder and
 * launches the process, and onFinished() copies the result to its destination. Failed preparation,
 * a failed launch and a finished process all end in report(). The time limit only kills the
 * process group; the finished signal that follows does the reporting.
 */
#include "OfficeConverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <QtDebug>

#include <csignal>
#include <unistd.h>

// Writer takes the text documents and e-books, Impress the slide shows.
bool OfficeConverter::converts(const QString &suffix)
{
    static const QStringList kinds{QStringLiteral("doc"),  QStringLiteral("docx"), QStringLiteral("odt"),
                                   QStringLiteral("epub"), QStringLiteral("ppt"),  QStringLiteral("pptx"),
                                   QStringLiteral("pptm"), QStringLiteral("odp")};
    return kinds.contains(suffix);
}

QString OfficeConverter::program()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

void OfficeConverter::start(const QString &input, const QString &suffix, const QString &output, const Done &done,
                            QObject *parent)
{
    auto *converter = new OfficeConverter(output, done, parent);
    converter->begin(input, suffix);
}

OfficeConverter::OfficeConverter(const QString &output, const Done &done, QObject *parent)
    : QObject(parent), m_output(output), m_done(done)
{
    m_limit.setSingleShot(true);
    connect(&m_limit, &QTimer::timeout, this, [this] {
        qWarning() << "document conversion took longer than" << TimeLimitMs << "ms; stopped";
        endGroup();
    });
    // Only a failed launch is reported here, because no finished signal follows it. A crash or
    // kill raises both signals and is left to onFinished().
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            report(false);
    });
    connect(&m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &OfficeConverter::onFinished);
}

OfficeConverter::~OfficeConverter()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Cut off first, so that the kill below does not call done from an object being destroyed.
    m_process.disconnect(this);
    endGroup();
    m_process.waitForFinished(3000);
}

// Runs in the child before soffice is executed. The new session makes the child leader of a group
// whose id is its own pid, which is what endGroup() relies on.
void OfficeConverter::GroupProcess::setupChildProcess()
{
    ::setsid();
}

void OfficeConverter::endGroup()
{
    // The pid is 0 when nothing runs, and kill() with 0 would hit the service's own group.
    const qint64 pid = m_process.processId();
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
}

// The converter names its output after its input, so the input goes in
// under a fixed name of the work folder.
void OfficeConverter::begin(const QString &input, const QString &suffix)
{
    const QString linked = m_work.filePath(QStringLiteral("input.") + suffix);
    // The link target must be absolute, since a relative one would be resolved from the work
    // folder. A "docx" input becomes input.docx and its result out/input.pdf.
    if (!m_work.isValid() || !QFile::link(QFileInfo(input).absoluteFilePath(), linked)) {
        qWarning() << "document conversion cannot prepare its work folder";
        report(false);
        return;
    }
    const QString profile = QUrl::fromLocalFile(m_work.filePath(QStringLiteral("profile"))).toString();
    m_process.setProgram(program());
    m_process.setArguments({QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                            QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                            m_work.filePath(QStringLiteral("out")), linked});
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_limit.start(TimeLimitMs);
    m_process.start();
}

void OfficeConverter::onFinished(int exitCode, QProcess::ExitStatus status)
{
    const QString produced = m_work.filePath(QStringLiteral("out/input.pdf"));
    if (status != QProcess::NormalExit || exitCode != 0 || !QFileInfo(produced).isFile()) {
        qWarning() << "document conversion failed with exit code" << exitCode;
        report(false);
        return;
    }
    // QFile::copy() does not overwrite, so an earlier output has to go first.
    QFile::remove(m_output);
    report(QDir().mkpath(QFileInfo(m_output).path()) && QFile::copy(produced, m_output));
}

void OfficeConverter::report(bool converted)
{
    m_limit.stop();
    if (!m_done)
        return;
    // Cleared before the call, so a later signal cannot report twice. Deletion is deferred because
    // this may run inside a signal of m_process.
    const Done done = m_done;
    m_done = nullptr;
    done(converted);
    deleteLater();
}
