/*
 * Connects the drawing tool bar to the painter of the scene on show. Each request first gets the
 * bar through drawingBar(), which gives null when either widget is missing, and the request then
 * does nothing.
 */
#include "StudioBoardBinding.h"

#include "studiodesk/graffiti/GraffitiToolbarWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/toolbar/NewToolbar.h"

StudioBoardBinding::StudioBoardBinding(CSceneShowWidget *sceneArea, NewToolbar *toolBar, QObject *parent)
    : QObject(parent)
    , m_sceneArea(sceneArea)
    , m_toolBar(toolBar)
{
}

GraffitiToolbarWidget *StudioBoardBinding::drawingBar() const
{
    return m_toolBar && m_sceneArea ? m_toolBar->getGraffitiToolbar() : nullptr;
}

void StudioBoardBinding::bindCurrentBoard()
{
    if (GraffitiToolbarWidget *bar = drawingBar())
        bar->registerSceneView(m_sceneArea->getCurrentSceneId(), m_sceneArea->getCurrentPainter());
}

void StudioBoardBinding::attachIfCurrent(const QString &sceneId)
{
    GraffitiToolbarWidget *bar = drawingBar();
    // A scene that is not current is skipped, because getCurrentPainter() would hand over another
    // scene's painter under this id.
    if (!bar || m_sceneArea->getCurrentSceneId() != sceneId)
        return;
    bar->attachToSceneView(sceneId, m_sceneArea->getCurrentPainter());
}

void StudioBoardBinding::forgetScene(const QString &sceneId)
{
    if (GraffitiToolbarWidget *bar = drawingBar())
        bar->removeSceneView(sceneId);
}
