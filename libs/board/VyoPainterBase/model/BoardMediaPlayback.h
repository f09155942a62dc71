#pragma once

#include <QPointF>
#include <QPointer>
#include <QString>
#include <QTransform>

class QGraphicsScene;

namespace VyoPainterBase {

class BaseItemData;
class BoardViewFace;

// Which of the board's media items plays here: the clip last started, and
// what a tap on a clip or a video card does. GUI thread.
class BoardMediaPlayback
{
public:
    // The id of the topmost audio or video item under the scene point, as
    // the view shows the scene; empty when there is none.
    static QString mediaIdAt(QGraphicsScene *scene, const QTransform &viewTransform, const QPointF &scenePoint);
    // A clip plays or pauses, or asks the host for its file when it has no
    // address yet or the board is in a class (then nothing plays here); a
    // card always asks the host, which plays videos, and stops the clip
    // playing here outside a class.
    void play(BoardViewFace *view, const QPointer<BaseItemData> &item);
    // The current clip from its start, when it has a player.
    void restartCurrent() const;
    QPointer<BaseItemData> current() const { return m_current; }

private:
    QPointer<BaseItemData> m_current;
};

} // namespace VyoPainterBase
