#pragma once

#include <QObject>
#include <QString>

class CSceneShowWidget;
class GraffitiToolbarWidget;
class NewToolbar;

// The drawing tool bar follows the scene area's boards: it binds the current
// scene's board when it asks, takes the current tool to a scene made or
// shown again while it is current, and forgets a deleted scene's board. The
// studio page wires the requests. Main thread.
class StudioBoardBinding : public QObject
{
    Q_OBJECT

public:
    StudioBoardBinding(CSceneShowWidget *sceneArea, NewToolbar *toolBar, QObject *parent);

    void bindCurrentBoard();
    void attachIfCurrent(const QString &sceneId);
    void forgetScene(const QString &sceneId);

private:
    GraffitiToolbarWidget *drawingBar() const;

    CSceneShowWidget *m_sceneArea;
    NewToolbar *m_toolBar;
};
