#pragma once

#include "FrameSink.h"

#include <QObject>

#include <array>

class QSocketNotifier;

// Raw frames into a file or a named pipe of this user, never through a link.
// A file is made anew (mode 0600) and gets each frame once; a pipe waits for
// a reader and is written without blocking: a frame the pipe has not yet
// taken whole is finished as it drains, and frames that come meanwhile are
// dropped, so the stream always holds whole frames.
//
// The pipe gets its frames by reference (vmsplice), so the kernel neither
// copies a frame nor allocates and clears a page for every 4 KiB of it. The
// sink keeps a share of each frame until the reader has read all of it, and
// the bridge makes no frame in a buffer shared that way (QueueFollower), so
// what the reader reads is the frame as it was handed over.
class FrameFile : public QObject, public FrameSink
{
    Q_OBJECT

public:
    static std::unique_ptr<FrameFile> open(const QString &path, QString *error);
    ~FrameFile() override;

    QString path() const override { return m_path; }
    bool wantsSteadyRate() const override { return m_pipe; }
    Written write(const QByteArray &frame) override;

private:
    FrameFile(const QString &path, int fd, bool pipe);

    Written writeFile(const QByteArray &frame);
    Written writePipe(const QByteArray &frame);
    // False when the pipe has no reader (yet, or any more).
    bool openPipe();
    void closePipe(const QString &why);
    // Hands the pipe what it takes of the pending tail.
    Written drain();
    // A frame the pipe holds by reference.
    struct Held
    {
        QByteArray frame;
        qint64 end = 0;   // where it ends in the pipe's stream
    };
    static constexpr int kHeldFrames = 3;

    // Lets go of the frames the reader has read all of; the place for one
    // more, or null while the pipe holds unread bytes of each.
    Held *placeToHold();

    QString m_path;
    int m_fd;
    bool m_pipe;
    bool m_waitingLogged = false;
    bool m_splice = true;             // false once the kernel refused vmsplice
    std::array<Held, kHeldFrames> m_held;
    const char *m_pending = nullptr;
    qint64 m_pendingBytes = 0;
    qint64 m_pendingFrom = 0;
    qint64 m_handed = 0;              // bytes handed to the pipe since it opened
    QSocketNotifier *m_writable = nullptr;
};
