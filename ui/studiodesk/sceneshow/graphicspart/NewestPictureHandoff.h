#pragma once

#include <QImage>
#include <QMutex>

// The merged pictures a canvas's tick thread hands its interface thread:
// only the newest waits. Each waiting picture keeps a composed frame of the
// output's size from going back to the engine, which then composes into a
// new one: while the interface thread was busy (a 1080p output, a window
// opening) a queued call per tick held a dozen 1080p frames. A picture put
// over one still waiting replaces it.
class NewestPictureHandoff
{
public:
    // Any thread: the picture waits in place of the one before; true when
    // none was waiting, so the taker is to be called.
    bool put(const QImage &picture);
    // Taker's thread: the waiting picture, no longer waiting.
    QImage take();

private:
    QMutex m_mutex;
    QImage m_picture;
    bool m_waiting = false;
};
