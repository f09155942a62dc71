/*
 * Adapts CRecordUpload to the RecordUploader interface: calls go down to m_upload, and its signals
 * come back out as this object's own. It keeps no upload state, so the results of both calls are
 * exactly what CRecordUpload returns.
 */
#include "CaptureRecordUploader.h"

#include "capture/CRecordUpload.h"

CaptureRecordUploader::CaptureRecordUploader(QObject *parent)
    : RecordUploader(parent), m_upload(new CRecordUpload(this))
{
    connect(m_upload, &CRecordUpload::sigUploadStarted, this, &RecordUploader::sigUploadStarted);
    // Both counts are handed on in the order they arrive, the total first and the transferred
    // amount second.
    connect(m_upload, &CRecordUpload::sigUploadProcess, this,
            [this](uint64_t total, uint64_t transferred) { emit sigUploadProcess(total, transferred); });
    connect(m_upload, &CRecordUpload::sigUploadFinished, this, &RecordUploader::sigUploadFinished);
    connect(m_upload, &CRecordUpload::sigErrorInfo, this, &RecordUploader::sigErrorInfo);
}

// A level outside 1 to 4 (a hand-edited queue file) goes out as no level.
bool CaptureRecordUploader::uploadVideoFileToCos(const QString &file, const QString &cover, const QString &title,
                                                 const QString &description, const QString &duration, int level,
                                                 int screenScale, const QString &teamId, const QString &spaceId,
                                                 const QString &resourceId)
{
    // The check comes before the cast, so an arbitrary int never becomes an enum value: 3 passes
    // as it is, while -1 or 5 turns into 0.
    const QUALITY_LEVEL quality = level >= QUALITY_LEVEL_1 && level <= QUALITY_LEVEL_4 ? QUALITY_LEVEL(level)
                                                                                        : QUALITY_LEVEL(0);
    return m_upload->uploadVideoFileToCos(file, cover, title, description, duration, quality, screenScale, teamId,
                                          spaceId, resourceId);
}

bool CaptureRecordUploader::cancel()
{
    return m_upload->cancel();
}
