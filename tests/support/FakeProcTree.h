#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

// A /proc of made-up processes for readers that take a root folder: per
// process a folder with its "status" (the Uid line), "comm", the "exe" link
// to its program and "fd/<n>" links to the files it holds open.
class FakeProcTree
{
public:
    FakeProcTree();

    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); }

    // program: the exe link's target (none when empty); command: comm.
    bool addProcess(qint64 pid, uint realUser, uint effectiveUser, const QString &program,
                    const QStringList &openFiles, const QString &command = QString());
    // Its fd links go, as when it closes its files.
    bool closeFiles(qint64 pid);

private:
    QString folder(qint64 pid) const;

    QTemporaryDir m_dir;
};
