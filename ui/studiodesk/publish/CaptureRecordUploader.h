#pragma once

#include "studiodesk/publish/RecordUploader.h"

class CRecordUpload;

// The uploader of the running studio: the capture library's recording
// upload, which does its work on a thread of its own and reports back on
// this object's thread.
class CaptureRecordUploader : public RecordUploader
{
    Q_OBJECT

public:
    explicit CaptureRecordUploader(QObject *parent = nullptr);

    bool uploadVideoFileToCos(const QString &file, const QString &cover, const QString &title,
                              const QString &description, const QString &duration, int level, int screenScale,
                              const QString &teamId, const QString &spaceId, const QString &resourceId) override;
    bool cancel() override;

private:
    CRecordUpload *m_upload = nullptr;
};
