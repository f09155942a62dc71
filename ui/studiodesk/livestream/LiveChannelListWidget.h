#pragma once

#include "studiodesk/livestream/LiveChannelInfo.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QList>
#include <QPointer>

#include <functional>

class CommonWebProxy;
class LiveChannelItemWidget;
class LiveConfigWidget;
class OverlayScrollBar;
class QJsonObject;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The team's live channels, each with the switch that takes it into the
// next push, and the push to every switched-on channel at once: "Go Live"
// emits the live push list on the hub, the recorder's per-line reports move
// the rows and the push (connecting, live), and the push ends by itself when
// no line is connecting or living, or at once on "End Stream". Custom
// channels are edited in their form, authorised ones in the service's page.
// Stays hidden until the channel list has arrived; another current team
// brings its own list, except during a push.
class LiveChannelListWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT
public:
    static constexpr int WindowWidth = 448;
    static constexpr int MaxScrollHeight = 307;

    explicit LiveChannelListWidget(QWidget *parent = nullptr);

    // Moves a visible window so that its centre lies on globalCenter.
    void moveCenterTo(const QPoint &globalCenter);
    bool isPushing() const;

    // The live push list of these channels: a compact JSON array of
    // {"channelid", "password", "url", "username"} in their order.
    static QString livePushList(const QList<LiveChannelInfo> &channels);

signals:
    void signalNeedAdjustSize();
    void signalStartLiving();

protected slots:
    void slotEditChannel(const QString &channelId, int liveStatus, qlonglong platId, const QString &platKey,
                         int platType);
    void slotUpdateAuthChannelInfo(const QString &channelId, const QString &title);
    void slotStartPushStream();
    void slotStopPushStream();
    void slotStartPushFailed();
    void slotLiveStarted(const QString &channelId);
    void slotLiveFailed(const QString &channelId);
    void slotAuthExpired(const QString &channelId, qlonglong platId);
    void slotCurrentTeamChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void requestChannleList();
    void modifyChannel(const QString &channelId, const QString &name, const QString &roomLink, const QString &rtmp,
                       const QString &rtmpKey);
    void deleteChannel(const QString &channelId);
    void sendChannelChange(const QString &channelId, const QJsonObject &body, const std::function<void()> &onDone);
    void onChannelListReply(const QByteArray &reply);
    void insertChannelItem(int index, const LiveChannelInfo &info);
    void removeChannelItem(const QString &channelId);
    LiveChannelItemWidget *findChannelItem(const QString &channelId) const;
    void updateChannelItem(const LiveChannelInfo &info);
    void setChannelSwitchesEnabled(bool enabled);
    void returnToIdle();
    void updateButtonState();
    void adjustListSize();
    void centreOverWindow(QWidget *widget);
    QString authEditAddress(const QString &channelId, int liveStatus, const QString &platKey) const;
    void initUI();
    QWidget *initTitleWidget();
    void initCenterWidget();
    void initBottomWidget();
    void initWaitingWidget();
    // Which sound the push carries, from the settings.
    void showRecordedSound();

    QScrollArea *m_pScrollArea = nullptr;
    OverlayScrollBar *m_pScrollBar = nullptr;
    QWidget *m_pContentWidget = nullptr;
    QVBoxLayout *m_pCenterLayout = nullptr;
    QWidget *m_pListWidget = nullptr;
    QVBoxLayout *m_pListLayout = nullptr;
    QList<LiveChannelItemWidget *> m_channelItems;
    QWidget *m_pBottomWidget = nullptr;
    QPushButton *m_pAddPlatformBtn = nullptr;
    QPushButton *m_pGoLiveBtn = nullptr;
    QLabel *m_pSoundLabel = nullptr;
    QWidget *m_pWaitingWidget = nullptr;
    QPushButton *m_pEndStreamBtn = nullptr;
    QPointer<LiveConfigWidget> m_pConfigWidget;
    QPointer<CommonWebProxy> m_pListRequest;
    bool m_bPushing = false;
    const QString m_strResPath;
    int m_iLivingCount = 0;
    int m_iConnectingCount = 0;
    int m_iSwitchOnCount = 0;
};
