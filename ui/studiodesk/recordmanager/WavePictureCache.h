#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

// Waveform pictures made once per file, so that redrawing a timeline does not
// decode and recolour every piece's picture again. A file that changed (time
// or size) is read anew.
class WavePictureCache
{
public:
    struct Pictures
    {
        QImage normal;
        QImage grey;
    };

    Pictures picturesFor(const QString &path);
    // Forgets the pictures of every other file.
    void retainOnly(const QStringList &paths);
    void clear();

private:
    struct Entry
    {
        QDateTime modified;
        qint64 size = 0;
        Pictures pictures;
    };

    QHash<QString, Entry> m_entries;
};
