#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Small archives for the tests, written with libarchive's own writer.
namespace ArchiveFixture {

enum class Format { Tar, Zip, SevenZip, LzmaStream, EncryptedZip };

struct Entry
{
    enum Kind { File, Folder, SymbolicLink, HardLink, Fifo, CharDevice };
    Kind kind = File;
    QByteArray name;
    QByteArray data;
    QByteArray link;
    // A size the header claims, when it is not the data's.
    qint64 claimedSize = -1;
    // A program: mode 0755 instead of 0644.
    bool executable = false;
};

Entry file(const QByteArray &name, const QByteArray &data);
Entry folder(const QByteArray &name);
Entry link(Entry::Kind kind, const QByteArray &name, const QByteArray &target);

// Writes the archive to `path`; with `keepBytes` at 0 or more only that many
// of its first bytes, as a transfer that broke off would leave it. A stream
// holds the first entry's data only.
bool write(const QString &path, Format format, const QList<Entry> &entries, qint64 keepBytes = -1);

} // namespace ArchiveFixture
