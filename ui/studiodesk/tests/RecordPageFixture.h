#pragma once

#include "studiodesk/MainHandleUI.h"
#include "MainHandleUITestAccess.h"
#include "studiodesk/NewMainWindowHandler.h"
#include "studiodesk/RecordClipUI.h"
#include "NewRecordBtnTestAccess.h"
#include "QueuedSignalSpy.h"
#include "RecordControllerFixture.h"
#include "studiodesk/studiopage/RecordSession.h"
#include "RecordSessionTestAccess.h"
#include "SettingsDataManager.h"
#include "StudioTestHome.h"
#include "VirtualCamTestPrefix.h"
#include "studiodesk/VyoTitleBar.h"
#include "studiodesk/recordmanager/maskWidget.h"
#include "studiodesk/toolbar/NewRecordBtn.h"
#include "studiodesk/toolbar/NewToolbar.h"

#include <QLayout>
#include <QPointer>
#include <QTest>

#include <memory>

// A studio page with the tool bar of the current interface, its recordings
// in a temporary folder, synthetic frames for the recorder and a virtual
// camera of its own. The page stays hidden; its layout is laid out at a
// fixed size so the scene area has a place. In a main window, the page is
// the window's, beside its clip page, and the window is shown.
class RecordPageFixture
{
public:
    enum Host { AlonePage, InMainWindow };

    explicit RecordPageFixture(Host host = AlonePage)
        : m_virtualCam("tstrec")
        , m_newSurface(SettingsDataManager::Instance()->isNewSurface())
        , m_portrait(SettingsDataManager::Instance()->isViewPortrait())
        , m_resolutionType(SettingsDataManager::Instance()->getUserResolutionType())
    {
        SettingsDataManager::Instance()->setNewSurface(true);
        SettingsDataManager::Instance()->setViewPortrait(false);
        m_ready = std::make_unique<QueuedSignalSpy>(controller(), &recordVideoManager::recordingReady);
        m_firstFrames = std::make_unique<QueuedSignalSpy>(controller(), &recordVideoManager::startRefreshRecordTimer);
        if (host == InMainWindow) {
            m_window = std::make_unique<NewMainWindowHandler>();
            m_window->show();
            m_page = m_window->findChild<MainHandleUI *>();
            return;
        }
        m_page = new MainHandleUI;
        m_page->resize(1280, 800);
        m_page->layout()->activate();
    }

    ~RecordPageFixture()
    {
        if (m_window)
            m_window.reset();
        else
            delete m_page;
        RecordControllerFixture::idle();
        SettingsDataManager::Instance()->setNewSurface(m_newSurface);
        SettingsDataManager::Instance()->setViewPortrait(m_portrait);
        SettingsDataManager::Instance()->setUserResolutionType(m_resolutionType);
    }

    MainHandleUI &page() { return *m_page; }
    // The main window's clip page; null for a page alone.
    RecordClipUI *clipPage() { return m_window ? m_window->findChild<RecordClipUI *>() : nullptr; }
    RecordSession *session() { return MainHandleUITestAccess::recordSession(*m_page); }
    NewToolbar *toolBar() { return m_page->findChild<NewToolbar *>(); }
    int buttonLook() { return NewRecordBtnTestAccess::recordBtnType(*toolBar()->getRecordBtn()); }
    bool clipSwitchShown()
    {
        return !m_page->findChild<VyoTitleBar *>()->findChild<QWidget *>(QStringLiteral("recordPausedButton"))->isHidden();
    }
    RecordControllerFixture &recorder() { return m_recorder; }
    static recordVideoManager *controller() { return RecordControllerFixture::controller(); }

    // The countdown was accepted, its mask has counted down to its last
    // picture, the scene area has settled and the start sound's cue came.
    // The cue comes last here (it comes a second earlier in the studio), so
    // what follows it is the start road alone.
    bool countdownDone()
    {
        if (!session()->startRecordCountdown() || !countedDown())
            return false;
        session()->slotRecording();
        return true;
    }

    // The same for the countdown before a paused recording goes on.
    bool continueCountdownDone()
    {
        session()->slotContinueRecordWithMaskAnimation();
        if (!countedDown())
            return false;
        session()->slotContinueDealFun();
        return true;
    }

    // Runs the mask of the hidden page to its last picture.
    bool countedDown()
    {
        const QPointer<maskWidget> mask = session()->recordMask();
        if (!mask)
            return false;
        for (int picture = 0; mask && !mask->isHidden() && picture < 100; ++picture)
            mask->slotTimer();
        return QTest::qWaitFor([this] { return !RecordSessionTestAccess::isCountingDown(*session()); },
                               RecorderTestKit::kWaitMs);
    }

    // Waits until the recorder has begun its next piece and taken its first
    // frame, then lets it record for ms. The first frame comes a while after
    // the file opened, later still on a busy machine: the piece's time runs
    // from it. During a live push the page hears of no first frame.
    bool recordFor(int ms)
    {
        const int ready = m_readySeen;
        const int framed = controller()->getIsInPushStreamingLogic() ? -1 : m_framedSeen;
        if (!QTest::qWaitFor([this, ready, framed] { return m_ready->count() > ready && m_firstFrames->count() > framed; },
                             RecorderTestKit::kWaitMs))
            return false;
        m_readySeen = m_ready->count();
        m_framedSeen = m_firstFrames->count();
        QTest::qWait(ms);
        return true;
    }

private:
    VirtualCamTestPrefix m_virtualCam;
    RecordControllerFixture m_recorder;
    const bool m_newSurface;
    const bool m_portrait;
    const int m_resolutionType;
    std::unique_ptr<QueuedSignalSpy> m_ready;
    int m_readySeen = 0;
    std::unique_ptr<QueuedSignalSpy> m_firstFrames;
    int m_framedSeen = 0;
    std::unique_ptr<NewMainWindowHandler> m_window;
    // A sign-out deletes the page itself.
    QPointer<MainHandleUI> m_page;
};
