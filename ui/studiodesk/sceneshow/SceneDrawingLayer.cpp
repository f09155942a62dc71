/*
 * Holds one drawing picture for exchange between threads, and ties a scene id to the file its
 * board is read from and written to. seed and grab both hand their picture to push, which leaves a
 * single entry in the queue, so newest finds the latest one at the head. load, save and remove do
 * not touch the queue; they agree on the file through filePath, and its empty result makes each of
 * them do nothing.
 */
#include "SceneDrawingLayer.h"

#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/UserCacheManager.h"

#include "VyoPainterBase/VyoGraphicsViewBase.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

const QPoint SceneDrawingLayer::kPenCursorHotSpot(6, 7);

QString SceneDrawingLayer::penCursorPath()
{
    return QStringLiteral("%1/pen_cursor.png").arg(QStringLiteral(":/draw/resources/surface/painter"));
}

void SceneDrawingLayer::seed(const QSize &size)
{
    QImage picture(size, QImage::Format_RGBA8888);
    picture.fill(Qt::transparent);
    push(picture);
}

// The mutex is not recursive, so seed and grab must call this without holding it.
void SceneDrawingLayer::push(const QImage &picture)
{
    QMutexLocker locker(&m_mutexPainterImage);
    m_queuePainterImage.enqueue(picture);
    // Dropping from the head removes the older picture: with A queued and B added the size is 2, A
    // goes and B becomes the head.
    while (m_queuePainterImage.size() > 1)
        m_queuePainterImage.dequeue();
}

void SceneDrawingLayer::newest(QImage &image) const
{
    QMutexLocker locker(&m_mutexPainterImage);
    if (!m_queuePainterImage.isEmpty())
        image = m_queuePainterImage.head();
}

int SceneDrawingLayer::queuedCount() const
{
    QMutexLocker locker(&m_mutexPainterImage);
    return m_queuePainterImage.size();
}

// The outputs carry what is drawn, never the pointer: a board with nothing
// on it, an empty text box just opened included, gives no picture.
void SceneDrawingLayer::grab(VyoPainterBase::VyoGraphicsViewBase *board)
{
    if (!board)
        return;
    QImage picture;
    if (!board->isEmptyData())
        picture = board->getRealTimeImage();
    // A null picture is queued as well; it replaces the last drawing, so a cleared board does not
    // leave its old picture with the reader.
    push(picture);
}

QString SceneDrawingLayer::filePath(const QString &sceneId)
{
    // The id becomes a file name, so it is checked before a path is built from it.
    if (!ScenarioIds::acceptInPath(sceneId, "drawing layer"))
        return QString();
    const QString cache = UserCacheManager::instance()->currentUserCacheDir();
    if (cache.isEmpty()) {
        qWarning() << "drawing layer without a user cache folder:" << sceneId;
        return QString();
    }
    return QStringLiteral("%1/edb/%2.edb").arg(cache, sceneId);
}

void SceneDrawingLayer::load(VyoPainterBase::VyoGraphicsViewBase *board, const QString &sceneId)
{
    if (!board)
        return;
    const QString path = filePath(sceneId);
    if (!path.isEmpty() && QFile::exists(path))
        board->load(path, false, false);
}

void SceneDrawingLayer::save(VyoPainterBase::VyoGraphicsViewBase *board, const QString &sceneId)
{
    if (!board || sceneId.isEmpty())
        return;
    // A board still replaying its file holds only a part of it.
    if (!board->getHasAuthority()) {
        qInfo() << "drawing layer still loading, not saved:" << sceneId;
        return;
    }
    const QString path = filePath(sceneId);
    if (path.isEmpty())
        return;
    // mkpath also succeeds when the folder already exists, so only a real failure ends the save.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        qInfo() << "create edb dir error";
        return;
    }
    board->saveFile(path, VyoPainterBase::ShapeSaveFile, false);
}

void SceneDrawingLayer::remove(const QString &sceneId)
{
    const QString path = filePath(sceneId);
    if (!path.isEmpty() && QFile::exists(path) && !QFile::remove(path))
        qWarning() << "drawing layer of a deleted scene not removed:" << path;
}
