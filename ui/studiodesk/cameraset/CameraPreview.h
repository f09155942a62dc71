#pragma once

#include "vyoimage/VyoFilterTypes.h"

#include <QImage>
#include <QMap>
#include <QString>
#include <QWidget>

#include <memory>

class CFileBase;
struct SourceData;
class QGraphicsScene;
class QGraphicsView;
class QTimer;
class pixmapitem;
class CameraPreviewTestAccess;

// The live picture of the camera settings window: a capture source and an
// engine channel of the preview's own, polled every 50 ms, showing exactly
// the values being edited. The scene's own channel is never touched. Sticker,
// background and avatar changes of the user are debounced by 200 ms per kind.
class CameraPreview : public QWidget
{
    Q_OBJECT

public:
    explicit CameraPreview(QWidget *parent = nullptr);
    ~CameraPreview() override;

    void setChinese(bool bChinese) { m_bChinese = bChinese; }

    // A local camera. An empty device name only moves the preview to the
    // scene's channel; a running source stays. A camera the local list does
    // not hold takes no sticker or avatar.
    void startCameraPreview(int sceneId, const QString &deviceName, int fps, int width, int height);
    // A camera source of the scenario: a network camera opens at its full
    // address and is never missing from the local list; a local one as above.
    void startSourcePreview(int sceneId, const SourceData &source, int fps, int width, int height);
    // Phone mirroring: Apple when bApple, Android otherwise.
    void startMirrorPreview(int sceneId, bool bApple);
    // A mirrored phone screen always sends its basic values and is never round.
    void setMirrorSource(bool bMirror);
    // Stops the poll and the source; the channel keeps its filters.
    void stopCameraSource();
    // As stopCameraSource, and takes every filter off the channel.
    void stopPreview();

    void adjustChannelBasicParam(const _filter6_param *param);
    // Beauty levels 0 to 100; 0 takes the effect off.
    void adjustChannelSmooth(int level);
    void adjustChannelWhiten(int level);
    void adjustChannelThinFace(int level);
    void adjustChannelLipstick(int level);
    // bImmediately false applies 200 ms after the last call of the kind; true
    // applies at once and drops a pending value of the kind.
    void adjustChannelSticker(const QString &strStickerPath, bool bImmediately);
    void adjustChannelVirtualBack(const QString &strImgPath, bool bOpenGS, int similarity, int smoothness,
                                  int colorReduce, bool bImmediately);
    // The loading picture handed on is always the preview's own, by language.
    void adjustChannelVirtualAvatar(const QString &strModelFile, const QString &strImgPath,
                                    const QString &strLoadingImgPath, bool bImmediately);
    void setStickerImg(const QString &strStickerPath);
    void setVirtualBackImg(const QString &strImgPath, bool bOpenGS, int similarity, int smoothness, int colorReduce);
    void setVirtualAvatarImg(const QString &strModelFile, const QString &strImgPath, const QString &strLoadingImgPath);

    void showImage(const QImage &image);
    // Round: the item takes the centred square of a view wider than high.
    void setCircleShape(bool bCircle);

    // Where the preview shows its picture, and the engine channel it works on.
    QRect itemRect() const;
    int sceneId() const { return m_iSceneId; }
    int channelId() const { return m_iChannelId; }
    bool hasSource() const { return bool(m_pSource); }

signals:
    // An avatar is about to be handed to the engine.
    void sig_toPauseOtherV3DSet();

public slots:
    void slot_timeout();
    void slot_adjustVBKTimeout();
    void slot_adjustV3dTimeout();
    void slot_adjustStickerTimeout();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The sources; tests hand doubles in.
    virtual std::shared_ptr<CFileBase> createCameraSource(const QString &deviceName, int fps, int width, int height);
    virtual std::shared_ptr<CFileBase> createMirrorSource(bool bApple);

private:
    friend class ::CameraPreviewTestAccess;

    // The preview's channel in the scene, made on first use; a failed
    // creation is not kept, so the next start tries again.
    void useSceneChannel(int sceneId);
    void replaceSource(std::shared_ptr<CFileBase> source);
    void startCamera(const QString &deviceName, int fps, int width, int height);
    void startPolling();

    QGraphicsView *m_pGraphicsView = nullptr;
    QGraphicsScene *m_pGraphicsScene = nullptr;
    pixmapitem *m_pPixmapItem = nullptr;
    int m_iSceneId = -1;
    int m_iChannelId = -1;
    std::shared_ptr<CFileBase> m_pSource;
    QTimer *m_pTimer = nullptr;
    bool m_bCameraMissing = false;
    bool m_bBasicParamApplied = false;
    bool m_bCircleShown = false;
    bool m_bCircleShape = false;
    QTimer *m_pVBKTimer = nullptr;
    bool m_bVBKPending = false;
    QString m_strVBKImgPath;
    bool m_bVBKOpenGS = false;
    int m_iVBKSimilarity = 0;
    int m_iVBKSmoothness = 0;
    int m_iVBKColorReduce = 0;
    QTimer *m_pV3dTimer = nullptr;
    bool m_bV3dPending = false;
    QString m_strV3dModelFile;
    QString m_strV3dImgPath;
    QString m_strV3dLoadingImgPath;
    QTimer *m_pStickerTimer = nullptr;
    bool m_bStickerPending = false;
    QString m_strStickerPath;
    _virtual_avatar_param m_lastAvatarParam;
    bool m_bChinese = false;
    bool m_bSkipFrames = false;
    int m_iSkipFrameCount = 5;
    bool m_bMirrorSource = false;
    QMap<int, int> m_mapSceneChannel;
};
