#pragma once

#include <QByteArray>
#include <QVector>

// Writes BSDIFF40 patches for the tests: a real one from an old and a new
// file (in chunks, each adding diff bytes to the old bytes at the same place
// and copying the rest as extra), and hostile ones assembled from parts.
class BsdiffWriter
{
public:
    struct Triple
    {
        qint64 x = 0;
        qint64 y = 0;
        qint64 z = 0;
    };

    static QByteArray patch(const QByteArray &oldData, const QByteArray &newData, int chunk = 16);
    static QByteArray assemble(const QVector<Triple> &control, const QByteArray &diff, const QByteArray &extra,
                               qint64 newSize);
    // The 8-byte form: magnitude little-endian, the sign in the top bit.
    static QByteArray number(quint64 magnitude, bool negative = false);
    static QByteArray number(qint64 value);
    static QByteArray bzip2(const QByteArray &data);
};
