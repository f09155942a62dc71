/*
 * Starts App with a window and a null monitor rectangle.
 */
#include "CHwndCaptureWorks.h"

CHwndCaptureWorks::CHwndCaptureWorks(quint64 window, int frameInterval)
    : App(window, QRect(), frameInterval)
{
}
