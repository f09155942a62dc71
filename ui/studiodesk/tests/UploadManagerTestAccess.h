#pragma once

#include "studiodesk/publish/UploadManager.h"

// Whether the queue is still putting its restored tasks back.
class UploadManagerTestAccess
{
public:
    static bool isRestoring(const UploadManager &manager) { return manager.m_bRestoring; }
};
