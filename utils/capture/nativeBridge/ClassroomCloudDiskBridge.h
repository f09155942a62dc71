#pragma once

#include "CloudDiskBridge.h"

#include <QString>

// The "cloudDisk" object of the cloud drive shown inside a classroom: the
// drive's bridge with the classroom's questions of the page.
class ClassroomCloudDiskBridge : public CloudDiskBridge
{
    Q_OBJECT

public:
    ClassroomCloudDiskBridge(VyoWebView *view, FromType fromType, QWidget *parent);

signals:
    void imageShowRequested(const QString &imageData);

public slots:
    // Only a classroom's drive shows pictures; the list is read, not kept.
    void showImages(const QString &fileInfos, int currentIndex);
    QString lessonInfo();
    QString classroomInfo();
};
