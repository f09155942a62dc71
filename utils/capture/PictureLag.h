#pragma once

#include <QtGlobal>

#include <deque>

// How long after its time a reader (the canvas tick) shows a video's
// pictures, in wall microseconds: a reader that began a frame late (the first
// picture after a start or a seek came after its time) takes every later one
// as late, each once and in order. The median lag of the last second's takes
// counts: a tick held up shows one picture late, a tick making up for it one
// early (the reader takes pictures up to half a frame ahead), the next ones
// on time again. A jump in the video's time starts afresh. The reader's
// thread.
class PictureLag
{
public:
    // A picture due at dueUs taken while the player's clock stood at clockUs
    // (both media time), played at speed; returns the lag now.
    qint64 taken(qint64 dueUs, qint64 clockUs, qreal speed);
    void clear();

private:
    std::deque<qint64> m_recent;   // newest last
    qint64 m_lastDueUs = 0;
};
