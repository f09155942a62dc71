/*
 * Extraction makes two passes over the archive, each with its own reader and its own entry check.
 * The first checks the entries and adds their declared sizes without writing; only when it
 * succeeds does the second check them again and write them through one libarchive disk writer.
 * Both passes share one loop that reads, describes and checks an entry, and differ in the callback
 * they give it. A failure travels up as a Result and ends the extraction at once. One progress
 * object spans both, since the first pass finds the total the second's percentages need.
 */
#include "ArchiveExtractor.h"

#include "ArchiveEntryCheck.h"
#include "ArchiveReader.h"
#include "ExtractProgress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace {

// Times are restored; owners and set-id bits never are, and permissions
// only through the umask. An existing file is replaced by a new one that
// is renamed over it once written.
const int DiskFlags = ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_UNLINK | ARCHIVE_EXTRACT_SAFE_WRITES
                      | ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS;

// The name of an entry that has none: a single compressed stream.
const QString ContentName = QStringLiteral("[Content]");

QString extractorText(const char *text)
{
    return QCoreApplication::translate("ArchiveExtractor", text);
}

ArchiveExtractor::Result failed(const QString &error)
{
    return {false, error};
}

ArchiveExtractor::Result refused(const QString &name, const QString &reason)
{
    // Both texts go into one arg call, which fills the markers in a single pass: a name that
    // itself holds "%2" is shown unchanged.
    return failed(extractorText("\"%1\" was refused: %2").arg(name, reason));
}

QString diskError(archive *disk)
{
    const char *text = archive_error_string(disk);
    return text ? QString::fromLocal8Bit(text) : extractorText("it cannot be written");
}

struct ArchiveFree
{
    void operator()(archive *disk) const { archive_write_free(disk); }
};
using DiskWriter = std::unique_ptr<archive, ArchiveFree>;

ArchiveEntryCheck::Entry describe(archive_entry *entry, bool stream)
{
    ArchiveEntryCheck::Entry facts;
    if (stream) {
        facts.name = ContentName;
        return facts;
    }
    const char *name = archive_entry_pathname_utf8(entry);
    // An entry without any name counts as readable and gets an empty one; only a name that exists
    // but cannot be turned into UTF-8 is unreadable.
    facts.nameReadable = name || !archive_entry_pathname(entry);
    facts.name = QString::fromUtf8(name);
    // Hard links are tested first because the file type does not tell them apart: in the switch
    // below one could pass as an ordinary file and its target would go unchecked.
    if (archive_entry_hardlink(entry)) {
        const char *link = archive_entry_hardlink_utf8(entry);
        facts.nameReadable = facts.nameReadable && link;
        facts.kind = ArchiveEntryCheck::Kind::HardLink;
        facts.link = QString::fromUtf8(link);
        return facts;
    }
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
        facts.kind = ArchiveEntryCheck::Kind::File;
        break;
    case AE_IFDIR:
        facts.kind = ArchiveEntryCheck::Kind::Folder;
        break;
    case AE_IFLNK: {
        const char *link = archive_entry_symlink_utf8(entry);
        facts.nameReadable = facts.nameReadable && link;
        facts.kind = ArchiveEntryCheck::Kind::SymbolicLink;
        facts.link = QString::fromUtf8(link);
        break;
    }
    default:
        facts.kind = ArchiveEntryCheck::Kind::Other;
    }
    return facts;
}

// How an entry is named in messages: as the archive names it.
QString shownName(archive_entry *entry, const ArchiveEntryCheck::Entry &facts)
{
    if (facts.nameReadable)
        return facts.name;
    // Also reached when only the link's text was unreadable. The bytes are decoded for display
    // alone and do not become a path.
    const char *raw = archive_entry_pathname(entry);
    return raw ? QString::fromLocal8Bit(raw) : QString();
}

// One entry of a pass, read and checked.
struct Step
{
    ArchiveReader::Next next = ArchiveReader::Next::Failed;
    // Owned by the reader and valid only until it reads the next header, so a Step must not be
    // kept beyond its callback.
    archive_entry *entry = nullptr;
    ArchiveEntryCheck::Entry facts;
    ArchiveEntryCheck::Verdict verdict;
    ArchiveExtractor::Result failure;
};

