#pragma once

#include <QObject>
#include <QString>

// What the upload manager asks of the object that uploads one task's video:
// start (again), cancel, and four notifications, always delivered on the
// object's own thread. The studio's uploader and the tests' double derive
// from it.
class RecordUploader : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // level: 1 to 4; screenScale: 1 landscape, 2 portrait.
    virtual bool uploadVideoFileToCos(const QString &file, const QString &cover, const QString &title,
                                      const QString &description, const QString &duration, int level,
                                      int screenScale, const QString &teamId, const QString &spaceId,
                                      const QString &resourceId) = 0;
    // True while the transfer of the file runs, which it then asks to stop
    // (ending in sigUploadFinished(1)); false before it began and after it ended.
    virtual bool cancel() = 0;

signals:
    // status 2: the web service registered the video under videoId.
    void sigUploadStarted(const QString &videoId, int status);
    void sigUploadProcess(quint64 total, quint64 transferred);
    // 3 stored, 1 cancelled, 2 and -1 failed.
    void sigUploadFinished(int code);
    // 8: the web service accepted the finished upload; anything else failed.
    void sigErrorInfo(int code, const QString &text);
};
