#pragma once

#include "CameraSetSliderType.h"
#include "ChannelData.h"
#include "V3DAvatarInfo.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"
#include "vyoimage/VyoFilterTypes.h"

#include <QList>
#include <QMap>
#include <QString>

#include <array>

class CameraPreview;
class CameraSetSliderWidget;
class CustomPictureBtn;
class CustomShadowCombox;
class QLabel;
class QPushButton;
class QTimer;

// The camera settings window: a live preview of one camera source of a scene,
// or of the scene's main camera with a choice of local camera, and the
// controls that change its look. Every change reaches the preview at once;
// the scenario is changed only by OK (saveCameraSettings), except the main
// camera's device when cameras are plugged in or out. Made once by the studio
// page and shown again for every request.
class CameraSetWindow : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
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
    void showTipBar(const QString &text, bool withButton, int width, int style);
    void hideTipBar();

    // The usage event "CameraSetting" of an action (0 to 22).
    void trackCameraSetting(int action);

    CameraPreview *preview() const { return m_pPreview; }
    CustomShadowCombox *cameraCombo() const { return m_pCameraCombo; }
    QString cameraId() const { return m_strCameraId; }

public slots:
    void slot_slideValueChangedByType(CameraSetSliderType type, int value);
    void slotComboxVolueChanged(int index);
    void slot_CurLocalCameraChanged();
    void slot_btnShapeClicked();
    void slot_btnMirrorClicked();
    void slot_btnRotateClicked();
    void slot_SliderTimeout();
    void slotOkClicked();
    void slotCancelClicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum TipBarStyle { TipWarning = 0, TipSuccess = 1 };

    void buildPreviewArea();
    void buildButtonRow();
    void buildTipBar();
    CustomPictureBtn *makePreviewButton(const QString &icon, const QString &caption, const QRect &textRect);

    // Copies the held look into the applied values and the controls.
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
    void setTipBarStyle(int style);

    void onGreenScreenSliderValue(int code, int value);
    void applyGreenScreenValue(int code, int value);
    int &appliedGreenScreenValue(int code);
    bool &greenScreenChangedFlag(int code);
    // A row's value, or the held value while the row is not built.
    int sliderValue(CameraSetSliderType type, int held) const;
    QString backgroundValue() const;

    CameraPreview *m_pPreview = nullptr;
    std::array<CameraSetSliderWidget *, 13> m_pSliders {};
    CustomShadowCombox *m_pCameraCombo = nullptr;
    CustomPictureBtn *m_pShapeBtn = nullptr;
    CustomPictureBtn *m_pMirrorBtn = nullptr;
    CustomPictureBtn *m_pRotateBtn = nullptr;
    QWidget *m_pMaskStrip = nullptr;
    QWidget *m_pTipWidget = nullptr;
    QLabel *m_pTipIconLabel = nullptr;
    QLabel *m_pTipTextLabel = nullptr;
    QPushButton *m_pTipButton = nullptr;
    QTimer *m_pTipTimer = nullptr;

    bool m_bChineseUi = true;
    int m_iPreviewSceneId = -1;
    QString m_strSceneId;
    QString m_strChannelId;
    QString m_strSourceId;
    QString m_strAppDir;
    bool m_bMainCamera = false;
    bool m_bMirroringSource = false;
    bool m_bOtherAvatarPaused = false;

    CameraSettings m_cameraSettings;
    bool m_bSettingsLoaded = false;
    _filter6_param m_imageParam;
    int m_iOutputWidth = 0;
    int m_iOutputHeight = 0;
    bool m_bGreenScreenOn = false;
    int m_iSimilarity = 0;
    int m_iSmoothness = 0;
    int m_iColorReduce = 0;
    int m_iGrinding = 0;
    int m_iWhiten = 0;
    int m_iThinFace = 0;
    int m_iLipstick = 0;
    bool m_bApplyingSettings = false;

    int m_iBackgroundIndex = -1;   // 2 the transparent tile, 3 the blur tile
    QString m_strBackgroundPath;
    QString m_strBackgroundPic;   // "blur", "transparent", a picture path or empty
    QString m_strBackgroundName;
    QString m_strStickerPath;
    QString m_strStickerName;
    bool m_bStickerChanged = false;
    QString m_strAvatarId;
    QString m_strAvatarModelFile;
    QString m_strAvatarPosterFile;
    QList<V3DAvatarInfo> m_avatarList;

    QTimer *m_pSliderTimer = nullptr;
    bool m_bSliderPending = false;
    int m_iPendingSliderCode = 12;
    int m_iPendingSliderValue = 0;
    bool m_bSimilarityChanged = false;
    bool m_bSmoothnessChanged = false;
    bool m_bKeyColorChanged = false;

    QList<QMap<QString, QString>> m_cameraList;
    QString m_strCameraId;
    ChannelData m_mainCameraChannel;
};
