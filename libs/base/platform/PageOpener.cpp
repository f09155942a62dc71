#include "PageOpener.h"

#include <QDebug>
#include <QProcess>

void PageOpener::open(const QUrl &page, QObject *context, Answer answer)
{
    // No parent: a browser xdg-open waits for outlives the window that asked.
    auto *process = new QProcess;
    process->setProgram(QStringLiteral("xdg-open"));
    process->setArguments({page.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    // Nothing reads a browser's output: a full pipe would stop it. xdg-open
    // repeats the whole address in its complaints, and an address may carry
    // a ticket: nothing of it reaches the terminal.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, context, [process, answer](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        qWarning() << "PageOpener: xdg-open could not be started:" << process->errorString();
        answer(false);
    });
    QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), context,
                     [answer](int exitCode, QProcess::ExitStatus status) {
                         const bool opened = status == QProcess::NormalExit && exitCode == 0;
                         qInfo() << "PageOpener: xdg-open answered" << exitCode << (opened ? "opened" : "not opened");
                         answer(opened);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
                     &QObject::deleteLater);
    process->start();
}
