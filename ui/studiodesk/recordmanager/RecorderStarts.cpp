/*
 * Packs a recorder's serial and its run number into one 64-bit value, with 0 kept to mean that no
 * start is current.
 */
#include "RecorderStarts.h"

#include "PlayerAVRecorder.h"

quint32 RecorderStarts::newRecorder()
{
    m_current = 0;
    return ++m_serial;
}

void RecorderStarts::nameNextStart(const PlayerAVRecorder &recorder)
{
    m_current = name(m_serial, recorder.nextRun());
}

quint64 RecorderStarts::name(quint32 recorderSerial, int run)
{
    return (quint64(recorderSerial) << 32) | quint32(run);
}

bool RecorderStarts::isCurrent(quint64 start) const
{
    return start != 0 && start == m_current;
}
