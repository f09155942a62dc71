#pragma once

#include "studiodesk/share/WebCamSourceManager.h"

// The saved cameras, newest first, and whether a test connection runs.
class WebCamSourceManagerTestAccess
{
public:
    static QList<WebCamInfo> webCams(const WebCamSourceManager &store) { return store.m_listWebCamInfo; }
    static bool isTestingConnection(const WebCamSourceManager &store) { return store.m_pTestCamera != nullptr; }
};
