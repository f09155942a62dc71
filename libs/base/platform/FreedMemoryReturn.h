#pragma once

#include <QObject>

// Gives the heap's freed memory back to the system every few seconds. The
// arenas return only what is freed at their top; what a road frees below a
// block still in use (a recording's encoder buffers, a push's packets, a
// deleted scene's pictures, a closed window's caches) stays resident, and
// each road ended left its peak there: a presenter's session grew by a few
// tens of megabytes a round of roads with the memory in use flat. Runs on
// the thread that makes it; a pass takes the arenas' locks for the few
// milliseconds it needs.
class FreedMemoryReturn : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 5000;

    explicit FreedMemoryReturn(QObject *parent = nullptr, int intervalMs = kIntervalMs);
};
