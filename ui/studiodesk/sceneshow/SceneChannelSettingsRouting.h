#pragma once

#include <QObject>

#include <functional>

namespace OcuviGraphics {
class VyoGraphicsScene;
}

// The hub's per-channel settings rows of the current interface, each passed
// to the canvas of the scene view shown: the looks by scene, channel and
// source id (applied only while the channel shows that source; the scene id
// is not compared) and the rotation, perspectives and transition by channel
// id. Without a shown canvas a row does nothing. Main thread.
class SceneChannelSettingsRouting : public QObject
{
    Q_OBJECT

public:
    using CanvasOfShownView = std::function<OcuviGraphics::VyoGraphicsScene *()>;

    SceneChannelSettingsRouting(QObject *parent, CanvasOfShownView shownCanvas);

private:
    void connectSourceRows();
    void connectBackgroundRows();
    void connectChannelRows();

    const CanvasOfShownView m_shownCanvas;
};
