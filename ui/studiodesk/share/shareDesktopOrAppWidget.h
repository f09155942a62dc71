#pragma once

#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "studiodesk/shareScreenInfo.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"
#include "vyocommonlib/widgets/customWrapTextToolTip.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

class CustomPictureBtn;
class MirrorCastingSession;
class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class QStackedWidget;
class QSvgWidget;
class desktopOrAppSourceItemWidget;
class noNetworkQRWidget;
class ShareWindowTestAccess;

// The share window of an area: every monitor, then every shareable
// application window front to back, as tiles with live pictures in four
// columns; exactly one is selected (the first monitor at the start). Share
// stores the system-audio choice, switches the cursor off in shares and
// reports the selected entry with the area's ids; the opener closes the
// window. While it is shown, a window started since joins the grid within a
// second. It closes by itself on Cancel, its close button and when it loses
// activation with the pointer outside it.
class shareDesktopOrAppWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    static constexpr int kColumns = 4;
    static constexpr int kTileWidth = 154;

    shareDesktopOrAppWidget(QString strSceneId, QString strChannelId, QWidget *parent);
    // The same over the given entries in place of the machine's monitors and
    // windows.
    shareDesktopOrAppWidget(QString strSceneId, QString strChannelId, QList<shareScreenInfo> entries,
                            QWidget *parent);
    ~shareDesktopOrAppWidget() override;

    // The tab row ("Desktop && App", "Screen mirroring") into parent, the
    // screen-mirroring page and its network thread. The constructor runs
    // none of them, so the window opens without the tab row; an opener that
    // offers mirroring here runs all three.
    void initTabBar(QWidget *parent);
    void initMirrorPage();
    void initNetworkThread();

    // The check box shows the stored choice and can be changed only while no
    // recording and no live push runs.
    void refreshSystemAudioCheckBox();

    QString sceneId() const { return m_strSceneId; }
    QString channelId() const { return m_strChannelId; }
    int currentIndex() const { return m_iCurrentIndex; }
    const QList<desktopOrAppSourceItemWidget *> &tiles() const { return m_listItemWidget; }

    // The entries for monitors of these names (in screen order) and for
    // these windows with their titles (front to back).
    static QList<shareScreenInfo> buildShareEntries(const QStringList &screenNames,
                                                    const QList<QPair<quint64, QString>> &windows);
    // Empty layouts that keep the four columns and the first rows at their
    // size when there are few tiles, so the tiles stay at the top left.
    static void addGridFillers(QGridLayout *grid, int entryCount);

signals:
    void signal_AddShareSoure(QString strSceneId, QString strChannelId, shareScreenInfo shareInfo);
    void signal_StartMirror(QString strSceneId, QString strChannelId, mirrorDataManager::mirrorType type);
    void sig_getLocalIP();
    void sig_getWifiName();

public slots:
    void slot_getIP(QString strIP);
    void slot_getWifiName(QString strWifiName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void slot_CancelBtnClicked();
    void slot_ShareBtnClicked();
    void slotClickedItem(int iItemIndex);
    void slot_desktopOrAppShareBtnClicked();
    void slot_mirrorBtnClicked();
    void slot_startMirror(mirrorDataManager::mirrorType type);
    void slot_refreshLumetraQR();
    void slot_LumetraMirrorStart();
    void slot_AndroidMirrorStop();
    void slot_AndroidMirrorError();
    void slot_AirplayMirrorStart();
    void slot_appleConnectError();
    void slot_appleProcessError();
    void slot_castRelayStartError();
    void slot_onStopped();
    void slot_onServerStarted();
    void slot_onReconnection();

private:
    friend class ::ShareWindowTestAccess;

    // The entries of the machine's monitors and shareable windows now.
    static QList<shareScreenInfo> machineShareEntries();
    QWidget *buildTitleRow();
    QWidget *buildPage();
    QWidget *buildFooter();
    void fillGrid();
    // The tiles of the entries, the first monitor selected.
    void fillTiles();
    void addTile(int index);
    void addNewWindows();
    void updateWindowThumbnails();
    void showAudioToolTip();
    void reloadShareItems();
    void initMirrorMenu();
    void initMirrorKindArea();
    void initAirplayPage();
    void initAirplayContent();
    void initCompanionPage();
    void showServerErrorTip(int kind);
    void releaseShareResources();
    void onAirplayBtnClicked();
    void onCompanionBtnClicked();
    void tryAgain();
    void drawQrCode();

    QString m_strSceneId;
    QString m_strChannelId;
    QList<shareScreenInfo> m_listShareInfo;
    QTimer *m_pWindowWatch = nullptr;
    int m_iCurrentIndex = 0;
    QList<desktopOrAppSourceItemWidget *> m_listItemWidget;
    QScrollArea *m_pScrollArea = nullptr;
    QWidget *m_pScrollContentWidget = nullptr;
    QGridLayout *m_pGridLayout = nullptr;
    QPushButton *m_pCloseBtn = nullptr;
    QCheckBox *m_pShareCheckBox = nullptr;
    QPushButton *m_pAudioTipBtn = nullptr;
    // Deletes itself when it loses activation.
    QPointer<customWrapTextToolTip> m_pAudioToolTip;
    QPushButton *m_pCancelBtn = nullptr;
    QPushButton *m_pShareBtn = nullptr;
    QWidget *m_pDesktopOrAppPage = nullptr;
    QPushButton *m_pDesktopOrAppTabBtn = nullptr;
    QPushButton *m_pMirrorTabBtn = nullptr;

    // The screen-mirroring page.
    QWidget *m_pMirrorPage = nullptr;
    QWidget *m_pMirrorMenu = nullptr;
    QWidget *m_pMirrorKindArea = nullptr;
    CustomPictureBtn *m_pAirplayBtn = nullptr;
    CustomPictureBtn *m_pCompanionBtn = nullptr;
    QStackedWidget *m_pMirrorKindStack = nullptr;
    QWidget *m_pAirplayPage = nullptr;
    QScrollArea *m_pAirplayScrollArea = nullptr;
    QWidget *m_pAirplayContent = nullptr;
    QLabel *m_pAirplayWifiLabel = nullptr;
    QLabel *m_pAirplayStepLabel = nullptr;
    QWidget *m_pCompanionPage = nullptr;
    QLabel *m_pCompanionWifiLabel = nullptr;
    QLabel *m_pCompanionIpLabel = nullptr;
    QStackedWidget *m_pQrStack = nullptr;
    QSvgWidget *m_pQrSvg = nullptr;
    noNetworkQRWidget *m_pQrRefreshWidget = nullptr;
    QPushButton *m_pQrRefreshLink = nullptr;
    noNetworkQRWidget *m_pQrWaitingWidget = nullptr;
    int m_mirrorType = mirrorDataManager::MirrorTypeAirPlay;
    // The sources, their receivers and the network worker; made with the page.
    MirrorCastingSession *m_pSession = nullptr;
};
