/*
 * Each ticket is a growing number; only the newest one, while still armed, can be consumed, once.
 */
#include "RecordStartToken.h"

qint64 RecordStartToken::issue()
{
    m_armed = true;
    return ++m_generation;
}

void RecordStartToken::invalidate()
{
    m_armed = false;
    ++m_generation;
}

bool RecordStartToken::consume(qint64 value)
{
    if (!m_armed || value != m_generation)
        return false;
    m_armed = false;
    return true;
}
