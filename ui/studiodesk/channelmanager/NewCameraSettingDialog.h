#pragma once

#include "studiodesk/cameraset/CameraSetTileGrid.h"
#include "studiodesk/channelmanager/cameradialog/CameraDialogBackgroundTiles.h"
#include "studiodesk/channelmanager/cameradialog/CameraDialogSliderTable.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>

class CameraDialogTestAccess;
class HorizontalSlider;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;
struct SourceData;

// The look of one camera source of an area, edited in a small pop-up:
// shape, background and green screen, beauty, mirror, sticker and the
// advanced colour rows. Every change is announced on the hub (the canvas
// applies it), then stored in the source's camera settings and reported as
// one "CameraSetting" usage event. Loading the stored values announces,
// stores and reports nothing. The green-screen rows commit small moves only
// after 100 ms of rest. The dialog closes, and deletes itself, when its
// window is deactivated, except while pictures are being uploaded. Main
// thread.
class NewCameraSettingDialog : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    // Asks the user for pictures to upload; Qt's file dialog unless replaced.
    using FilesChooser = std::function<QStringList(QWidget *parent)>;

    NewCameraSettingDialog(QString sceneId, QString channelId, QString sourceId, bool greenScreenShown,
                           QWidget *parent = nullptr);
    ~NewCameraSettingDialog() override;

    void setFilesChooser(FilesChooser chooser) { m_filesChooser = std::move(chooser); }

    // The first background or sticker tile whose stored path is path,
    // letters in any case; -1 for none.
    int indexOfBackgroundNode(const QString &path) const;
    int indexOfStickerNode(const QString &path) const;

    // For tests and the studio's look: the parts a user sees.
    HorizontalSlider *slider(CameraSliderKind kind) const { return m_sliders.value(kind); }
    QLineEdit *valueBox(CameraSliderKind kind) const { return m_valueBoxes.value(kind); }
    const CameraSetTileGrid &backgroundTiles() const { return m_backgrounds.grid(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

protected slots:
    void slotSelectedBackImage(int index);
    void slotShowMore(int index);
    void slotUploadUserBackImage();
    void slotDeleteUserBkg(int index);
    void slotDelayedLoadingBKImage();
    void slotDelayedLaodingDynamic();
    void slotBeautyEnglishChanged(int value);
    void slotBeautyEngEditOver();
    void slotGrindingChanged(int value);
    void slotGrindingEditOver();
    void slotWhitenChanged(int value);
    void slotWhitenEditOver();
    void slotThinFaceChanged(int value);
    void slotThinFaceEditOver();
    void slotAlphaSlideChanged(int value);
    void slotZoomSlideChanged(int value);
    void slotBrightnessSlideChanged(int value);
    void slotContrastSlideChanged(int value);
    void slotSaturationSliderChanged(int value);
    void slotAlphaEditOver();
    void slotZoomEditOver();
    void slotBrightnessEditOver();
    void slotContrastEditOver();
    void slotSaturationEditOver();
    void slotSliderMoved(int value);
    void slotSimilaritySlideChanged(int value);
    void slotSimilarityEditOver();
    void slotSmoothnessSlideChanged(int value);
    void slotSmoothnessEditOver();
    void slotColorReduceSlideChanged(int value);
    void slotColorReduceEditOver();
    void slotSelectedSticker(int index);
    void slotSliderTimeout();

private:
    friend class ::CameraDialogTestAccess;

    void buildContent();
    QWidget *newSection(QWidget *content, const QString &title);
    QWidget *initPairWid(QWidget *section, QPushButton *first, QPushButton *second);
    void initSliderItemWid(QWidget *row, CameraSliderKind kind);
    void initMoreWid(QWidget *row, int which);
    void initBackgroundSetWid(QWidget *section);
    void initStickerSetWid(QWidget *section);
    void loadCurrentValues();
    bool readSource(SourceData &source) const;
    void connectBackgroundTiles(const QList<CustomImageNodeWidget *> &tiles);

    void onPairClicked(QPushButton *clicked, QPushButton *other, bool flag, bool shape);
    void sliderChanged(CameraSliderKind kind, int value);
    void editOver(CameraSliderKind kind);
    void greenScreenSliderChanged(CameraSliderKind kind, int value);
    void updateGreenScreenParam(int item, int value);
    int *committedGreenScreenValue(int item);
    void trackCameraSetting(int item, bool flag);

    void selectBackgroundNode(int index);
    void restoreStoredBackground(const QString &stored);
    void restoreBackgroundSelection();
    void slotGreenScreenStateChanged(int state);
    void uploadFiles(const QStringList &files);
    void removeBackgroundTile(int index);

    void loadStickerTiles(QWidget *parent, bool firstView);
    void selectStickerNode(int index, bool silent);
    void restoreStickerSelection();

    const QString m_strSceneId;
    const QString m_strChannelId;
    const QString m_strSourceId;
    const bool m_bGreenScreenShown;
    const QString m_strAppDir;
    bool m_bIsChinese = false;
    bool m_bLoading = false;
    bool m_bUploading = false;
    QString m_strTrackBackground;
    QString m_strTrackSticker;
    FilesChooser m_filesChooser;

    QScrollArea *m_pScrollArea = nullptr;
    QPushButton *m_pRectBtn = nullptr;
    QPushButton *m_pCircleBtn = nullptr;
    QPushButton *m_pNoMirrorBtn = nullptr;
    QPushButton *m_pMirrorBtn = nullptr;
    QMap<CameraSliderKind, HorizontalSlider *> m_sliders;
    QMap<CameraSliderKind, QLineEdit *> m_valueBoxes;

    // The green screen and its throttled rows.
    bool m_bOpenGreenScreen = false;
    int m_iSimilarity = 400;
    int m_iSmoothness = 80;
    int m_iColorReduce = 100;
    QString m_strGreenScreenPath;
    QTimer *m_pSliderTimer = nullptr;
    bool m_bSliderPending = false;
    int m_iPendingKind = 0;
    int m_iPendingValue = 0;
    bool m_bSimilarityChanged = false;
    bool m_bSmoothnessChanged = false;
    bool m_bColorReduceChanged = false;

    // Backgrounds.
    CameraDialogBackgroundTiles m_backgrounds;
    QWidget *m_pBackgroundWid = nullptr;
    QWidget *m_pGreenScreenWid = nullptr;
    QCheckBox *m_pGreenScreenCheckbox = nullptr;
    QWidget *m_pBkMoreWid = nullptr;
    QString m_strCurBkImagePath;
    QString m_strCurBkStorePath;
    QMutex m_mutex;

    // Stickers.
    QWidget *m_pStickerWid = nullptr;
    QGridLayout *m_pStickerGridLayout = nullptr;
    CameraSetTileGrid m_stickerTiles{3};
    int m_iShownStickerCount = 0;
    int m_iCurStickerIndex = -1;
    QWidget *m_pStickerMoreWid = nullptr;
};
