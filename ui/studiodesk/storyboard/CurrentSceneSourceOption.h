#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// One source a content area can show, as offered in the storyboard.
struct CurrentSceneSourceOption
{
    QString sourceId;
    QString name;
    QString ext;
    QString thumbnailResourcePath;
    QImage thumbnail;
    QStringList pageThumbnailPaths;
    int sourceType = -1;
    int pageCount = 0;
    qint64 durationMs = 0;
    double speed = 1.0;
    bool loopPlay = false;
};
