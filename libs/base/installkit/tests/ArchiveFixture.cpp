#include "ArchiveFixture.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <sys/sysmacros.h>

namespace ArchiveFixture {

namespace {

// The written bytes, up to a limit; the writer fails beyond it, which also
// ends the padding of an entry that claims more than it holds.
struct Sink
{
    QByteArray bytes;
    qint64 limit = -1;
};

la_ssize_t writeToSink(archive *, void *client, const void *buffer, size_t length)
{
    auto *sink = static_cast<Sink *>(client);
    qint64 room = sink->limit < 0 ? qint64(length) : qMin<qint64>(qint64(length), sink->limit - sink->bytes.size());
    if (room <= 0)
        return -1;
    sink->bytes.append(static_cast<const char *>(buffer), int(room));
    return room == qint64(length) ? la_ssize_t(length) : -1;
}

void setFormat(archive *writer, Format format)
{
    switch (format) {
    case Format::Tar:
        archive_write_set_format_gnutar(writer);
        break;
    case Format::Zip:
        archive_write_set_format_zip(writer);
        break;
    case Format::EncryptedZip:
        archive_write_set_format_zip(writer);
        archive_write_set_options(writer, "zip:encryption=zipcrypt");
        archive_write_set_passphrase(writer, "fixture");
        break;
    case Format::SevenZip:
        archive_write_set_format_7zip(writer);
        break;
    case Format::LzmaStream:
        archive_write_set_format_raw(writer);
        archive_write_add_filter_lzma(writer);
        break;
    }
}

void describe(archive_entry *header, const Entry &entry)
{
    archive_entry_set_pathname(header, entry.name.constData());
    archive_entry_set_mtime(header, 1700000000, 0);
    switch (entry.kind) {
    case Entry::File:
        archive_entry_set_filetype(header, AE_IFREG);
        archive_entry_set_perm(header, entry.executable ? 0755 : 0644);
        archive_entry_set_size(header, entry.claimedSize >= 0 ? entry.claimedSize : entry.data.size());
        break;
    case Entry::Folder:
        archive_entry_set_filetype(header, AE_IFDIR);
        archive_entry_set_perm(header, 0755);
        break;
    case Entry::SymbolicLink:
        archive_entry_set_filetype(header, AE_IFLNK);
        archive_entry_set_perm(header, 0777);
        archive_entry_set_symlink(header, entry.link.constData());
        break;
    case Entry::HardLink:
        archive_entry_set_filetype(header, AE_IFREG);
        archive_entry_set_perm(header, 0644);
        archive_entry_set_hardlink(header, entry.link.constData());
        break;
    case Entry::Fifo:
        archive_entry_set_filetype(header, AE_IFIFO);
        archive_entry_set_perm(header, 0644);
        break;
    case Entry::CharDevice:
        archive_entry_set_filetype(header, AE_IFCHR);
        archive_entry_set_perm(header, 0644);
        archive_entry_set_rdev(header, makedev(1, 3));
        break;
    }
}

} // namespace

Entry file(const QByteArray &name, const QByteArray &data)
{
    return {Entry::File, name, data, {}, -1};
}

Entry folder(const QByteArray &name)
{
    return {Entry::Folder, name, {}, {}, -1};
}

Entry link(Entry::Kind kind, const QByteArray &name, const QByteArray &target)
{
    return {kind, name, {}, target, -1};
}

bool write(const QString &path, Format format, const QList<Entry> &entries, qint64 keepBytes)
{
    Sink sink;
    sink.limit = keepBytes;
    archive *writer = archive_write_new();
    setFormat(writer, format);
    // One byte blocks' worth of padding, so a cut archive is cut where asked.
    archive_write_set_bytes_in_last_block(writer, 1);
    bool complete = archive_write_open2(writer, &sink, nullptr, writeToSink, nullptr, nullptr) == ARCHIVE_OK;
    for (const Entry &entry : entries) {
        if (!complete)
            break;
        archive_entry *header = archive_entry_new();
        describe(header, entry);
        complete = archive_write_header(writer, header) == ARCHIVE_OK
                   && (entry.data.isEmpty()
                       || archive_write_data(writer, entry.data.constData(), size_t(entry.data.size()))
                              == la_ssize_t(entry.data.size()));
        archive_entry_free(header);
    }
    complete = archive_write_close(writer) == ARCHIVE_OK && complete;
    archive_write_free(writer);
    // A cut archive is meant to be incomplete.
    if (!complete && keepBytes < 0)
        return false;
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(sink.bytes) == sink.bytes.size();
}

} // namespace ArchiveFixture
