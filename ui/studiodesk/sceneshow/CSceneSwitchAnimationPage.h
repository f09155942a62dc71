#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QThread>
#include <QWidget>

#include <memory>

class QGraphicsScene;
class QGraphicsView;
class QResizeEvent;
class SceneSwitchEngine;
class SharedNv12Frame;
class pixmapitem;
class sceneAnimationWorker;

// Shown in place of the scene canvas while the studio switches scenes: plays
// the engine's cross-fade from the outgoing scene's last picture into the
// incoming scene, shows each step and writes it as NV12 into the virtual
// camera's queue, then reports the end with the incoming scene's id.
class CSceneSwitchAnimationPage : public QWidget
{
    Q_OBJECT

public:
    // A null engine means the studio's; the engine must outlive the page.
    explicit CSceneSwitchAnimationPage(QWidget *parent = nullptr, SceneSwitchEngine *engine = nullptr);
    ~CSceneSwitchAnimationPage() override;

    void setAnimationTime(int ms);
    void setAnimationType(int type);
    bool isRunningAnimation() const;

    void showScenePicture(int sceneId);
    void startSwitchAnimation(int oldSceneId, int newSceneId, const QString &sceneId);
    void startSwitchAnimationByIndex(int oldSceneId, int newSceneId, int sceneIndex);
    void restartSwitchAnimation();
    void forceStopAnimation();
    // Sizes reach the worker only while no switch runs; fps must be above 0.
    void setResolution(int width, int height, int fps);

    // The view as a 16:9 box at the top left, or a 9:16 box centred upright.
    void resizeViewByPortrait(bool portrait);
    void drawRoundCornerBorder(QRect &rect);
    void showImage(const QImage &image);
    void clearPicture();

    QSize outputSize() const { return QSize(m_iWidth, m_iHeight); }
    int frameRate() const { return m_iFps; }

    // The engine's NV12 output of the incoming scene, after one look at the
    // camera's consumer; null for a picture that is not RGBA8888.
    std::shared_ptr<const SharedNv12Frame> openglTransBgr2Yuv(const unsigned char *src, const int &width,
                                                              const int &height, QImage::Format format);

signals:
    void sig_startSwitchAnimate(int oldID, int newID, int iType, int iTime);
    void sig_needToForceStopAnimation();
    void sig_resolutionChanged(int iWidth, int iHeight);
    void sig_SceneAnimationFinished(const QString &sceneID);
    void sig_forceAnimationFinished(QString sceneID);
    void sig_currentSceneShowImage(int iSceneID);

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void slot_AnimateValueChanged(int iValue);

private:
    void createPictureItem();
    void connectWorker();
    void writeFrame(const QImage &picture);
    void noteNoFrame(bool missing);

    SceneSwitchEngine *m_engine;
    QGraphicsView *m_pGraphicsView = nullptr;
    QGraphicsScene *m_pGraphicsScene = nullptr;
    pixmapitem *m_pPixmapItem = nullptr;
    int m_iSceneIndex = -1;
    int m_iAnimateTime = 0;
    int m_iAnimateType = 0;
    bool m_bIsRunningAnimation = false;
    bool m_missingFrames = false;
    int m_iOldSceneID = -1;
    int m_iNewSceneID = -1;
    sceneAnimationWorker *m_pAnimateworker = nullptr;
    QThread m_animateThread;
    int m_iFps = 15;
    int m_iWidth = 1280;
    int m_iHeight = 720;
    QString m_strSceneID;
};
