#pragma once

#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"

#include <QGraphicsView>
#include <QList>
#include <QRect>
#include <QSharedPointer>
#include <QString>

class CFileBase;
class StampedCameraSource;

// A studio scene on the real canvas. Live: the camera-like source fills the
// 1280x720 output with the look the studio gives a camera (its basic picture
// record, clipped to the channel, no effect), a shared screen, a playing
// video and a picture lie on top. Still: the canvas background and the
// picture. The canvas has a view of its own, shown for a scene on screen only.
//
// Main thread only.
class StudioScene
{
public:
    struct Layer
    {
        QSharedPointer<CFileBase> source;
        QRect area;   // in output pixels
    };

    enum class Content { Live, Still };

    StudioScene(const QString &sceneId, const QString &videoPath, const QString &picturePath, bool shown,
                Content content = Content::Live);

    // Empty when every channel holds its source.
    QString error() const { return m_error; }

    void start();
    // What the scene view does when it switches to another scene.
    void switchAway();
    void stopTicks();

    OcuviGraphics::VyoGraphicsScene &canvas() { return m_canvas; }
    StampedCameraSource *camera() const { return m_camera; }
    // Bottom to top.
    QList<Layer> layers() const;

private:
    void addLayer(int order, const QRectF &area);
    void fill(const QString &videoPath, const QString &picturePath);
    void fillStill(const QString &picturePath);
    void giveCameraLook(int channelId);

    OcuviGraphics::VyoGraphicsScene m_canvas;
    QGraphicsView m_view;
    StampedCameraSource *m_camera = nullptr;
    QString m_error;
};
