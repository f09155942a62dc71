/*
 * Starts App with window 0 and the given desktop area.
 */
#include "CMonitorCaptureWorks.h"

CMonitorCaptureWorks::CMonitorCaptureWorks(const QRect &monitorArea, int frameInterval)
    : App(0, monitorArea, frameInterval)
{
}
