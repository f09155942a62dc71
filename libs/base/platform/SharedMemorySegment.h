#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <sys/types.h>

// A named POSIX shared-memory object (/dev/shm/<name>, mode 0600) shared with
// a helper process. Every holder keeps a shared flock on it, so a creator can
// tell a leftover of a crashed process (nobody holds it: unlinked and made
// anew) from one in use. Access to the contents is guarded by a separate
// open-file-description record lock, which never interferes with the flock.
// Any local user can put something at a name in /dev/shm first, so an object
// is opened without blocking and used only when it is a regular file of this
// user that no other user may read or write (mode 0600 or tighter); a segment
// shared only among this user's processes can live in a private folder
// instead.
//
// Not thread-safe: one thread uses a segment object.
class SharedMemorySegment
{
public:
    enum Access { ReadOnly, ReadWrite };

    // What removeIfUnheld found at a name.
    enum class Leftover {
        None,         // no object
        Removed,      // a leftover nobody held, now unlinked
        InUse,        // held by another process
        Foreign,      // another user's object, one open to other users while held, no
                      // regular file, or a link: left alone
        NotRemoved,   // a leftover whose unlink failed
    };

    // Whether create() may open an object another process holds.
    enum class Sharing { JoinInUse, OnlyNew };

    // What keepSize() found.
    enum class Size { Kept, Restored, Lost };

    // name: without a leading '/'; a name holding '/' is refused on use.
    explicit SharedMemorySegment(const QString &name);
    // The segment as the file <folder>/<name>, for a folder only this user can write.
    SharedMemorySegment(const QString &name, const QString &folder);
    ~SharedMemorySegment();
    SharedMemorySegment(const SharedMemorySegment &) = delete;
    SharedMemorySegment &operator=(const SharedMemorySegment &) = delete;

    // Makes the object with at least size bytes and maps it read-write. An
    // object another process holds is opened and grown as needed, never shrunk,
    // unless sharing is OnlyNew. Refused: anything at the name that is not this
    // user's private regular file; refusedFor() says what was found.
    bool create(qint64 size, Sharing sharing = Sharing::JoinInUse);
    // Maps an existing object of this user that another process holds; a
    // leftover nobody holds is removed instead.
    bool attach(Access access = ReadOnly);
    // Unmaps; the creator also removes the name when nobody else holds it.
    void detach();
    // For a read-write mapping, once a write: another process of this user can
    // resize the object, and a write past its new end would raise SIGBUS. An
    // object of another size is sized back to the mapping (Restored: what lay
    // past the cut reads as zero now); Lost when that fails.
    Size keepSize();

    bool isAttached() const { return m_data != nullptr; }
    // Whether the last create() made the object rather than opened one in use.
    bool madeNew() const { return m_madeNew; }
    QString name() const { return m_name; }
    qint64 size() const { return m_size; }
    const uchar *constData() const { return m_data; }
    // Null unless mapped read-write.
    uchar *data() { return m_access == ReadWrite ? m_data : nullptr; }
    QString errorString() const { return m_error; }
    // What stopped the last create(): InUse (only with OnlyNew), Foreign or
    // NotRemoved; None when it succeeded or failed for another reason.
    Leftover refusedFor() const { return m_refusedFor; }

    // Exclusive access for a writer; waits for readers to finish.
    bool lock();
    // Shared access for a reader, false at once while a writer holds it.
    bool tryLockForRead();
    // False when no lock was held or it could not be given back.
    bool unlock();

    // Helpers for other users of named shared-memory objects (path with the
    // leading '/'). An object of this user nobody holds a flock on is a
    // crashed process's leftover: removeIfUnheld unlinks it and logs the
    // removal or its failure; what it found is for the caller to log.
    static Leftover removeIfUnheld(const QByteArray &path);
    // A look without a hold or a mapping, for a reader that reads a small
    // object once and lets go: copies up to count bytes from its start and
    // returns how many it copied (fewer from a shorter object, so one shrunk
    // meanwhile never faults), or -1 when this user has no such object.
    static qint64 readObject(const QByteArray &path, void *to, qint64 count);

private:
    bool createOnce(qint64 size, Sharing sharing);
    bool refuse(Leftover found, const QString &what);
    QByteArray objectPath() const;
    int openObject(int flags, mode_t mode) const;
    bool validName();
    bool mapOpened(int fd, Access access);
    bool fail(const QString &what);

    QString m_name;
    QString m_folder;
    bool m_inFolder = false;   // else /dev/shm
    QString m_error;
    uchar *m_data = nullptr;
    qint64 m_size = 0;
    int m_fd = -1;
    Access m_access = ReadOnly;
    bool m_creator = false;
    bool m_madeNew = false;
    bool m_locked = false;
    Leftover m_refusedFor = Leftover::None;
};
