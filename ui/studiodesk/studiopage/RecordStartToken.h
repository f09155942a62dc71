#pragma once

#include <QtGlobal>

// One ticket per start sound: of the cues that may follow it (the sound
// stopped, the 500 ms timer, no sound at all), exactly one starts the
// recording, and none after a cancel.
class RecordStartToken
{
public:
    // Arms the ticket and returns its new value.
    qint64 issue();
    // Disarms it; every value handed out so far becomes stale.
    void invalidate();
    // True once, for the current value of an armed ticket.
    bool consume(qint64 value);
    bool isArmed() const { return m_armed; }

private:
    qint64 m_generation = 0;
    bool m_armed = false;
};
