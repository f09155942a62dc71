#pragma once

#include "studiodesk/cameraset/CameraSetTileGrid.h"

#include <QWidget>

class BeautyPageTestAccess;
class QLineEdit;
class QScrollArea;
class QSlider;

// The "Beautify" page of the earlier interface's camera channel dialog: skin
// smoothing, whitening and face slimming (0..100, slider and box) and the
// dynamic stickers of the installation, over one channel of the older store
// named by scene and channel index. Every change goes to the hub first, then
// into the store in memory; opening announces and stores nothing. A channel
// the store does not hold shows the defaults. Main thread.
class BeautySettingWidget : public QWidget
{
    Q_OBJECT

public:
    // The rows, top to bottom.
    enum class BeautyRowKind {
        Smooth = 1,
        Whitening = 2,
        FaceSlimming = 3,
    };

    BeautySettingWidget(int sceneIndex, int channelIndex, QWidget *parent = nullptr);
    ~BeautySettingWidget() override;

    QSlider *slider(BeautyRowKind kind) const;
    QLineEdit *valueBox(BeautyRowKind kind) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

protected slots:
    void slotSelectedSticker(int index);
    void slotGridingValueChanged(int value);
    void slotWhitenValueChanged(int value);
    void slotThinFaceValueChanged(int value);
    void slotGrindingValueEditOver();
    void slotWhitenValueEditOver();
    void slotThinFaceEditOver();

private:
    friend class ::BeautyPageTestAccess;

    static constexpr int kRowCount = 3;

    void initUI();
    void initContentWidget();
    QWidget *createBeautyRow(QWidget *parent, BeautyRowKind kind);
    void createStickerArea(QWidget *area);
    void loadBeautySettings();
    void initConnections();
    void valueChanged(BeautyRowKind kind, int value);
    void editOver(BeautyRowKind kind);
    void selectSticker(int index, bool bSilent);

    const int m_iSceneIndex;
    const int m_iChannelIndex;
    QScrollArea *m_pScrollArea = nullptr;
    QWidget *m_pContentWidget = nullptr;
    // By row, in the order of the kinds.
    QSlider *m_sliders[kRowCount] = {};
    QLineEdit *m_edits[kRowCount] = {};
    // Tile 0 is "no sticker", with an empty path.
    CameraSetTileGrid m_stickerTiles{3};
    int m_iCurStickerIndex = -1;
};
