#pragma once

#include <QImage>
#include <QMutex>

// One picture handed between threads under a short lock of its own. A
// channel keeps one for each picture that passes between the studio's
// threads and its loop, so no two of those locks are ever held at once.
//
// Threads: any.
class LockedPicture
{
public:
    void set(const QImage &picture);
    QImage picture() const;
    void clear();

private:
    mutable QMutex m_mutex;
    QImage m_picture;
};
