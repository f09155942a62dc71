#pragma once

#include <cstdint>

namespace VyoPainterBase {

// A log line that comes with every read of what the line sends, garbage
// included: its 1st, 2nd, 4th, 8th... occurrence is logged, so the log
// grows with the logarithm of the reads; the count keeps the total. Used on
// one thread at a time.
class RepeatedLogLine
{
public:
    // Counts one more occurrence; true when this one is logged.
    bool next();
    uint64_t count() const { return m_count; }
    void reset() { m_count = 0; }

private:
    uint64_t m_count = 0;
};

} // namespace VyoPainterBase
