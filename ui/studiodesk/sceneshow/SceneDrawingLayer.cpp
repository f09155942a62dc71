#include "SceneDrawingLayer.h"

#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/UserCacheManager.h"

#include "VyoPainterBase/VyoGraphicsViewBase.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QPainter>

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

void SceneDrawingLayer::push(const QImage &picture)
{
    QMutexLocker locker(&m_mutexPainterImage);
    m_queuePainterImage.enqueue(picture);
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

const QImage &SceneDrawingLayer::penCursor()
{
    // A picture that does not load stays null: nothing is drawn.
    if (!m_penCursorLoaded) {
        m_penCursor = QImage(penCursorPath());
        m_penCursorLoaded = true;
    }
    return m_penCursor;
}

void SceneDrawingLayer::grab(VyoPainterBase::VyoGraphicsViewBase *board, const QPoint &globalCursor, bool popupShown)
{
    if (!board)
        return;
    QImage picture;
    if (!board->isEmptyData() || board->isEditingText())
        picture = board->getRealTimeImage();
    if (board->getCurrentPaintMode() == VyoPainterBase::PaintModeDraw && !popupShown) {
        if (picture.isNull()) {
            picture = QImage(board->size(), QImage::Format_RGBA8888);
            picture.fill(Qt::transparent);
        }
        const QPoint point = board->mapFromGlobal(globalCursor);
        if (board->rect().contains(point) && !board->size().isEmpty()) {
            // The picture need not be the widget's size: the cursor goes
            // where the pointer is in the picture.
            const QPointF scaled(point.x() * double(picture.width()) / board->width(),
                                 point.y() * double(picture.height()) / board->height());
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(scaled - QPointF(kPenCursorHotSpot), penCursor());
        }
    }
    push(picture);
}

QString SceneDrawingLayer::filePath(const QString &sceneId)
{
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
    // A link that names nothing is no drawing, yet not a missing file.
    const QFileInfo file(path);
    if (!path.isEmpty() && (file.exists() || file.isSymLink()))
        board->loadInBackground(path, false, false);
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
