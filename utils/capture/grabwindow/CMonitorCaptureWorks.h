#pragma once

#include "App.h"

// A capture session of one monitor, given by its area of the desktop.
class CMonitorCaptureWorks : public App
{
    Q_OBJECT

public:
    CMonitorCaptureWorks(const QRect &monitorArea, int frameInterval);
};
