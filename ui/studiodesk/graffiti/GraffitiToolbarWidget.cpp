#include "GraffitiToolbarWidget.h"

GraffitiToolbarWidget::GraffitiToolbarWidget(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(238, 36);
}

void GraffitiToolbarWidget::attachToSceneView(const QString &sceneId, QGraphicsView *view)
{
    m_strSceneId = sceneId;
    m_pSceneView = view;
}

void GraffitiToolbarWidget::removeSceneView(const QString &sceneId)
{
    if (sceneId != m_strSceneId)
        return;
    m_strSceneId.clear();
    m_pSceneView = nullptr;
}

void GraffitiToolbarWidget::hideToolPopups()
{
    // The style boxes are the only pop-ups of the bar; none is open before
    // they exist.
}
