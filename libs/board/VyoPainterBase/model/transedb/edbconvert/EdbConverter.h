#pragma once

#include <QByteArray>
#include <QString>

// The file-level form of the legacy upgrade: a version-15 or legacy JSON
// board file rewritten as a version-30 board. Board loading upgrades in
// memory instead and never writes a file. Any thread.
class EdbConverter
{
public:
    // A version-30 or version-20 board is left as it is (true, nothing
    // written); a version-15 board and anything else are taken for a board
    // to upgrade (a version-40 file is no legacy JSON board: false). The
    // target is replaced only once the whole conversion is written, so a
    // conversion that comes out empty or fails to write leaves the source
    // and the target as they were.
    static bool versionUpgrade(const QString &source, const QString &target);
    // In place.
    static bool versionUpgrade(const QString &path) { return versionUpgrade(path, path); }
    // The bytes as the file, through a temporary file renamed over it.
    static bool save(const QString &path, const QByteArray &data);
};
