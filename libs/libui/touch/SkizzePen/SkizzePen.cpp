#include "SkizzePen.h"

SkizzePen *SkizzePen::instance()
{
    static SkizzePen pen;
    return &pen;
}

bool SkizzePen::hasPen() const
{
    return m_devices > 0;
}

double SkizzePen::pressure(bool *tipDown) const
{
    const bool down = m_buttons.testFlag(ButtonTip);
    if (tipDown)
        *tipDown = down;
    return down ? m_pressure / 2047.0 : 0;
}
