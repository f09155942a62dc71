/*
 * Sorts left presses on a timeline into handle drags, which go on to the item under the mouse, and
 * moves of the play position, which are sent out as signals. A press puts two questions whose
 * answers come back through reference arguments, so the slots must run before emit returns. A
 * click then sends one relocation; a drag adds a begin, a run of moves and an end.
 */
#include "VideoEditingGraphicsScene.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QtMath>

VideoEditingGraphicsScene::VideoEditingGraphicsScene(QObject *parent)
    : QGraphicsScene(parent)
{
}

void VideoEditingGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_bPressed || event->button() != Qt::LeftButton) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    const QPointF scenePos = event->scenePos();
    bool bOnHandle = false;
    emit signalPressedOnHandle(scenePos, bOnHandle);
    if (bOnHandle) {
        // The item under the mouse starts its handle drag.
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    bool bValid = false;
    QString uid;
    emit signalVerifyPointerPos(scenePos, bValid, uid);
    if (!bValid || uid.isEmpty()) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    m_bPressed = true;
    m_pressPos = scenePos;
    emit signalRelocatePointer(scenePos, uid);
    event->accept();
}

void VideoEditingGraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // Sideways travel alone counts, since the position runs along x: with a drag distance of 10, 3
    // px across and 40 px down is still a click.
    if (m_bPressed && !m_bMoving
        && qAbs(event->scenePos().x() - m_pressPos.x()) >= QApplication::startDragDistance()) {
        m_bMoving = true;
        emit signalMoveBegin();
    }
    if (!m_bMoving) {
        QGraphicsScene::mouseMoveEvent(event);
        return;
    }
    emit signalMovePointer(event->scenePos());
    event->accept();
}

void VideoEditingGraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_bPressed && m_bMoving) {
        m_bPressed = false;
        m_bMoving = false;
        emit signalMoveOver();
        event->accept();
    } else if (m_bPressed) {
        m_bPressed = false;
        event->accept();
    }
    QGraphicsScene::mouseReleaseEvent(event);
}
