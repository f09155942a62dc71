#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A named POSIX shared-memory object (/dev/shm/<name>, mode 0600) shared with
// a helper process. Every holder keeps a shared flock on it, so a creator can
// tell a leftover of a crashed process (nobody holds it: unlinked and made
// anew) from one in use. Access to the contents is guarded by a separate
// open-file-description record lock, which never interferes with the flock.
//
// Not thread-safe: one thread uses a segment object.
class SharedMemorySegment
{
public:
    enum Access { ReadOnly, ReadWrite };

    // name: without a leading '/'; a name holding '/' is refused on use.
    explicit SharedMemorySegment(const QString &name);
    ~SharedMemorySegment();
    SharedMemorySegment(const SharedMemorySegment &) = delete;
    SharedMemorySegment &operator=(const SharedMemorySegment &) = delete;

    // Makes the object with at least size bytes and maps it read-write. An
    // object another process holds is opened and grown as needed, never shrunk.
    bool create(qint64 size);
    // Maps an existing object of this user that another process holds; a
    // leftover nobody holds is removed instead.
    bool attach(Access access = ReadOnly);
    // Unmaps; the creator also removes the name when nobody else holds it.
    void detach();

    bool isAttached() const { return m_data != nullptr; }
    QString name() const { return m_name; }
    qint64 size() const { return m_size; }
    const uchar *constData() const { return m_data; }
    // Null unless mapped read-write.
    uchar *data() { return m_access == ReadWrite ? m_data : nullptr; }
    QString errorString() const { return m_error; }

    // Exclusive access for a writer; waits for readers to finish.
    bool lock();
    // Shared access for a reader, false at once while a writer holds it.
    bool tryLockForRead();
    void unlock();

    // Helpers for other users of named shared-memory objects (path with the
    // leading '/'). An object nobody holds a flock on is a crashed process's
    // leftover: removeIfUnheld unlinks it and says so; true also when there is
    // no such object.
    static bool removeIfUnheld(const QByteArray &path);
    // Whether the descriptor is the object the path names now.
    static bool namesObject(int fd, const QByteArray &path);
    // A look without a hold or a mapping, for a reader that reads a small
    // object once and lets go: copies up to count bytes from its start and
    // returns how many it copied (fewer from a shorter object, so one shrunk
    // meanwhile never faults), or -1 when this user has no such object.
    static qint64 readObject(const QByteArray &path, void *to, qint64 count);

private:
    QByteArray objectPath() const;
    bool validName();
    bool mapOpened(int fd, Access access);
    bool fail(const QString &what);

    QString m_name;
    QString m_error;
    uchar *m_data = nullptr;
    qint64 m_size = 0;
    int m_fd = -1;
    Access m_access = ReadOnly;
    bool m_creator = false;
    bool m_locked = false;
};
