/*
 * Writes raw frames to a regular file or a named pipe and tells the caller whether each one went
 * out, was dropped or broke the sink. open() settles which of the two the path is; a pipe is
 * opened only by a write, and again by a later one after its reader left. writePipe() sets up one
 * pending frame and drain() pushes it on, first from the write itself, then from the socket
 * notifier whenever the pipe has room. The pending pointer leads into a frame of m_held, so that
 * frame must stay there until it is handed over and read.
 */
#include "FrameFile.h"

#include <QDebug>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// What an unprivileged process may ask a pipe to hold: a third of a 1080p
// frame, so a reader drains it in a few wake-ups.
constexpr int kPipeBytes = 1 << 20;

QString fileError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Why what fd opened is not a file or pipe of this user; empty when it is.
QString ownershipProblem(int fd, const QString &path, bool pipe)
{
    // Looks at the open descriptor, not the path, so the answer is about the very object that will
    // be written, even if the name has come to stand for another one.
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return QStringLiteral("%1 cannot be looked at: %2").arg(path, fileError());
    if (info.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user; left alone").arg(path);
    if (pipe ? !S_ISFIFO(info.st_mode) : !S_ISREG(info.st_mode))
        return QStringLiteral("%1 changed under the bridge; left alone").arg(path);
    return QString();
}

} // namespace

std::unique_ptr<FrameFile> FrameFile::open(const QString &path, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    // A failing lstat is no error here: with nothing at the path, the open below creates the file.
    // O_NOFOLLOW and ownershipProblem() then repeat these tests on whatever stands there by that
    // time.
    if (::lstat(name.constData(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) {
            *error = QStringLiteral("%1 is a link; refused").arg(path);
            return nullptr;
        }
        if (info.st_uid != ::geteuid()) {
            *error = QStringLiteral("%1 belongs to another user; left alone").arg(path);
            return nullptr;
        }
        // A pipe starts with descriptor -1, because a non-blocking open for writing fails while
        // nobody reads.
        if (S_ISFIFO(info.st_mode))
            return std::unique_ptr<FrameFile>(new FrameFile(path, -1, true));
        if (!S_ISREG(info.st_mode)) {
            *error = QStringLiteral("%1 is neither a file nor a named pipe").arg(path);
            return nullptr;
        }
    }
    // Emptied only once it proved to be this user's file.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, fileError());
        return nullptr;
    }
    *error = ownershipProblem(fd, path, false);
    if (error->isEmpty() && ::ftruncate(fd, 0) != 0)
        *error = QStringLiteral("cannot empty %1: %2").arg(path, fileError());
    if (!error->isEmpty()) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FrameFile>(new FrameFile(path, fd, false));
}

FrameFile::FrameFile(const QString &path, int fd, bool pipe)
    : m_path(path)
    , m_fd(fd)
    , m_pipe(pipe)
{
}

FrameFile::~FrameFile()
{
    // The notifier goes before the descriptor is closed, so it never watches a closed one.
    delete m_writable;
    if (m_fd >= 0)
        ::close(m_fd);
}

// m_handed less the unread bytes is how far the reader got. With two frames of 3110400 bytes
// handed over and 1000000 bytes unread, the reader stands at 5220800: the first frame (end
// 3110400) is let go, the second (end 6220800) stays.
FrameFile::Held *FrameFile::placeToHold()
{
    int unread = 0;
    if (::ioctl(m_fd, FIONREAD, &unread) != 0)
        return nullptr;
    const qint64 read = m_handed - unread;
    Held *place = nullptr;
    for (Held &held : m_held) {
        if (held.end <= read)
            held.frame = QByteArray();
        if (!place && held.frame.isNull())
            place = &held;
    }
    return place;
}

FrameSink::Written FrameFile::write(const QByteArray &frame)
{
    // A failure is final. This also reports one that drain() met when the notifier ran it, where
    // nobody sees its result.
    if (!error().isEmpty())
        return Written::Failed;
    return m_pipe ? writePipe(frame) : writeFile(frame);
}

