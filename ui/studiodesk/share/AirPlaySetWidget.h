#pragma once

#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QString>

class MirrorCastingSession;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QStackedWidget;
class QSvgWidget;

// The window in which a phone or tablet mirrors its screen into one area:
// the AirPlay page and the companion-app page with its QR code. Its own
// mirror sources start (or join) the shared receivers; when a device starts
// casting it reports the area's ids and the kind, and the opener adds the
// source and closes it. It closes on a press anywhere outside it, and on
// destruction releases each receiver that no area uses.
class AirPlaySetWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    AirPlaySetWidget(QString strSceneId, QString strChannelId, QWidget *parent);
    ~AirPlaySetWidget() override;

signals:
    void signal_StartMirror(QString strSceneId, QString strChannelId, mirrorDataManager::mirrorType type);
    void sig_getLocalIP();
    void sig_getWifiName();

protected slots:
    void slot_airplayBtnClicked();
    void slot_lumetraMirrorClicked();
    void slot_refreshLumetraQR();
    void slot_LumetraMirrorStart();
    void slot_AndroidMirrorStop();
    void slot_AndroidMirrorError();
    void slot_AndroidMirrorRefresh();
    void slot_AirplayMirrorStart();
    void slot_appleConnectError();
    void slot_appleProcessError();
    void slot_castRelayStartError();
    void slot_onStopped();
    void slot_onServerStarted();
    void slot_onReconnection();
    void slot_startMirror(mirrorDataManager::mirrorType type);
    void slot_getIP(QString strIP);
    void slot_getWifiName(QString strWifiName);

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void initUI();
    // The network worker's thread, and the AirPlay and companion-app sources
    // of the casting session, each made once.
    void initThread();
    void initMirrorApple();
    void initMirrorAndroid();
    QWidget *initAirplayPage();
    QWidget *initCompanionPage();
    QWidget *initQrArea();
    void showServerErrorTip(int mirrorType);
    void drawQrCode();
    void tryAgain();

    QString m_strSceneId;
    QString m_strChannelId;
    QPushButton *m_pCloseBtn = nullptr;
    QPushButton *m_pAirplayBtn = nullptr;
    QPushButton *m_pCompanionBtn = nullptr;
    QStackedLayout *m_pPageLayout = nullptr;
    QScrollArea *m_pAirplayScrollArea = nullptr;
    QLabel *m_pAirplayWifiLabel = nullptr;
    QLabel *m_pAirplayStepLabel = nullptr;
    QLabel *m_pCompanionWifiLabel = nullptr;
    QLabel *m_pCompanionIpLabel = nullptr;
    QStackedWidget *m_pQrStack = nullptr;
    QSvgWidget *m_pQrSvg = nullptr;
    MirrorCastingSession *m_pSession = nullptr;
    int m_mirrorType = mirrorDataManager::MirrorTypeAirPlay;
    bool m_bRetryPending = false;
};
