#pragma once

#include <QByteArray>
#include <QString>

// Builds a new file from an old one and a BSDIFF40 patch, in memory:
//
//   offset 0  "BSDIFF40"
//          8  X, length of the bzip2 control block
//         16  Y, length of the bzip2 diff block
//         24  size of the new file
//         32  control block, then diff block, then extra block (to the end)
//
// Numbers take 8 bytes, the magnitude little-endian with the sign in the top
// bit of the last byte. The control block holds triples (x, y, z): add x diff
// bytes to the old bytes at the old position, copy y extra bytes, move the
// old position by z. Every value is read in full and refused when negative
// (but z) or above the limit; no triple may write past the new size, and
// old positions outside the old file add nothing.
class BsdiffReader
{
public:
    static constexpr qint64 MaxBytes = (qint64(1) << 31) - 1;
    static constexpr int HeaderBytes = 32;

    // A new size above maxNewBytes is refused before anything is decoded.
    static bool apply(const QByteArray &oldData, const QByteArray &patch, qint64 maxNewBytes, QByteArray *newData,
                      QString *why);
    // One number; false when the magnitude is above MaxBytes.
    static bool readNumber(const char *bytes, qint64 *value);
};
