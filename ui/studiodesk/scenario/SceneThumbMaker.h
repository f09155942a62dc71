#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The small picture of a scene: scaled into a size with its two upper
// corners rounded, and its file in the user's "sceneThumbs" folder. No state,
// so scene tabs call it from pool threads.
class SceneThumbMaker
{
public:
    // False only for a null picture (thumbnail then untouched). A picture
    // higher than wide is only scaled to the height.
    static bool scaleAndClip(const QImage &picture, QSize size, int radius, QImage &thumbnail);

    // Writes the thumbnail as "<cacheDir>/sceneThumbs/<sceneId>.png" in one
    // step; path is set only on success. An id not of the store's forms is
    // refused with a log line.
    static bool save(const QImage &thumbnail, const QString &cacheDir, const QString &sceneId, QString &path);
};
