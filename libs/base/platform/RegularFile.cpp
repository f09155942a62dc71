#include "RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RegularFile::Result refused(const QString &reason)
{
    return {RegularFile::Status::Refused, reason};
}

RegularFile::Result failed(const QString &reason)
{
    return {RegularFile::Status::Failed, reason};
}

QString tooLarge(qint64 maxBytes)
{
    return QStringLiteral("larger than %1 bytes").arg(maxBytes);
}

} // namespace

RegularFile::Result RegularFile::read(const QString &path, qint64 maxBytes, QByteArray *bytes, Links links,
                                      Oversize oversize)
{
    bytes->clear();
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) {
        if (errno == ELOOP && links == Links::Refuse)
            return refused(QStringLiteral("a link"));
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    }
    struct stat info = {};
    Result result;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        result = refused(QStringLiteral("not a regular file"));
    else if (info.st_size > maxBytes && oversize == Oversize::Refuse)
        result = refused(tooLarge(maxBytes));
    if (result.status == Status::Refused) {
        ::close(fd);
        return result;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(file.errorString());
    }
    // The file may grow between the size check and the read; a byte over
    // what it holds (or over the bound) tells. Read as big as the file, as
    // Qt reserves what it is asked for.
    *bytes = file.read(qMin<qint64>(info.st_size, maxBytes) + 1);
    if (bytes->size() > info.st_size && bytes->size() <= maxBytes)
        *bytes += file.read(maxBytes + 1 - bytes->size());
    if (file.error() != QFileDevice::NoError) {
        bytes->clear();
        return failed(file.errorString());
    }
    if (bytes->size() <= maxBytes)
        return {Status::Read, QString()};
    if (oversize == Oversize::Refuse) {
        bytes->clear();
        return refused(tooLarge(maxBytes));
    }
    bytes->truncate(int(maxBytes));
    return {Status::Read, QString(), true};
}