Step nextChecked(ArchiveReader &reader, ArchiveEntryCheck &check, const ExtractProgress &progress)
{
    Step step;
    step.next = reader.next(&step.entry);
    if (step.next == ArchiveReader::Next::End)
        return step;
    if (step.next == ArchiveReader::Next::Failed) {
        progress.line(QStringLiteral("获取数据失败"));
        step.failure = failed(reader.error());
        return step;
    }
    step.facts = describe(step.entry, reader.isStream());
    step.verdict = check.check(step.facts);
    const bool encrypted = archive_entry_is_encrypted(step.entry);
    // Encryption refuses even an entry whose name is allowed, and its reason is shown in place of
    // the verdict's. Turning a refusal into Failed gives the loop a single failure path.
    if (!step.verdict.allowed || encrypted) {
        step.next = ArchiveReader::Next::Failed;
        step.failure = refused(shownName(step.entry, step.facts),
                               encrypted ? extractorText("encrypted archives are not unpacked") : step.verdict.reason);
    }
    return step;
}

// Reads every entry in turn, checked, and hands it to `onEntry`; stops at
// the first failure.
template<typename OnEntry>
ArchiveExtractor::Result eachEntry(ArchiveReader &reader, const QString &folder, const ExtractProgress &progress,
                                   OnEntry onEntry)
{
    ArchiveEntryCheck check(folder);
    for (;;) {
        const Step step = nextChecked(reader, check, progress);
        if (step.next == ArchiveReader::Next::End)
            return {true, QString()};
        if (step.next == ArchiveReader::Next::Failed)
            return step.failure;
        const ArchiveExtractor::Result result = onEntry(step);
        if (!result.ok)
            return result;
    }
}

// The first pass: every entry checked and every declared size added, without
// writing anything. Sets the total on success.
ArchiveExtractor::Result survey(const QString &archivePath, const QString &folder, quint64 sizeCap,
                                ExtractProgress &progress)
{
    ArchiveReader reader;
    if (!reader.open(archivePath))
        return failed(reader.error());
    quint64 total = 0;
    const ArchiveExtractor::Result result = eachEntry(reader, folder, progress, [&](const Step &step) {
        // An entry that declares no size counts as 0 and passes here; copyData() still holds its
        // real bytes to the cap.
        const la_int64_t size = archive_entry_size_is_set(step.entry) ? archive_entry_size(step.entry) : 0;
        if (size > 0) {
            total += quint64(size);
            // A total equal to the cap passes. With a cap of 1000, entries of 600 and 400 are
            // accepted, while 600 and 500 are refused at the second.
            if (total > sizeCap)
                return refused(step.facts.name,
                               extractorText("the archive unpacks to more than %1 bytes").arg(sizeCap));
        }
        // libarchive's codes fall as they get worse, so this comparison, used throughout, lets
        // warnings pass and stops at real failures.
        if (archive_read_data_skip(reader.handle()) < ARCHIVE_WARN)
            return failed(extractorText("\"%1\" cannot be read: %2").arg(step.facts.name, reader.error()));
        return ArchiveExtractor::Result{true, QString()};
    });
    progress.setTotal(total);
    return result;
}

// Copies one entry's data; on a failure the caller removes the entry.
ArchiveExtractor::Result copyData(ArchiveReader &reader, archive *disk, const QString &name, quint64 sizeCap,
                                  quint64 *unpacked, ExtractProgress &progress)
{
    for (;;) {
        const void *block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        const int read = archive_read_data_block(reader.handle(), &block, &size, &offset);
        if (read == ARCHIVE_EOF)
            return {true, QString()};
        if (read < ARCHIVE_WARN)
            return failed(extractorText("\"%1\" cannot be read: %2").arg(name, reader.error()));
        // Subtracting keeps the test free of overflow, since *unpacked never exceeds the cap. With
        // a cap of 1000 and 900 bytes unpacked, a block of 100 fits and one of 101 is refused
        // before it is written.
        if (size > sizeCap - *unpacked)
            return refused(name, extractorText("the archive unpacks to more than %1 bytes").arg(sizeCap));
        if (archive_write_data_block(disk, block, size, offset) < ARCHIVE_WARN)
            return failed(extractorText("\"%1\" cannot be written: %2").arg(name, diskError(disk)));
        *unpacked += size;
        progress.addUnpacked(size);
    }
}

