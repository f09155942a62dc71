#pragma once

#include "studiodesk/livestream/LiveChannelInfo.h"

#include <QWidget>

class LiveChannelThumbButton;
class QCheckBox;
class QLabel;
class QPushButton;

// One channel of the live channel list: its picture, name and address, its
// live status and the switch that takes it into the next push. A click on
// the switch is stored on the web service; when the service does not store
// it the switch goes back, and an expired platform authorisation turns it
// off and is reported.
class LiveChannelItemWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int SubTitleWidth = 180;

    LiveChannelItemWidget(const LiveChannelInfo &info, QWidget *parent = nullptr);

    void updateLiveStatus(int status);
    void setSwitchEnabled(bool enabled);
    void updateTitle(const QString &title);
    void updateChannelInfo(const LiveChannelInfo &info);
    QString channelId() const;
    const LiveChannelInfo &channelInfo() const;
    bool isSwitchOn() const;
    int liveStatus() const;

signals:
    void signalLoadAvatar();
    void signalEditChannel(const QString &channelId, int liveStatus, qlonglong platId, const QString &platKey,
                           int platType);
    void signalSwitchStateChanged(bool bOn);
    void signalAuthHasExpired(const QString &channelId, qlonglong platId);

protected slots:
    void slotLoadAvatar();
    void slotSwitchStatusChanged(bool bChecked);
    void slotEditChannel();

private:
    void initUI();
    QWidget *initInfoWidget();
    QWidget *initTitleWidget();
    void initStatusWidget();
    QWidget *createStatusWidget(int status);
    void initEditBtn();
    void initSwitchBtn();
    void setSubTitle(const QString &text);
    void setSwitchState(bool on);
    void onSwitchRefused(bool requested);
    void loadAccountPicture();

    LiveChannelInfo m_channelInfo;
    QString m_strLiveResPath;
    LiveChannelThumbButton *m_pThumbBtn = nullptr;
    QLabel *m_pTitleLabel = nullptr;
    QLabel *m_pTagLabel = nullptr;
    QLabel *m_pSubTitleLabel = nullptr;
    QWidget *m_pStatusWidget = nullptr;
    QList<QWidget *> m_statusBadges;
    QPushButton *m_pEditBtn = nullptr;
    QCheckBox *m_pSwitchBtn = nullptr;
};
