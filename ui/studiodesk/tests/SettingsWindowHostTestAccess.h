#pragma once

#include "studiodesk/studiopage/SettingsWindowHost.h"

// The settings windows the host holds, null while none of a kind is open; the
// camera settings window is made once, hidden and shown again for every
// request, null before the first.
class SettingsWindowHostTestAccess
{
public:
    static NewChannelSettingWidget *channelSettingWidget(const SettingsWindowHost &host)
    {
        return host.m_pChannelSettingWidget;
    }
    static NewAVSettingWindow *avSettingWindow(const SettingsWindowHost &host) { return host.m_pAVSettingWindow; }
    static NewVoiceSettingWidget *voiceSettingWidget(const SettingsWindowHost &host)
    {
        return host.m_pVoiceSettingWidget;
    }
    static AddWebcamWidget *addWebCamWidget(const SettingsWindowHost &host) { return host.m_pAddWebCamWidget; }
    static CameraSetWindow *cameraSetWindow(const SettingsWindowHost &host) { return host.m_pCameraSetWindow; }
};