// Writes one checked entry below the folder.
ArchiveExtractor::Result unpackEntry(const Step &step, ArchiveReader &reader, DiskWriter &disk, quint64 sizeCap,
                                     quint64 *unpacked, ExtractProgress &progress)
{
    archive_entry *entry = step.entry;
    const ArchiveEntryCheck::Entry &facts = step.facts;
    const ArchiveEntryCheck::Verdict &verdict = step.verdict;
    // An empty path is the target folder itself, which extract() has already made, so there is
    // nothing to write or report.
    if (verdict.relativePath.isEmpty())
        return ArchiveExtractor::Result{true, QString()};
    const bool isFolder = facts.kind == ArchiveEntryCheck::Kind::Folder;
    progress.line(isFolder ? "DirBegin:" : "FileBegin:", verdict.targetPath);
    if (reader.isStream()) {
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
    }
    // The archive's own name gives way to the full target path; left alone, libarchive would take
    // a relative name from the process's current directory. A hard link's target is replaced for
    // the same reason, while a symbolic link keeps its text.
    archive_entry_copy_pathname(entry, QFile::encodeName(verdict.targetPath).constData());
    if (!verdict.linkPath.isEmpty())
        archive_entry_copy_hardlink(entry, QFile::encodeName(verdict.linkPath).constData());
    if (archive_write_header(disk.get(), entry) < ARCHIVE_WARN) {
        progress.line(isFolder ? "创建目录失败:" : "创建文件失败:", verdict.targetPath);
        if (!isFolder)
            progress.line(QStringLiteral("AllDone"));
        return failed(extractorText("\"%1\" cannot be created: %2").arg(facts.name, diskError(disk.get())));
    }
    ArchiveExtractor::Result copied = copyData(reader, disk.get(), facts.name, sizeCap, unpacked, progress);
    // The finished file is renamed into place and its times are set in this step, so an entry is
    // done only when it succeeds.
    if (copied.ok && archive_write_finish_entry(disk.get()) < ARCHIVE_WARN)
        copied = failed(extractorText("\"%1\" cannot be written: %2").arg(facts.name, diskError(disk.get())));
    if (!copied.ok) {
        // Closing the writer finishes the entry; what it wrote goes.
        disk.reset();
        QFile::remove(verdict.targetPath);
        return copied;
    }
    progress.line("FileDone:", verdict.targetPath);
    return {true, QString()};
}

// The second pass: each entry checked again (the file may have changed) and
// written below the folder.
ArchiveExtractor::Result unpack(const QString &archivePath, const QString &folder, quint64 sizeCap,
                                ExtractProgress &progress)
{
    ArchiveReader reader;
    if (!reader.open(archivePath))
        return failed(reader.error());
    DiskWriter disk(archive_write_disk_new());
    if (!disk) {
        progress.line(QStringLiteral("内存不足"));
        return failed(extractorText("out of memory"));
    }
    archive_write_disk_set_options(disk.get(), DiskFlags);
    quint64 unpacked = 0;
    const ArchiveExtractor::Result result = eachEntry(reader, folder, progress, [&](const Step &step) {
        return unpackEntry(step, reader, disk, sizeCap, &unpacked, progress);
    });
    // A failed entry may have reset the writer to null, so the close below is reached only after
    // success.
    if (!result.ok)
        return result;
    // libarchive puts off the times and modes of folders until the close, since writing files into
    // them would change those times; it can therefore still fail here.
    if (archive_write_close(disk.get()) < ARCHIVE_WARN)
        return failed(diskError(disk.get()));
    return {true, QString()};
}

} // namespace

ArchiveExtractor::Result ArchiveExtractor::extract(const QString &archivePath, const QString &targetFolder,
                                                   const Options &options)
{
    if (targetFolder.isEmpty())
        return failed(extractorText("no target folder"));
    // The folder has to exist before its canonical path is taken: Qt returns an empty text for a
    // path that does not.
    if (!QDir().mkpath(targetFolder))
        return failed(extractorText("the folder %1 cannot be made").arg(targetFolder));
    // Without links in the folder's own path, libarchive's check of links
    // along each target path looks only at what lies below it.
    const QString folder = QFileInfo(targetFolder).canonicalFilePath();
    ExtractProgress progress(options);
    const Result surveyed = survey(archivePath, folder, options.sizeCap, progress);
    if (!surveyed.ok)
        return surveyed;
    return unpack(archivePath, folder, options.sizeCap, progress);
}
