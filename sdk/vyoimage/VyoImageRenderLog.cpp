/*
 * Reads the trace mode once, on the first call, for good.
 */
#include "vyoimage/VyoImageRenderLog.h"

int VyoImageRenderLog::mode()
{
    static const int value = RenderTrace::readMode(prefix());
    return value;
}
