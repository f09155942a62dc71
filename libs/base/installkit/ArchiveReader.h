#pragma once

#include <QString>

struct archive;
struct archive_entry;

// One pass over an archive file through libarchive: 7z, zip, cab and tar
// (plain or compressed with gzip, bzip2, xz or lzma), or else a single lzma
// or xz stream, read as one entry without a name. Used by one thread.
class ArchiveReader
{
public:
    enum class Next { Entry, End, Failed };

    ArchiveReader() = default;
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader &) = delete;
    ArchiveReader &operator=(const ArchiveReader &) = delete;

    // Opens the file and reads the first entry's header; false with error().
    bool open(const QString &path);
    // The next entry's header; the entry lives until the next call.
    Next next(archive_entry **entry);
    // A single compressed stream rather than an archive of entries.
    bool isStream() const { return m_stream; }
    archive *handle() const { return m_archive; }
    // Why opening failed, or libarchive's latest error.
    QString error() const;

private:
    bool tryOpen(const QByteArray &path, bool stream);
    void release();

    archive *m_archive = nullptr;
    archive_entry *m_pending = nullptr;
    bool m_hasPending = false;
    bool m_stream = false;
    QString m_error;
};
