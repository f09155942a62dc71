#pragma once

#include "StudioHotkeysTestAccess.h"
#include "studiodesk/MainHandleUI.h"

// The page's helpers that carry its recording, live, storyboard, guide and
// settings roads, its interface lock and language and its hot keys' texts and
// failed registrations and its scene on screen, which the page keeps to itself.
class MainHandleUITestAccess
{
public:
    static RecordSession *recordSession(const MainHandleUI &page) { return page.m_pRecordSession; }
    static AutoRecordSession *autoRecordSession(const MainHandleUI &page) { return page.m_pAutoRecordSession; }
    static CurrentSceneStoryboardCoordinator *storyboardCoordinator(const MainHandleUI &page)
    {
        return page.m_pStoryboardCoordinator;
    }
    static CurrentSceneTtsHttpGateway *storyboardTtsGateway(const MainHandleUI &page)
    {
        return page.m_pStoryboardTtsGateway;
    }
    static LiveSession *liveSession(const MainHandleUI &page) { return page.m_pLiveSession; }
    static LiveDialogFlow *liveDialogs(const MainHandleUI &page) { return page.m_pLiveDialogs; }
    static ChannelUsherHost *channelUsher(const MainHandleUI &page) { return page.m_pChannelUsher; }
    static MediaLibPickerHost *mediaLibPicker(const MainHandleUI &page) { return page.m_pMediaLibPicker; }
    static StarterTaskHost *starterTaskHost(const MainHandleUI &page) { return page.m_pStarterTaskHost; }
    static SettingsWindowHost *settingsWindows(const MainHandleUI &page) { return page.m_pSettingsWindows; }
    static bool isAutoRecordUiLocked(const MainHandleUI &page) { return page.m_bPreparationLocked; }
    static int currentSceneIndex(const MainHandleUI &page) { return page.m_nCurrentSceneIndex; }
    static bool isChineseUi(const MainHandleUI &page) { return page.m_bIsChineseUi; }
    static const QMap<int, QString> &hotkeyTexts(const MainHandleUI &page)
    {
        return StudioHotkeysTestAccess::texts(*page.m_pHotkeys);
    }
    static const QVector<int> &failedHotkeys(const MainHandleUI &page) { return page.m_pHotkeys->failed(); }
};
