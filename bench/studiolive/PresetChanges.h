#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The encoder's changes of preset in one recording, as its recorder logs
// them: a line for each, with its time on the recording's clock, and the
// session's own count at the end of the recording.
class PresetChanges
{
public:
    // Reads them from the messages logged while the recording ran, up to its
    // end; empty, or why they do not tell.
    QString read(const QStringList &messages);

    // The recorder's own count.
    int count() const { return m_count; }
    // The recorder's line of each change.
    const QStringList &lines() const { return m_lines; }
    // The most changes that came within any span of that many seconds.
    int mostWithin(double seconds) const;

private:
    QStringList m_lines;
    QVector<double> m_seconds;   // of each change, in order
    int m_count = 0;
};
