#include "SkizzePen.h"

#include "hardware/RenkoPen/RenkoPen.h"
#include "touch/VyoTouch.h"

SkizzePen::SkizzePen() : m_renko(new RenkoPen(this))
{
    // Only a host emits it: the HID pen goes back to its own mode before the program ends.
    connect(VyoTouch::instance(), &VyoTouch::appAboutToQuit, m_renko, &RenkoPen::revertPen);
}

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
