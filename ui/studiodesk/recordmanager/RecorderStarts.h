#pragma once

#include <QtGlobal>

#include <atomic>

class PlayerAVRecorder;

// Names the recorder's starts, so a late signal of an earlier piece or push
// is told from one of the running start: a start is its recorder's serial
// and the recorder's own number of that start, which the recorder's signals
// carry. New recorders and starts are named on the main thread; the current
// start is read on any thread.
class RecorderStarts
{
public:
    // A new recorder replaces the latest one: its serial; no start is current.
    quint32 newRecorder();
    // The start about to be asked of the latest recorder becomes the current one.
    void nameNextStart(const PlayerAVRecorder &recorder);
    // The name of a start the recorder of that serial signals.
    static quint64 name(quint32 recorderSerial, int run);
    bool isCurrent(quint64 start) const;

private:
    quint32 m_serial = 0;
    std::atomic<quint64> m_current{0};
};
