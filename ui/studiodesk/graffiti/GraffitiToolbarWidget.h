#pragma once

#include <QGraphicsView>
#include <QPointer>
#include <QString>
#include <QWidget>

// The drawing tool bar at the left of the main tool bar. It asks for the
// board view of the current scene through signalBindToolBarToPainter and
// follows scene switches and deletions; board views belong to the scene show,
// so it keeps a guarded pointer only.
class GraffitiToolbarWidget : public QWidget
{
    Q_OBJECT

public:
    explicit GraffitiToolbarWidget(QWidget *parent = nullptr);

    void attachToSceneView(const QString &sceneId, QGraphicsView *view);
    void removeSceneView(const QString &sceneId);
    void hideToolPopups();

    QString sceneId() const { return m_strSceneId; }
    QGraphicsView *sceneView() const { return m_pSceneView; }

signals:
    void signalBindToolBarToPainter();

private:
    QString m_strSceneId;
    QPointer<QGraphicsView> m_pSceneView;
};
