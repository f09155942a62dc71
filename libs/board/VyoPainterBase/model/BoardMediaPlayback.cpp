/*
 * Finds the media item under a point and carries out a tap on it, remembering one clip in
 * m_current. Calls to play move that memory from clip to clip, and restartCurrent acts on whatever
 * it holds. The pointer clears itself when the clip is destroyed, after which there is nothing to
 * stop or restart.
 */
#include "BoardMediaPlayback.h"

#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/model/BoardMediaAnswers.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/itemData/BoardItemView.h"
#include "VyoPainterBase/model/itemData/ItemDataAudio.h"
#include "VyoPainterBase/model/itemData/ItemDataVideo.h"

#include <QGraphicsScene>

#include <algorithm>

namespace VyoPainterBase {

QString BoardMediaPlayback::mediaIdAt(QGraphicsScene *scene, const QTransform &viewTransform,
                                      const QPointF &scenePoint)
{
    if (!scene)
        return QString();
    QList<QGraphicsItem *> hits = scene->items(scenePoint, Qt::IntersectsItemShape, Qt::DescendingOrder, viewTransform);
    // Orders by each item's own z value; the stable sort keeps the scene's topmost-first order
    // among equal values.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const QGraphicsItem *a, const QGraphicsItem *b) { return a->zValue() > b->zValue(); });
    // The topmost clip or card wins; other items are passed over.
    for (QGraphicsItem *hit : qAsConst(hits)) {
        auto *media = dynamic_cast<BoardItemView *>(hit);
        if (media && (dynamic_cast<ItemDataAudio::View *>(hit) || dynamic_cast<ItemDataVideo::View *>(hit)))
            return media->getItemId().toString();
    }
    return QString();
}

void BoardMediaPlayback::play(BoardViewFace *view, const QPointer<BaseItemData> &item)
{
    // The player of the remembered clip, which may be paused or stopped at this moment.
    ItemDataAudio::View *playingView = BoardMediaAnswers::audioViewOf(m_current);
    const bool inClass = view && view->getInClassRoom();
    if (auto *video = qobject_cast<ItemDataVideo *>(item.data())) {
        if (view)
            emit view->painter()->requestHomeworkFile(video->getFileId());
        if (playingView && !inClass)
            playingView->stopPlaying();
        return;
    }
    auto *audio = qobject_cast<ItemDataAudio *>(item.data());
    if (!audio)
        return;
    // inClass is true only with a view, so the view needs no further test in this branch.
    if (inClass) {
        emit view->painter()->requestHomeworkFile(audio->getFileId());
        return;
    }
    // The former clip is stopped before it is forgotten; afterwards nothing here could reach it. A
    // repeated tap on the same clip skips this and just toggles it.
    if (m_current != item) {
        if (playingView)
            playingView->stopPlaying();
        m_current = item;
    }
    if (audio->getUrl().isEmpty()) {
        // The host answers with the file's details.
        if (view)
            emit view->painter()->requestHomeworkFile(audio->getFileId());
        return;
    }
    if (ItemDataAudio::View *audioView = BoardMediaAnswers::audioViewOf(item))
        audioView->togglePlay();
}

void BoardMediaPlayback::restartCurrent() const
{
    ItemDataAudio::View *view = BoardMediaAnswers::audioViewOf(m_current);
    if (!view)
        return;
    // togglePlay switches between states, so stopping first makes it start the clip rather than
    // pause it.
    view->stopPlaying();
    view->togglePlay();
}

} // namespace VyoPainterBase
