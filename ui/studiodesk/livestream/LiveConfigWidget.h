#pragma once

#include "studiodesk/livestream/LiveChannelInfo.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

class LiveConfigInputWidget;
class QLabel;
class QPushButton;

// The form of one custom RTMP channel. In add mode it creates the channel on
// the web service itself; in edit mode it loads the channel's details and
// hands the checked changes, or the confirmed removal, to the channel list,
// which sends them. The stream key is masked until shown and never logged.
class LiveConfigWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT
public:
    // Edit mode.
    LiveConfigWidget(const QString &channelId, int liveStatus, qlonglong platId, QWidget *parent = nullptr);
    // Add mode.
    LiveConfigWidget(qlonglong platId, int platType, bool bPreStepCanBackward, QWidget *parent = nullptr);

    void requestChannelInfo();

signals:
    void signalBackFoward(bool bPreStepCanBackward = true);
    void signalUpdateChannelInfo(const QString &channelId, const QString &liveName, const QString &roomLink,
                                 const QString &rtmp, const QString &rtmpKey);
    void signalDeleteChannel(const QString &channelId);

protected slots:
    void slotAddChannel();
    void slotUpdateChannelInfo();
    void slotWillDeleteChannel();

private:
    struct Entries
    {
        QString name;
        QString roomLink;
        QString rtmp;
        QString rtmpKey;
    };

    LiveConfigWidget(bool edit, const QString &channelId, int liveStatus, bool backFlag, qlonglong platId,
                     int sizeStyle, QWidget *parent);
    void initData(qlonglong platId);
    void initUI();
    QWidget *initTitleWidget();
    QWidget *initContentWidget();
    QWidget *initBottomWidget();
    bool readEntries(Entries *entries);
    void onDetailReply(const QByteArray &reply);
    void showTip(const QString &text);
    void leave();

    const bool m_bEdit;
    const QString m_strChannelId;
    const int m_iLiveStatus;
    const bool m_bPreStepCanBackward;
    LivePlatInfo m_platInfo;
    LiveChannelInfo m_channelInfo;
    LiveConfigInputWidget *m_pNameInput = nullptr;
    LiveConfigInputWidget *m_pRoomLinkInput = nullptr;
    LiveConfigInputWidget *m_pRtmpInput = nullptr;
    LiveConfigInputWidget *m_pKeyInput = nullptr;
    QLabel *m_pTitleLabel = nullptr;
    QPushButton *m_pLinkBtn = nullptr;
    QPushButton *m_pMainBtn = nullptr;
    const QString m_strMainResPath;
};
