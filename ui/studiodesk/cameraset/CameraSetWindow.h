#pragma once

#include "studiodesk/cameraset/CameraSetAvatarChoice.h"
#include "studiodesk/cameraset/CameraSetAvatarPage.h"
#include "studiodesk/cameraset/CameraSetBackTips.h"
#include "studiodesk/cameraset/CameraSetDeviceList.h"
#include "studiodesk/cameraset/CameraSetKeying.h"
#include "studiodesk/cameraset/CameraSetPageStack.h"
#include "studiodesk/cameraset/CameraSetPictureValues.h"
#include "studiodesk/cameraset/CameraSetSliderRows.h"
#include "studiodesk/cameraset/CameraSetSliderType.h"
#include "studiodesk/cameraset/CameraSetTileChoice.h"
#include "studiodesk/cameraset/CameraSetTilePages.h"
#include "studiodesk/cameraset/CameraSetTipBar.h"
#include "studiodesk/ChannelData.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"
#include "vyoimage/VyoFilterTypes.h"

#include <QList>
#include <QMutex>
#include <QString>

#include <functional>

class CameraPreview;
class CameraSetSliderWidget;
class CameraSetWindowTestAccess;
class CustomImageNodeWidget;
class CustomPictureBtn;
class CustomShadowCombox;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QTimer;

// The camera settings window: a live preview of one camera source of a scene,
// or of the scene's main camera with a choice of local camera, over page
// buttons and pages of backgrounds, green screen, touch-up, stickers, avatars
// (where 3D avatars are supported) and more picture values. Every change
// reaches the preview at once; the scenario is changed only by OK
// (saveCameraSettings), except the main camera's device when cameras are
// plugged in or out and the user's own background list. Made once by the
// studio page and shown again for every request.
class CameraSetWindow : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    // The page kinds, as framed; the stack holds them in the buttons' order.
    enum CameraSetPageKind { BackgroundsPage = 0, AvatarsPage, BeautyPage, StickersPage, GreenScreenPage, AdvancedPage };

    // The pictures "add pictures" copies in; the file dialog unless set.
    using FileChooser = std::function<QStringList(QWidget *parent)>;

    explicit CameraSetWindow(QWidget *parent = nullptr);
    ~CameraSetWindow() override;

    // Loads a camera source, or the current scene's main camera, into the
    // window and the preview, whose engine channel lives in previewSceneId.
    // The caller shows the window.
    void setCameraInfo(int previewSceneId, QString sceneId, QString channelId, QString sourceId);
    void setMainCameraInfo(int previewSceneId);
    // Writes the edited look into the scenario and has the canvas apply it.
    void saveCameraSettings();

    // The avatar grid's tile of an avatar: its catalogue position plus one
    // (tile 0 is "no avatar"); -1 for an empty or unknown id.
    int findAvatarTile(const QString &virtualId) const;
    // Tile positions by path, letters in any case; -1 when absent (and for
    // an empty sticker path).
    int findBackgroundTile(const QString &path) const;
    int findStickerTile(const QString &path) const;
    void showTipBar(const QString &text, bool withButton, int width, int style);
    void hideTipBar();
    QString tabButtonStyleSheet(QObject *button) const;

    // The usage event "CameraSetting" of an action (0 to 22).
    void trackCameraSetting(int action);

    CameraSetSliderWidget *sliderRow(CameraSetSliderType type) const;
    int backgroundIndex() const { return m_choice.backgroundIndex(); }
    int stickerIndex() const { return m_choice.stickerIndex(); }
    const _filter6_param &imageParam() const { return m_picture.imageParam(); }
    void setFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }

    // Selects a tile and puts its avatar on the preview; restoring (a load)
    // only marks it.
    void selectVirtualAvatar(int index, bool restoring);

public slots:
    void slotSelectedBackImage(int index);
    void slotDeleteUserBkg(int index);
    void slotSelectedSticker(int index);
    void slotUploadUserBackImage();
    void slot_noMoreReminderCheckboxChanged(bool bCheck);
    void slot_slideValueChangedByType(CameraSetSliderType type, int value);
    void slotComboxVolueChanged(int index);
    void slot_CurLocalCameraChanged();
    void slot_btnShapeClicked();
    void slot_btnMirrorClicked();
    void slot_btnRotateClicked();
    void slot_SliderTimeout();
    void slotOkClicked();
    void slotCancelClicked();
    void slotSelectedVirtualAvatar(int index);
    void slotToDownloadVAvatar(int index);
    void slotDownloadProgressByID(QString virtualID, int iProgress);
    void slotDownloadFinishedByID(QString virtualID);
    void slotDownloadFailedByID(QString virtualID);
    void slotUpdateV3dAvatarListShow();

