#pragma once

#include "studiodesk/channelmanager/pictures/ThumbnailPlacement.h"
#include "studiodesk/shareScreenInfo.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <memory>

class CSSCaptureType;
class CustomImageNodeWidget;
class QLabel;
class WindowPreviewWorker;
class XcbScreenGrabber;
class ShareTileTestAccess;

// The tile of the share window for one screen or one application window. A
// screen tile shows a still picture taken by a short screen capture: ten
// pictures, one every 100 ms while shown, then the capture is closed and the
// last one stays. A window tile shows the window picture it was given or, when
// it has none, a live picture of the window grabbed on a thread of its own,
// cut to the part of the tile that is visible. A click reports the tile's
// index.
class desktopOrAppSourceItemWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRefreshPictures = 10;
    static constexpr int kRefreshIntervalMs = 100;

    desktopOrAppSourceItemWidget(QString sceneId, QString channelId, int index, shareScreenInfo target,
                                 QWidget *hostWindow, QWidget *parent);
    ~desktopOrAppSourceItemWidget() override;

    void setSelected(bool selected);
    // 11 for a screen, 12 for a window, 0 otherwise: the image node's kind.
    int nodeKind() const;
    // Starts the live picture of the window; false when there is no such
    // window to show.
    bool registerThumbnail();
    // Places the live picture over the visible part of the tile; the share
    // window calls it when its list scrolls. False without a live picture.
    bool updateThumbnail();

    // The live picture as last received, and where the tile paints it.
    QImage livePicture() const { return m_livePicture; }

    // A screen picture larger than three times the node, scaled to cover it.
    static QSize preScaledSize(const QSize &picture, const QSize &node);

public slots:
    void onRefreshDesktopImage();
    void slotClickedImage(int index, bool bSelected);

signals:
    void signalClickedItem(int iItemIndex, bool bSelected);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::ShareTileTestAccess;

    void initUI();
    void prepareDesktop();
    void prepareWindow();
    void closeCapture();
    void startPreview();
    void stopPreview();
    void releasePreview();
    void onLivePicture(const QImage &picture, const QSize &windowSize);
    void onWindowGone();

    QString m_strSceneId;
    QString m_strChannelId;
    int m_iIndex = 0;
    shareScreenInfo m_target;
    QPointer<QWidget> m_pHostWindow;
    CustomImageNodeWidget *m_pImageNode = nullptr;
    QLabel *m_pTitleLabel = nullptr;

    // Screen tiles.
    std::shared_ptr<CSSCaptureType> m_pCapture;
    QTimer m_refreshTimer;
    int m_iRefreshCount = 0;

    // Window tiles.
    QImage m_windowPicture;
    std::shared_ptr<XcbScreenGrabber> m_pGrabber;
    QThread m_previewThread;
    WindowPreviewWorker *m_pPreviewWorker = nullptr;   // lives on the preview thread
    bool m_bPreviewRunning = false;
    bool m_bWindowGone = false;
    QSize m_windowSize;
    ThumbnailPlacement m_placement;
    QImage m_livePicture;
};
