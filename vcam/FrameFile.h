#pragma once

#include "FrameSink.h"

#include <QObject>

class QSocketNotifier;

// Raw frames into a file or a named pipe of this user, never through a link.
// A file is made anew (mode 0600) and gets each frame once; a pipe waits for
// a reader and is written without blocking: a frame the reader has not yet
// taken whole is finished as it drains, and frames that come meanwhile are
// dropped, so the stream always holds whole frames.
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
    // Writes what the pipe takes of the pending tail.
    Written drain();

    QString m_path;
    int m_fd;
    bool m_pipe;
    bool m_waitingLogged = false;
    QByteArray m_pending;
    int m_pendingFrom = 0;
    QSocketNotifier *m_writable = nullptr;
};
