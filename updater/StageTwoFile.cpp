/*
 * Hands a text from one process to the next through a private file. write makes the file and
 * returns its path; take, given that path, checks the opened file, reads it whole and deletes it.
 * The file must outlive the writer, so its removal falls to take.
 */
#include "StageTwoFile.h"

#include "platform/UserFolders.h"

#include <QFile>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString StageTwoFile::write(const QString &json)
{
    const QString folder = UserFolders::runtimeDir();
    if (!UserFolders::ensure(folder))
        return QString();
    // Made with mode 0600 under a fresh name.
    QTemporaryFile file(folder + QStringLiteral("/VyoUpdater-XXXXXX.json"));
    file.setAutoRemove(false);
    const QByteArray bytes = json.toUtf8();
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        file.remove();
        return QString();
    }
    return file.fileName();
}

bool StageTwoFile::take(const QString &path, QString *json, QString *why)
{
    // O_NOFOLLOW fails on a link as the last path component, and O_NONBLOCK keeps the open of a
    // FIFO from waiting for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *why = QStringLiteral("the argument file cannot be opened");
        return false;
    }
    struct stat info = {};
    // Asking the descriptor, not the path, makes the checks hold for the very file that is read
    // below.
    const bool statted = ::fstat(fd, &info) == 0;
    if (!statted || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 07777) != 0600
        || info.st_size > MaxBytes) {
        ::close(fd);
        *why = QStringLiteral("the argument file is not a private file of this user");
        return false;
    }
    QByteArray bytes(int(info.st_size), Qt::Uninitialized);
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (got <= 0)
            break;
        done += got;
    }
    ::close(fd);
    if (done != bytes.size()) {
        *why = QStringLiteral("the argument file cannot be read");
        return false;
    }
    QFile::remove(path);
    *json = QString::fromUtf8(bytes);
    return true;
}
