/*
 * Opening a file tries the archive formats first and the raw single-stream reader second, and
 * stops at the first that works. The first header is already read when open() returns, so it is
 * kept and handed out by the first next(); later calls read from libarchive. One handle is held at
 * a time and freed with the object. Callers read an entry's data through that handle before asking
 * for the next entry.
 */
#include "ArchiveReader.h"

#include <QCoreApplication>
#include <QFile>

#include <archive.h>
#include <archive_entry.h>

namespace {

QString readerText(const char *text)
{
    return QCoreApplication::translate("ArchiveReader", text);
}

QString libraryError(archive *handle)
{
    const char *text = handle ? archive_error_string(handle) : nullptr;
    return text ? QString::fromLocal8Bit(text) : readerText("the archive cannot be read");
}

// A valid lzma properties byte and dictionary size, as an lzma stream's
// header starts.
bool isLzmaHeader(const QByteArray &header)
{
    if (header.size() < 13 || quint8(header.at(0)) >= 9 * 5 * 5)
        return false;
    quint32 dictionary = 0;
    // The size is stored lowest byte first, so the loop runs from the last byte down: 00 10 00 00
    // gives 0x1000, or 4096, the smallest size accepted.
    for (int i = 4; i >= 1; --i)
        dictionary = (dictionary << 8) | quint8(header.at(i));
    return dictionary >= 4096;
}

// 7-Zip's LZMA86 files: a byte naming the x86 filter (0 or 1), then an
// lzma header, which libarchive does not read.
bool looksLikeLzma86(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(14);
    return head.size() == 14 && quint8(head.at(0)) <= 1 && isLzmaHeader(head.mid(1));
}

} // namespace

ArchiveReader::~ArchiveReader()
{
    release();
}

void ArchiveReader::release()
{
    if (m_archive)
        archive_read_free(m_archive);
    m_archive = nullptr;
    m_hasPending = false;
}

bool ArchiveReader::open(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    if (!QFile::exists(path)) {
        m_error = readerText("the archive does not exist");
        return false;
    }
    if (tryOpen(encoded, false))
        return true;
    // Saved because the second attempt overwrites m_error, while the final message quotes the
    // first.
    const QString archiveError = m_error;
    if (tryOpen(encoded, true))
        return true;
    m_error = looksLikeLzma86(path)
                  ? readerText("LZMA86 archives cannot be unpacked here")
                  : readerText("not an archive that can be unpacked here (7z, zip, cab, tar, lzma or xz): %1").arg(archiveError);
    return false;
}

bool ArchiveReader::tryOpen(const QByteArray &path, bool stream)
{
    release();
    m_stream = stream;
    m_archive = archive_read_new();
    if (!m_archive) {
        m_error = readerText("out of memory");
        return false;
    }
    // Only the filters libarchive has built in: it runs outside programs for others.
    archive_read_support_filter_xz(m_archive);
    archive_read_support_filter_lzma(m_archive);
    if (stream) {
        archive_read_support_format_raw(m_archive);
    } else {
        // Left out for raw streams, so a lone gzip or bzip2 file is not taken as one.
        archive_read_support_filter_gzip(m_archive);
        archive_read_support_filter_bzip2(m_archive);
        archive_read_support_format_7zip(m_archive);
        archive_read_support_format_zip(m_archive);
        archive_read_support_format_cab(m_archive);
        archive_read_support_format_tar(m_archive);
    }
    if (archive_read_open_filename(m_archive, path.constData(), 64 * 1024) != ARCHIVE_OK) {
        // The text belongs to the handle, so it is copied before release() frees it.
        m_error = libraryError(m_archive);
        release();
        return false;
    }
    // libarchive settles the format only when it reads a header, so a file that opens may still
    // prove unreadable here.
    const int first = archive_read_next_header(m_archive, &m_pending);
    // The raw reader takes any file; only a decompressed one is a stream.
    if (first < ARCHIVE_WARN || (stream && archive_filter_count(m_archive) < 2)) {
        m_error = libraryError(m_archive);
        release();
        return false;
    }
    m_hasPending = first != ARCHIVE_EOF;
    return true;
}

ArchiveReader::Next ArchiveReader::next(archive_entry **entry)
{
    if (!m_archive)
        return Next::Failed;
    // open() has already consumed this header; reading on here would lose the first entry.
    if (m_hasPending) {
        m_hasPending = false;
        *entry = m_pending;
        return Next::Entry;
    }
    const int result = archive_read_next_header(m_archive, entry);
    if (result == ARCHIVE_EOF)
        return Next::End;
    if (result < ARCHIVE_WARN) {
        m_error = libraryError(m_archive);
        return Next::Failed;
    }
    return Next::Entry;
}

QString ArchiveReader::error() const
{
    // After a failed open() the handle is gone and the stored message is used; otherwise
    // libarchive's own comes first.
    return m_archive && archive_error_string(m_archive) ? libraryError(m_archive) : m_error;
}
