#pragma once

#include "studiodesk/RecordingFormat.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class CSceneShowWidget;
class LiveStreamingTipWid;
class NewToolbar;

// The studio page's live push, to one stream address or to the channels of
// the live channel list, all on the main thread: the output size and key of
// the push, the start and stop through the recording controller, the push
// flag, the tool bar's live and record buttons, the LIVE badge over the scene
// and the "ControlPanel" usage events. Stream addresses and channel arrays
// carry stream keys: they are never logged.
class LiveSession : public QObject
{
    Q_OBJECT

public:
    struct Widgets
    {
        CSceneShowWidget *sceneArea = nullptr;   // parent of the LIVE badge
        NewToolbar *toolBar = nullptr;           // may be missing: its steps are skipped
    };

    explicit LiveSession(const Widgets &widgets, QObject *parent = nullptr);

    // The hub's push requests of the live channel list and the recorder's push failures.
    void connectRequests();

    bool isPushing() const { return m_bPushing; }
    QString streamServer() const { return m_strStreamServer; }
    QString resolutionKey() const { return m_format ? m_format->profileKey() : QString(); }
    // The badge, once it was first shown.
    LiveStreamingTipWid *liveTip() const;
    void setLiveStreamingTipVisible(bool bShow);

    // Where the audio check and the push's running time come from; the
    // recording controller's unless a test says otherwise.
    void setAudioCheck(std::function<bool()> check) { m_audioCheck = std::move(check); }
    void setElapsedClock(std::function<qint64()> clock) { m_elapsedClock = std::move(clock); }

public slots:
    // One stream address.
    void slotToStartLiveStream(const QString &strUrl);
    void slotToStopLiveStream();
    // The channels of the live channel list, as its push-channel array.
    void slotStartMultiLineStreaming(const QString &params);
    void slotStopMultiLineStreaming();
    // A channel of the list went live; repeats change nothing.
    void slotStartLiving();
    // The recorder ended the push, of either kind.
    void slot_ExceptionForPushStream(const QString &strErr, int iErrCode);

signals:
    void pushStateChanged(bool pushing);
    // A held-back output size applies now.
    void pushEnded();

private:
    bool prepareStart();
    bool acceptStart(int result);
    void stopPush();
    void setPushing(bool pushing);

    QPointer<CSceneShowWidget> m_pSceneArea;
    QPointer<NewToolbar> m_pToolBar;
    QPointer<LiveStreamingTipWid> m_pLiveTip;
    bool m_bPushing = false;
    QString m_strStreamServer;
    std::optional<RecordingFormat> m_format;
    std::function<bool()> m_audioCheck;
    std::function<qint64()> m_elapsedClock;
};
