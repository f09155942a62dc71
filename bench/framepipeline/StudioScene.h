#pragma once

#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"

#include <QGraphicsView>
#include <QList>
#include <QRect>
#include <QSharedPointer>
#include <QString>

class CFileBase;
class StampedCameraSource;

// A typical studio scene on the real canvas: the camera-like source fills the
// 1280x720 output, a shared screen, a playing video and a picture lie on top.
// The canvas has a view of its own, shown for the live scene only.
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

    StudioScene(const QString &sceneId, const QString &videoPath, const QString &picturePath, bool shown);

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

    OcuviGraphics::VyoGraphicsScene m_canvas;
    QGraphicsView m_view;
    StampedCameraSource *m_camera = nullptr;
    QString m_error;
};
