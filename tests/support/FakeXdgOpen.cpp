/*
 * Swaps the process's PATH for one that finds a generated shell script first; the script appends
 * its first argument to a file that opened() reads back, and the destructor restores PATH.
 */
#include "FakeXdgOpen.h"

#include <QFile>

FakeXdgOpen::FakeXdgOpen(int exitCode)
    : m_path(qgetenv("PATH"))
{
    if (!m_folder.isValid())
        return;
    // PATH becomes the empty folder alone, so programs looked up by name aren't found either.
    if (exitCode == Missing) {
        qputenv("PATH", QFile::encodeName(m_folder.path()));
        m_ready = true;
        return;
    }
    QFile script(m_folder.filePath(QStringLiteral("xdg-open")));
    if (!script.open(QIODevice::WriteOnly))
        return;
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"%1\"\nexit %2\n")
                     .arg(m_folder.filePath(QStringLiteral("opened")))
                     .arg(exitCode)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + m_path);
    m_ready = true;
}

FakeXdgOpen::~FakeXdgOpen()
{
    // Unless the constructor got as far as changing PATH, there is nothing to put back.
    if (m_ready)
        qputenv("PATH", m_path);
}

QStringList FakeXdgOpen::opened() const
{
    QFile list(m_folder.filePath(QStringLiteral("opened")));
    if (!list.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
