#include "ProcessKiller.h"

#include "platform/ProcessEnd.h"

#include <QDebug>
#include <QFileInfo>

QVector<ProcessScan::Process> ProcessKiller::find(const QStringList &names, const QString &installFolder)
{
    QVector<ProcessScan::Process> found;
    const QString folder = QFileInfo(installFolder).canonicalFilePath();
    if (folder.isEmpty() || folder == QLatin1String("/")) {
        qDebug() << "kill processes: no usable installation folder" << installFolder;
        return found;
    }
    QStringList wanted;
    for (const QString &name : names) {
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
            qDebug() << "kill processes: the name is refused" << name;
        else
            wanted.append(name);
    }
    // Entries vanish while the scan runs: such a process is passed over.
    for (const ProcessScan::Process &process : ProcessScan().processes()) {
        if (process.executable.startsWith(folder + QLatin1Char('/'))
            && wanted.contains(QFileInfo(process.executable).fileName()))
            found.append(process);
    }
    return found;
}

void ProcessKiller::killProcesses(const QStringList &names, const QString &installFolder)
{
    const QVector<ProcessScan::Process> found = find(names, installFolder);
    for (const ProcessScan::Process &process : found)
        qDebug() << "kill process" << process.pid << process.executable;
    ProcessEnd::end(found, ProcessScan(), GraceMs);
}
