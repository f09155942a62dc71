#pragma once

#include "App.h"

// A capture session of one window.
class CHwndCaptureWorks : public App
{
    Q_OBJECT

public:
    CHwndCaptureWorks(quint64 window, int frameInterval);
};