private slots:
    void slot_handleSetPageChanged(int id);
    void slot_greenScreenStateChanged(int state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ::CameraSetWindowTestAccess;

    // The body, top to bottom: title, preview, page buttons, pages, buttons.
    void initUI();
    void initTitleRow(QWidget *row);
    void initPreviewArea(QWidget *area);
    void initPreviewControls();
    void initTabBar(QWidget *row);
    void initPagesArea(QWidget *area);
    void initPage(QWidget *page, int kind);
    void initButtonRow(QWidget *row);
    void initTipStrip();
    void setTipBarStyle(int style);
    void createSliderRow(QWidget *parent, const QString &key, const QString &caption, CameraSetSliderType type,
                         bool bidirectional);
    // The rows of a CameraSetSliderTable page, made by the factory.
    void addSliderRows(QWidget *content, QBoxLayout *layout, int page);
    void initBeautyPage(QWidget *content);
    void initGreenScreenPage(QWidget *content);
    void initAdvancedPage(QWidget *content);
    void initDependBaseInfo();
    void initBackgroundPage(QWidget *content);
    void initStickerPage(QWidget *content);
    void initAvatarPage(QWidget *content);
    // The catalogue's tiles after the present ones.
    void loadVavatarDatas(QWidget *content);
    // Takes the user picture at that list position out of the list, the
    // folder and the grid.
    void deleteUserBackground(int position);

    void connectChoosingTiles(const QList<CustomImageNodeWidget *> &tiles, void (CameraSetWindow::*slot)(int));
    void selectBackgroundTile(int index);
    void selectStickerTile(int index, bool restoring);
    void selectBackgroundOfSettings();
    // What the avatar is drawn over: the background, else transparency.
    QString avatarBackground() const;
    // The avatar the user chose, on the preview.
    void showChosenAvatar();

    // Copies the held look into the applied values and every control.
    void applyCameraSettingsToUi();
    // Hands every applied value to the preview at once.
    void applySettingsToPreview(bool mirroringSource);
    void loadOutputFormat(int &fps);
    void onPauseRequest();

    void loadCameraList();
    void selectCameraItem(const QString &deviceId, bool fallbackFirst);
    void switchPreviewCamera(const QString &deviceId);
    void commitMainCameraSource();
    void onFirstCameraPlugged();
    void adjustBottomControls(bool mainCamera);
    void updatePreviewShape(bool crop);

    void onGreenScreenSliderValue(int code, int value);
    void applyGreenScreenValue(int code, int value);
    void enableKeyingRows(bool on) const;
    // The background and the keying values, to the preview.
    void showKeyingInPreview(bool immediately) const;
    // A row's value, or the held value while the row is not built.
    int sliderValue(CameraSetSliderType type, int held) const;
    int shownValue(CameraSetSliderType type) const;

    QWidget *m_pPreviewArea = nullptr;
    CameraPreview *m_pPreview = nullptr;
    QLabel *m_pSubtitleLabel = nullptr;
    QWidget *m_pTabRow = nullptr;
    QWidget *m_pPagesArea = nullptr;
    CameraSetPageStack m_pages;
    QWidget *m_pStickerPageContent = nullptr;
    QWidget *m_pAvatarPageContent = nullptr;
    QCheckBox *m_pGreenScreenCheck = nullptr;
    CameraSetSliderRows m_sliders;
    CustomShadowCombox *m_pCameraCombo = nullptr;
    CustomPictureBtn *m_pShapeBtn = nullptr;
    CustomPictureBtn *m_pMirrorBtn = nullptr;
    CustomPictureBtn *m_pRotateBtn = nullptr;
    QLabel *m_pMaskStrip = nullptr;
    CameraSetTipBar m_tipBar;

    bool m_bChineseUi = true;
    bool m_bAvatarPages = false;
    int m_iPreviewSceneId = -1;
    QString m_strSceneId;
    QString m_strChannelId;
    QString m_strSourceId;
    QString m_strAppDir;
    const QString m_strResourceDir = QStringLiteral(":/res/resources/newui/cameraset");
    bool m_bMainCamera = false;
    bool m_bMirroringSource = false;
    bool m_bOtherAvatarPaused = false;

    CameraSettings m_cameraSettings;
    bool m_bSettingsLoaded = false;
    CameraSetPictureValues m_picture;
    CameraSetKeying m_keying;
    bool m_bApplyingSettings = false;

    CameraSetTilePages m_tiles;
    QMutex m_tileMutex;
    bool m_bStickersLoaded = false;
    CameraSetTileChoice m_choice;
    CameraSetAvatarChoice m_avatar;
    CameraSetAvatarPage m_avatarPage{{this, &m_tiles, &m_avatar, &m_tipBar}};
    CameraSetBackTips m_backTips;
    FileChooser m_fileChooser;

    // Runs while a small green-screen slider move waits.
    QTimer *m_pSliderTimer = nullptr;

    CameraSetDeviceList m_devices;
    QString m_strCameraId;
    ChannelData m_mainCameraChannel;
};
