#pragma once

#include "CToolTipWidget.h"

#include <QPoint>
#include <QPointer>
#include <QThread>
#include <QWidget>

class CPublishQueueWidget;
class MsgBtnWithNumber;
class MsgWebSocket;
class QPushButton;
class UserStatusWidget;

namespace VyoEngine {
class WebProxyEngine;
}

class UserMenuTestAccess;

// The user menu at the foot of the navigation column: the user's status,
// the notifications button with its unread badge and "My Videos", which
// opens the upload queue. The badge counts only what arrived since the
// message centre was last opened, until the service confirms the read.
class CUserInfoAndSetWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PushThreadWaitMs = 3000;
    static constexpr int TipShowMs = 3000;
    static constexpr int FirstShowTipMs = 5000;
    static constexpr int FirstShowSettleMs = 2000;

    explicit CUserInfoAndSetWidget(QWidget *parent = nullptr);
    ~CUserInfoAndSetWidget() override;

    void resetToPersonalTeam();
    void updateUserName(QString name);
    void updateUserAvatar();
    // The status widget's top-left corner on the screen; false without one.
    bool getUserStatusGlobalPos(QPoint &pos) const;

    // Lets the next shown "My Videos" button run the first-show task again,
    // as in a fresh process (tests).
    static void resetFirstShowTask() { s_bFirstShowDone = false; }

signals:
    void sig_settingsBtnClicked();
    void sig_messageBtnClicked(QPoint &anchor);
    void sig_toConnectServer();

public slots:
    void slot_messageBtnClicked();
    void slot_toSetOneClickRead();
    void slot_UpdateUnreadMsgCount(int iTotal);
    void slot_videosBtnClicked();
    void slot_videosBtnShowTips();
    void slotFinishedGetUnreadMessages(int networkError, int iReturnCode, int total, int banners, int notices);
    void slotFinishedSetOneClickRead(int networkError, int iReturnCode, bool bSuc);
    void slotFinishedGetServerTime(int networkError, int iReturnCode, quint64 uTime);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::UserMenuTestAccess;

    void initWebClient();
    void initHubConnections();
    void startPushLink();
    static void showHoverTip(QWidget *button, int dx, const QString &text);
    QPoint uploadTipAnchor() const;
    static void placeUploadTip(const QPoint &anchor);
    void runFirstShowTask();

    UserStatusWidget *m_pStatusWidget = nullptr;
    MsgBtnWithNumber *m_pMsgButton = nullptr;
    QPushButton *m_pVideosButton = nullptr;
    VyoEngine::WebProxyEngine *m_pWebProxy = nullptr;
    CPublishQueueWidget *m_pPublishQueue = nullptr;
    MsgWebSocket *m_pMsgWebSocket = nullptr;
    QThread *m_pPushThread = nullptr;
    quint64 m_uServerTime = 0;
    bool m_bNeedSubtractOldCount = false;
    int m_iOldCount = 0;
    int m_iNewMsgCount = 0;
    bool m_bShowMsgTip = true;
    int m_iTipShowTime = TipShowMs;

    // Once per process: created on first need, never deleted.
    static QPointer<CToolTipWidget> s_pUploadTip;
    static bool s_bFirstShowDone;
};
