/*
 * Loads a whole file into memory, and writes a block of bytes to disk as one replaced file, with a
 * line in log.txt when either fails.
 */
#include "BinaryFile.h"

#include "GpuLog.h"

#include <QFile>
#include <QSaveFile>

#include <atomic>
#include <cstdio>

#include <sys/stat.h>

namespace VYOAICL {

bool BinaryFile::read(const char *path, std::vector<unsigned char> *data)
{
    QFile file(QFile::decodeName(path));
    // A file of exactly kMaxSize is still read. When this test refuses a file, *data keeps its old
    // contents.
    if (!file.open(QIODevice::ReadOnly) || file.size() > qint64(kMaxSize)) {
        GpuLog::writeLine("log.txt", "_read_binary_file failed:", path, "\n");
        return false;
    }
    data->resize(size_t(file.size()));
    if (file.read(reinterpret_cast<char *>(data->data()), file.size()) != file.size()) {
        GpuLog::writeLine("log.txt", "_read_binary_file failed:", path, "\n");
        data->clear();
        return false;
    }
    return true;
}

bool BinaryFile::write(const char *path, const unsigned char *data, size_t length)
{
    static std::atomic<bool> firstDone{false};
    // exchange returns the old value, so a single caller gets false and logs, even with several
    // threads writing together.
    if (!firstDone.exchange(true))
        GpuLog::writeLine("log.txt", "first write_binary_file:", path, "\n");
    QSaveFile file(QFile::decodeName(path));
    // Without a successful commit, QSaveFile discards its temporary file and the old file stays.
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char *>(data), qint64(length)) != qint64(length) || !file.commit()) {
        GpuLog::writeLine("log.txt", "_write_binary_file failed:", path, "\n");
        std::printf("_write_binary_file failed:%s\n", path);
        return false;
    }
    return true;
}

bool BinaryFile::exists(const char *path)
{
    struct stat st;
    // Also true for a directory; a null path gives false.
    return path && stat(path, &st) == 0;
}

} // namespace VYOAICL
