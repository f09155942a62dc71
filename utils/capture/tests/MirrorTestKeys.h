#pragma once

#include <QByteArray>
#include <QString>

class TempHome;

// The mirroring keys of the README's services example and the services files
// that carry them, shared by the mirroring tests.
class MirrorTestKeys
{
public:
    // Sixteen hex keys, comma separated.
    static const QByteArray &cipherKeys();

    // Writes a "[mirroring]" section to the file below home and gives the file
    // a time of its own, since QSettings keeps a parsed file while its size and
    // time stay the same. The file's path; empty when it could not be written.
    static QString writeServices(const TempHome &home, const QString &relativePath,
                                 const QByteArray &mirroringSection);
};
