#pragma once

#include "studiodesk/channelmanager/MyCloudDiskWindow.h"

// Whether the cloud disk window fills the screen by its own button.
class MyCloudDiskWindowTestAccess
{
public:
    static bool isOwnMaximized(const MyCloudDiskWindow &window) { return window.m_bMaximized; }
};
