#pragma once

#include <QGraphicsScene>
#include <QPointF>

// The scene of a segment timeline. Left presses and drags on the strip become
// questions to the owner (answered through reference arguments, so the owner
// connects directly) and requests to move the play position.
class VideoEditingGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit VideoEditingGraphicsScene(QObject *parent = nullptr);

signals:
    void signalPressedOnHandle(QPointF scenePos, bool &bOnHandle);
    void signalVerifyPointerPos(QPointF scenePos, bool &bValid, QString &itemUid);
    void signalRelocatePointer(QPointF scenePos, QString uid);
    void signalMoveBegin();
    void signalMovePointer(QPointF movePos);
    void signalMoveOver();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QPointF m_pressPos;
    bool m_bPressed = false;
    bool m_bMoving = false;
};
