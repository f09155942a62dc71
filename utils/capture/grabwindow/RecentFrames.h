#pragma once

#include <QImage>
#include <QMutex>

#include <deque>

// The last pictures a capture made, numbered, for readers that each keep
// their own place (several areas may show one capture). A reader takes the
// picture after the one it took last, so two pictures made between two of
// its reads both reach it, the second at its next read; one that fell
// further behind skips to the picture before the newest, which keeps its
// delay within a picture. Any thread.
class RecentFrames
{
public:
    static constexpr int kKept = 2;

    // A null picture counts as one: the target is gone.
    void put(const QImage &picture);
    // The newest picture; null before any.
    QImage newest() const;
    // The picture after the one numbered place (0, a new reader: the
    // newest), and place moves to it; false, with the newest, when none is
    // newer.
    bool takeAfter(quint64 &place, QImage &out) const;

private:
    struct Numbered
    {
        quint64 number;
        QImage picture;
    };

    mutable QMutex m_mutex;
    std::deque<Numbered> m_frames;   // oldest first
    quint64 m_last = 0;
};
