/*
 * Plants an awkward object for a test, chosen by a kind string, and reports whether that worked.
 * The foreign kind needs root: it either gives away a file or has a forked child create a
 * shared-memory object under the other uid. Clean-up works on the path alone and never sees a
 * shared-memory name.
 */
#include "HostileObject.h"

#include "OtherUser.h"

#include <QFile>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace HostileObject {

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

Planted foreignObject(const QString &path, const QByteArray &shmName, const QByteArray &content)
{
    if (!OtherUser::available())
        return Planted::NeedsRoot;
    if (shmName.isEmpty()) {
        // Only root may give a file away; chmod then sets the exact mode, which the umask does not
        // touch.
        const QByteArray native = QFile::encodeName(path);
        return writeFile(path, content) && chown(native.constData(), OtherUser::Uid, OtherUser::Uid) == 0
                       && chmod(native.constData(), 0644) == 0
                   ? Planted::Done
                   : Planted::Failed;
    }
    // O_EXCL makes a name already in use fail. A child that could not change its uid also ends as
    // Failed here.
    const OtherUser::Outcome made = OtherUser::run([&] {
        const int fd = shm_open(shmName.constData(), O_RDWR | O_CREAT | O_EXCL, 0644);
        return fd >= 0 && write(fd, content.constData(), size_t(content.size())) == content.size();
    });
    return made == OtherUser::Outcome::Done ? Planted::Done : Planted::Failed;
}

} // namespace

Planted plant(const QString &kind, const QString &path, const QByteArray &shmName, const QByteArray &content)
{
    if (kind == QLatin1String("fifo"))
        return mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? Planted::Done : Planted::Failed;
    if (kind == QLatin1String("link")) {
        const QString target = path + QStringLiteral(".target");
        return writeFile(target, content) && QFile::link(target, path) ? Planted::Done : Planted::Failed;
    }
    if (kind == QLatin1String("foreign"))
        return foreignObject(path, shmName, content);
    // Any other kind, even a misspelt one, becomes a plain file.
    return writeFile(path, content) ? Planted::Done : Planted::Failed;
}

void remove(const QString &path)
{
    // unlink takes the link and not what it points to, so the target needs its own removal.
    unlink(QFile::encodeName(path).constData());
    QFile::remove(path + QStringLiteral(".target"));
}

} // namespace HostileObject
