/*
 * Makes a scene's thumbnail in two steps. scaleAndClip turns a picture into a small image in
 * memory, and save writes such an image as a PNG named after the scene. Both return false with
 * their output parameter unchanged on failure, so a caller checks the result before using the
 * image or the path.
 */
#include "SceneThumbMaker.h"

#include "studiodesk/scenario/ScenarioIds.h"

#include <QDebug>
#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

bool SceneThumbMaker::scaleAndClip(const QImage &picture, QSize size, int radius, QImage &thumbnail)
{
    if (picture.isNull()) {
        qInfo() << "scaleAndClipSceneThumb failed";
        return false;
    }
    if (picture.width() < picture.height()) {
        thumbnail = picture.scaledToHeight(size.height(), Qt::SmoothTransformation);
        return true;
    }
    const QImage scaled = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage canvas(scaled.size(), QImage::Format_RGBA8888);
    canvas.fill(Qt::transparent);

    QPainterPath clip;
    clip.addRoundedRect(QRectF(canvas.rect()), radius, radius, Qt::AbsoluteSize);
    // The strip along the requested bottom squares the lower corners again.
    QPainterPath bottom;
    bottom.addRect(0, size.height() - 2 * radius, size.width(), 2 * radius);

    QPainter painter(&canvas);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setClipPath(clip.united(bottom));
    painter.drawImage(QRect(QPoint(0, 0), size), scaled);
    painter.end();
    thumbnail = canvas;
    return true;
}

bool SceneThumbMaker::save(const QImage &thumbnail, const QString &cacheDir, const QString &sceneId, QString &path)
{
    // The id names the file: only the forms the store makes may do that.
    if (cacheDir.isEmpty() || !ScenarioIds::acceptInPath(sceneId, "scene thumbnail"))
        return false;
    const QString folder = cacheDir + QStringLiteral("/sceneThumbs");
    if (!QDir().mkpath(folder))
        return false;
    const QString filePath = QStringLiteral("%1/%2.png").arg(folder, sceneId);
    QSaveFile file(filePath);
    // The three steps stop at the first failure. QSaveFile writes to a temporary file and puts it
    // in place at commit, so a failed encode leaves an earlier thumbnail of this scene as it was.
    if (!file.open(QIODevice::WriteOnly) || !thumbnail.save(&file, "PNG") || !file.commit()) {
        qInfo() << "scene thumb save failed";
        return false;
    }
    path = filePath;
    return true;
}
