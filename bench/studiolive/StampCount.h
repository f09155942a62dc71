#pragma once

#include <QtGlobal>

#include <set>

// The frames of a looping stamped video (FrameStamp) one reading saw, in the
// order it read them: each frame once, those that came after every frame
// before them, and the video's frames from the first seen to the last, the
// loop's wraps counted.
class StampCount
{
public:
    // The stamps of a looping video of that many frames.
    static constexpr int kLoopFrames = 1800;

    // A stamp read; one outside the loop is no frame. A step is taken the
    // short way round the loop.
    void add(int stamp);
    void clear();

    int distinct() const { return int(m_seen.size()); }
    int inOrder() const { return m_inOrder; }
    int played() const;
    // Stamps read before the one read last.
    int backwards() const { return m_backwards; }

private:
    std::set<qint64> m_seen;
    qint64 m_unwrapped = 0;
    qint64 m_furthest = 0;
    int m_last = -1;
    int m_inOrder = 0;
    int m_backwards = 0;
};