FrameSink::Written FrameFile::writeFile(const QByteArray &frame)
{
    qint64 from = 0;
    // write() may take only a part, so the loop goes on behind it. A result of 0 counts as a
    // failure, or the loop could spin.
    while (from < frame.size()) {
        const ssize_t written = ::write(m_fd, frame.constData() + from, size_t(frame.size() - from));
        if (written > 0)
            from += written;
        else if (written == 0 || errno != EINTR)
            return fail(QStringLiteral("cannot write to %1: %2").arg(m_path, fileError()));
    }
    return Written::Whole;
}

bool FrameFile::openPipe()
{
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // ENXIO means that nobody has the pipe open for reading. error() stays empty then, which
        // is how writePipe() tells Dropped from Failed.
        if (errno != ENXIO)
            fail(QStringLiteral("cannot open %1: %2").arg(m_path, fileError()));
        else if (!m_waitingLogged)
            qInfo().noquote() << "[FrameFile]" << m_path << "waits for a reader";
        m_waitingLogged = true;
        return false;
    }
    const QString problem = ownershipProblem(fd, m_path, true);
    if (!problem.isEmpty()) {
        ::close(fd);
        fail(problem);
        return false;
    }
    ::fcntl(fd, F_SETPIPE_SZ, kPipeBytes);
    m_fd = fd;
    m_writable = new QSocketNotifier(fd, QSocketNotifier::Write);
    // Off until drain() finds the pipe full, since an enabled write notifier fires as long as
    // there is room.
    m_writable->setEnabled(false);
    connect(m_writable, &QSocketNotifier::activated, this, [this] { drain(); });
    qInfo().noquote() << "[FrameFile]" << m_path << "has a reader";
    return true;
}

void FrameFile::closePipe(const QString &why)
{
    delete m_writable;
    m_writable = nullptr;
    ::close(m_fd);
    m_fd = -1;
    m_pending = nullptr;
    m_pendingBytes = 0;
    m_pendingFrom = 0;
    // The ends in m_held count from the opening of this pipe, so the counter and the held frames
    // are reset together.
    m_handed = 0;
    m_held = {};
    m_waitingLogged = false;
    qInfo().noquote() << "[FrameFile]" << m_path << why;
}

FrameSink::Written FrameFile::writePipe(const QByteArray &frame)
{
    if (m_fd < 0 && !openPipe())
        return error().isEmpty() ? Written::Dropped : Written::Failed;
    // Starting another frame now would put it into the middle of the unfinished one.
    if (m_pendingFrom < m_pendingBytes)
        return Written::Dropped;
    Held *place = placeToHold();
    if (!place)
        return Written::Dropped;
    place->frame = frame;
    // All earlier frames went in whole, so m_handed is where this one starts.
    place->end = m_handed + frame.size();
    m_pending = place->frame.constData();
    m_pendingBytes = frame.size();
    m_pendingFrom = 0;
    return drain();
}

FrameSink::Written FrameFile::drain()
{
    while (m_pendingFrom < m_pendingBytes) {
        iovec tail = {const_cast<char *>(m_pending) + m_pendingFrom, size_t(m_pendingBytes - m_pendingFrom)};
        const ssize_t written =
            m_splice ? ::vmsplice(m_fd, &tail, 1, SPLICE_F_NONBLOCK) : ::write(m_fd, tail.iov_base, tail.iov_len);
        if (written > 0) {
            m_pendingFrom += written;
            m_handed += written;
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        // The refused call took nothing, so the same tail goes again through write(). m_splice
        // stays false for later openings too.
        if (written < 0 && m_splice && (errno == EINVAL || errno == ENOSYS)) {
            m_splice = false;
            qInfo().noquote() << "[FrameFile]" << m_path << "takes no frames by reference; they are copied";
            continue;
        }
        // The pipe is full for now; the notifier brings the rest, so the frame counts as gone out.
        if (written == 0 || errno == EAGAIN) {
            m_writable->setEnabled(true);
            return Written::Whole;
        }
        if (errno == EPIPE) {
            closePipe(QStringLiteral("lost its reader"));
            return Written::Dropped;
        }
        // The text is taken first, as closing and logging may change errno.
        const QString why = fileError();
        closePipe(QStringLiteral("failed"));
        return fail(QStringLiteral("cannot write to %1: %2").arg(m_path, why));
    }
    m_writable->setEnabled(false);
    return Written::Whole;
}
