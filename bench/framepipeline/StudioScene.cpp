/*
 * Builds a scene on the canvas in two passes: the constructor adds an empty channel item per
 * layer, then fill or fillStill finds each item by its order and gives it a source. The order is
 * thus the key that ties both passes and layers() together. Failures throw nothing; they leave a
 * text in m_error, to be checked before start() sets the captures and ticks going.
 */
#include "StudioScene.h"

#include "StampedCameraSource.h"

#include "capture/CFileBase.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelSourceSwitch.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/SourceType.h"
#include "vyoimage/OpenglImageManager.h"

#include <QtTest>

namespace {

constexpr int kOrdinaryChannel = 3;

// Channel orders: a lower order lies higher.
enum Order { PictureOrder, VideoOrder, ScreenOrder, CameraOrder, Layers };

}

StudioScene::StudioScene(const QString &sceneId, const QString &videoPath, const QString &picturePath, bool shown,
                         Content content)
{
    // The canvas is half the 1280x720 reference frame each way, while the layer rectangles below
    // are given in reference pixels.
    m_canvas.setSceneRect(0, 0, 640, 360);
    m_view.setScene(&m_canvas);
    m_view.setFixedSize(660, 380);
    if (shown) {
        m_view.show();
        // Construction goes on after this failure, and a later one replaces the text.
        if (!QTest::qWaitForWindowExposed(&m_view))
            m_error = QStringLiteral("the view of %1 was not shown").arg(sceneId);
    }
    m_canvas.initScene(sceneId);
    m_canvas.updateFpsAndResolution(1280, 720, 30);
    // A still scene returns before fill, so its camera() stays null.
    if (content == Content::Still) {
        addLayer(PictureOrder, QRectF(40, 60, 240, 135));
        fillStill(picturePath);
        return;
    }
    // Reference-frame rectangles; the camera at the bottom fills the output
    // 1:1, the others stay below its stamp band.
    addLayer(CameraOrder, QRectF(0, 0, 1280, 720));
    addLayer(ScreenOrder, QRectF(660, 60, 580, 326));
    addLayer(VideoOrder, QRectF(40, 420, 480, 270));
    addLayer(PictureOrder, QRectF(40, 60, 240, 135));
    fill(videoPath, picturePath);
}

void StudioScene::addLayer(int order, const QRectF &area)
{
    m_canvas.restoreOneChannelItem_new(order, area, 0, 0, kOrdinaryChannel, QStringLiteral("ch-%1").arg(order));
}

void StudioScene::fill(const QString &videoPath, const QString &picturePath)
{
    vyoGraphicsRectItem *camera = m_canvas.findChannelItemByIndex(CameraOrder);
    vyoGraphicsRectItem *screen = m_canvas.findChannelItemByIndex(ScreenOrder);
    vyoGraphicsRectItem *video = m_canvas.findChannelItemByIndex(VideoOrder);
    vyoGraphicsRectItem *picture = m_canvas.findChannelItemByIndex(PictureOrder);
    // All four items are checked before any source is made, so a failure here leaves the scene
    // without sources and m_camera null.
    if (!camera || !screen || !video || !picture) {
        m_error = QStringLiteral("the canvas made no channel item");
        return;
    }
    // The shared pointer handed to the channel owns the source; m_camera only watches it and is
    // valid as long as the channel or a layers() list holds it. The two ids are where its frames
    // are sent in the engine.
    m_camera = new StampedCameraSource(m_canvas.getSceneFilterID(), camera->getChannelFilterID());
    camera->sourceSwitch().setCurrentSource(QSharedPointer<CFileBase>(m_camera), SourceType::LocalCamera,
                                            QStringLiteral("cam"));
    // The camera is handed over ready-made instead of going through restore, so it is marked
    // loaded by hand and left out of the check below.
    camera->sourceSwitch().setSourceLoaded(true);
    giveCameraLook(camera->getChannelFilterID());
    shareScreenInfo share;
    share.type = SourceType::SharedScreen;
    screen->setShareScreenInfo(share);
    screen->sourceSwitch().restore(ScreenOrder, QStringLiteral("screen"), SourceType::SharedScreen,
                                   QStringLiteral("share"), QString(), QString());
    video->sourceSwitch().restore(VideoOrder, videoPath, SourceType::Video, QStringLiteral("clip"), QString(),
                                  QString());
    video->setMediaPlayParams(QString(), 0, true, false);
    picture->sourceSwitch().restore(PictureOrder, picturePath, SourceType::Picture, QStringLiteral("logo"), QString(),
                                    QString());
    // When several channels fail, the error names the last of them.
    for (vyoGraphicsRectItem *item : {screen, video, picture}) {
        if (!item->isSourceLoaded())
            m_error = QStringLiteral("channel %1 did not open its source").arg(item->getChannelOrder());
    }
}

void StudioScene::fillStill(const QString &picturePath)
{
    vyoGraphicsRectItem *picture = m_canvas.findChannelItemByIndex(PictureOrder);
    if (!picture) {
        m_error = QStringLiteral("the canvas made no channel item");
        return;
    }
    picture->sourceSwitch().restore(PictureOrder, picturePath, SourceType::Picture, QStringLiteral("logo"), QString(),
                                    QString());
    if (!picture->isSourceLoaded())
        m_error = QStringLiteral("the still picture did not open");
}

// The basic picture record of a camera without effect: clipped to its channel.
void StudioScene::giveCameraLook(int channelId)
{
    _filter6_param look;
    look.isClip = 1;
    // The size repeats the camera's rectangle in the constructor; the two have to change together.
    look.channelWidth = 1280;
    look.channelHeight = 720;
    OpenglImageManager::instance()->setChannelFilterParas(m_canvas.getSceneFilterID(), channelId, BASIC_IMAGE_FILTER,
                                                          BASIC_IMAGE_PARAS, &look);
}

void StudioScene::start()
{
    // Captures start ahead of the ticks. A tick that still beats the camera's first frame gets a
    // null picture from it and sends nothing.
    m_canvas.startAllSourceCaptures();
    m_canvas.startRefreshTimer();
}

void StudioScene::switchAway()
{
    m_canvas.keepRefreshThreadOnStop(true);
    m_canvas.stopMediaWhenSwitchScene(true);
    m_canvas.stopAllSourceCaptures();
    m_canvas.pauseScene(true);
}

void StudioScene::stopTicks()
{
    // The captures are left running, so another compositor can go on reading the same sources
    // through layers().
    m_canvas.stopRefreshTimer();
}

QList<StudioScene::Layer> StudioScene::layers() const
{
    QList<Layer> bottomFirst;
    // Lower orders lie higher, so counting down from 3, the camera, to 0, the picture, gives
    // bottom to top. Orders without an item or a source are passed over, which leaves a still
    // scene with its picture alone.
    for (int order = Layers - 1; order >= 0; --order) {
        vyoGraphicsRectItem *item = m_canvas.findChannelItemByIndex(order);
        if (item && item->currentSource())
            bottomFirst.append({item->currentSource(), item->getViewRect()});
    }
    return bottomFirst;
}
