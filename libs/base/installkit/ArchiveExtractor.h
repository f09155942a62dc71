#pragma once

#include <QString>

#include <functional>

// Unpacks an archive into a target folder through libarchive: 7z, zip, cab
// and tar archives, and single lzma or xz streams (written as "[Content]").
// Existing files are replaced; folders are made as needed.
//
// Every entry is checked before anything is written (ArchiveEntryCheck):
// one refused entry, an encrypted archive, a damaged header or a total size
// above the cap fails the whole extraction with a message naming the entry,
// and nothing is written at all. Writing uses libarchive's refusals of ".."
// and of writing through symbolic links, counts the bytes really unpacked
// against the cap, and on a failure removes the entry it was writing; the
// entries before it stay. Nothing outside the target folder is touched.
//
// Runs on the calling thread, which also receives the callbacks.
class ArchiveExtractor
{
public:
    struct Options
    {
        // The most the archive may unpack to, in bytes; the caller chooses.
        quint64 sizeCap = 0;
        // Text before the percentage in the progress label: "Installing"
        // gives "Installing 42%".
        QString labelPrefix;
        // The progress lines, each without its line break:
        //   "DirBegin:<path>"   a folder is about to be made
        //   "FileBegin:<path>"  a file (or link) is about to be written
        //   "FileDone:<path>"   a folder or file is finished
        //   "AllDone"           after a file that could not be created
        //   "获取数据失败"        an entry's header cannot be read
        //   "创建目录失败:<path>" a folder cannot be made
        //   "创建文件失败:<path>" a file cannot be created
        //   "内存不足"            out of memory
        // <path> is the full target path.
        std::function<void(const QString &line)> line;
        // The unpacked share of the archive's total in whole per cent, with
        // its label, each time it changes; never called when the archive
        // declares no sizes.
        std::function<void(int percent, const QString &label)> progress;
    };

    struct Result
    {
        bool ok = false;
        QString error;   // empty when ok
    };

    // The target folder is made when it does not exist.
    static Result extract(const QString &archivePath, const QString &targetFolder, const Options &options);
};
