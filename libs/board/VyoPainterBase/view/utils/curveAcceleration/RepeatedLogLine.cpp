#include "RepeatedLogLine.h"

namespace VyoPainterBase {

bool RepeatedLogLine::next()
{
    ++m_count;
    return (m_count & (m_count - 1)) == 0;
}

} // namespace VyoPainterBase
