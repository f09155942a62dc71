#pragma once

#include <QHash>

// Watches what a canvas's ticks get from their sources for a sign that the
// ticks fall on a steady source's frame times: a source that handed over a
// new picture on each of the two ticks before has none on this one. Its
// pictures then come about as the ticks do, now just before one, now just
// after, and two of them meeting between two ticks lose one. Moving the ticks
// off those times keeps every picture; a source of another rate shows the
// same sign now and then, so moves keep a distance.
//
// Lives on the canvas's refresh thread.
class SourceCadenceWatch
{
public:
    // One tick: for each channel asked, whether it handed over a new picture;
    // channels not asked are forgotten. true: the ticks should move, which
    // happens at most once in gapTicks ticks.
    bool tick(const QHash<int, bool> &handedNew, int gapTicks);

private:
    // The answers of the last two ticks, the newer in bit 0.
    QHash<int, unsigned> m_history;
    // Ticks since the last move; -1 before the first.
    int m_sinceMove = -1;
};
