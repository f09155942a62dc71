#pragma once

#include "studiodesk/StripReorderDrag.h"

#include <QFont>
#include <QGraphicsObject>
#include <QImage>
#include <QMutex>
#include <QPointer>
#include <QWaitCondition>

class EpisodeInfoManager;
class SceneOperationWidget;
class SceneTabItemTestAccess;

// One scene's tab in the scene strip. It paints the scene's name, turns clicks,
// drags and double-clicks into requests to the strip, moves and renames its
// scene in the store, opens the operation popup on hover and keeps the scene's
// thumbnail, refreshed off the main thread from each new picture of the scene.
class SceneTabItem : public QGraphicsObject
{
    Q_OBJECT

public:
    // store: the scenario store to use; null means the studio's one.
    SceneTabItem(const QString &sceneId, const QString &name, QGraphicsItem *parent = nullptr,
                 EpisodeInfoManager *store = nullptr);
    ~SceneTabItem() override;

    void setCurrent(bool current);
    void nameEditOver(QString name);
    QString sceneId() const { return m_sceneId; }
    bool isCurrent() const { return m_bCurrent; }
    QImage sceneThumb();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

public slots:
    void slotCloseHoverPopups();

signals:
    void signalSceneClicked(QString sceneId);
    void signalBeginDrag();
    void signalEndDrag();
    void signalAdjustSceneOrder(int oldSceneIndex, int newSceneIndex);
    void signalBeginEditingName(QString sceneId, QString name);
    void signalMapToGlobal(QPointF itemPos, QPoint &pos);
    void signalGetViewRect(QRect &viewRect);
    void signalCopyScene(QString sceneId);
    void signalDeleteScene(QString sceneId, QString sceneName);
    void signalGetCurrentSceneCount(int &sceneCount);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private slots:
    void slotSceneThumbnailUpdated(QString &sceneID, QImage &img);

private:
    friend class ::SceneTabItemTestAccess;

    EpisodeInfoManager *store() const;
    void initMasks();
    void refreshSceneThumb();
    void beginDrag();
    void endDrag();
    void openOperationWidget();
    void closeOperationWidget();
    void leaveOperationArea();
    QPoint mapToGlobalPoint(const QPointF &itemPos);
    QRect viewRect();

    QString m_sceneId;
    QString m_sceneName;
    QSize m_itemSize = QSize(66, 20);
    QFont m_font;
    bool m_bHovered = false;
    bool m_bCurrent = false;
    bool m_bPressed = false;
    QPointF m_pressPos;
    QMutex m_thumbMutex;
    QSize m_thumbSize = QSize(96, 54);
    QImage m_sceneThumb;
    QImage m_rawSceneThumb;
    QPointer<SceneOperationWidget> m_operationWidget;
    EpisodeInfoManager *m_store = nullptr;
    // One task per tab at a time: a picture that arrives while it runs is
    // taken up by the same task, so two writers never share the file.
    bool m_bThumbTaskRunning = false;
    bool m_bThumbPending = false;
    QWaitCondition m_thumbTaskDone;
    StripReorderDrag m_drag;
};
