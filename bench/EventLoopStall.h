#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// The longest the GUI thread's event loop went without a turn: a timer
// ticks every millisecond from start(), and the longest gap between ticks
// (or from the last tick to longestSeconds()) is the stall.
class EventLoopStall
{
public:
    EventLoopStall()
    {
        m_beat.setInterval(1);
        QObject::connect(&m_beat, &QTimer::timeout, [this] { note(); });
    }
    void start()
    {
        m_gap.start();
        m_beat.start();
    }
    double longestSeconds()
    {
        note();
        return m_longest / 1e9;
    }

private:
    void note()
    {
        m_longest = qMax(m_longest, m_gap.nsecsElapsed());
        m_gap.restart();
    }

    QTimer m_beat;
    QElapsedTimer m_gap;
    qint64 m_longest = 0;
};
