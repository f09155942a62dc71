/*
 * Builds per-process folders below a temporary root that lasts as long as the object; addProcess()
 * must come before closeFiles() for a pid's other entries to exist.
 */
#include "FakeProcTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

FakeProcTree::FakeProcTree() = default;

QString FakeProcTree::folder(qint64 pid) const
{
    return m_dir.filePath(QString::number(pid));
}

// A second call for the same pid returns false if it has a link to make again, since QFile::link
// doesn't replace one.
bool FakeProcTree::addProcess(qint64 pid, uint realUser, uint effectiveUser, const QString &program,
                              const QStringList &openFiles, const QString &command)
{
    const QString base = folder(pid);
    if (!QDir().mkpath(base + QStringLiteral("/fd")))
        return false;
    // The Uid fields are real, effective, saved and filesystem user: 1000 and 0 give "1000 0 0 0".
    const QByteArray status = "Name:\tx\nState:\tS (sleeping)\nUid:\t" + QByteArray::number(realUser) + '\t'
                              + QByteArray::number(effectiveUser) + '\t' + QByteArray::number(effectiveUser) + '\t'
                              + QByteArray::number(effectiveUser) + "\nGid:\t0\t0\t0\t0\n";
    const QString comm = command.isEmpty() ? QFileInfo(program).fileName() : command;
    bool done = writeText(base + QStringLiteral("/status"), status)
                && writeText(base + QStringLiteral("/comm"), comm.toUtf8() + '\n');
    if (!program.isEmpty())
        done = QFile::link(program, base + QStringLiteral("/exe")) && done;
    // Numbers start at 3, after the standard streams; the link comes before "&& done" so that one
    // failure doesn't skip the rest.
    for (int i = 0; i < openFiles.size(); ++i)
        done = QFile::link(openFiles.at(i), base + QStringLiteral("/fd/%1").arg(i + 3)) && done;
    return done;
}

bool FakeProcTree::closeFiles(qint64 pid)
{
    QDir descriptors(folder(pid) + QStringLiteral("/fd"));
    return descriptors.removeRecursively() && QDir().mkpath(descriptors.path());
}
