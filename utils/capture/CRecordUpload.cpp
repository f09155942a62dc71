/*
 * Passes calls to a worker and the worker's signals on to its own receivers, and turns the quality
 * level into text on the way. The worker emits from its own thread, so the signals normally arrive
 * queued on this object's thread.
 */
#include "CRecordUpload.h"

#include "CRecordUploadPrivate.h"

namespace {

QString levelText(QUALITY_LEVEL level)
{
    // 3 gives "3"; 0 or 5, possible through a cast, gives an empty text.
    const int value = int(level);
    return value >= QUALITY_LEVEL_1 && value <= QUALITY_LEVEL_4 ? QString::number(value) : QString();
}

} // namespace

CRecordUpload::CRecordUpload(QObject *parent) : QObject(parent), m_worker(std::make_shared<CRecordUploadPrivate>())
{
    // A queued signal can carry only registered types, and sigUploadProcess crosses threads with
    // this one.
    qRegisterMetaType<uint64_t>("uint64_t");
    connect(m_worker.get(), &CRecordUploadPrivate::sigErrorInfo, this, &CRecordUpload::sigErrorInfo);
    connect(m_worker.get(), &CRecordUploadPrivate::sigUploadProcess, this, &CRecordUpload::sigUploadProcess);
    connect(m_worker.get(), &CRecordUploadPrivate::sigUploadFinished, this, &CRecordUpload::sigUploadFinished);
    connect(m_worker.get(), &CRecordUploadPrivate::sigUploadStarted, this, &CRecordUpload::sigUploadStarted);
}

CRecordUpload::~CRecordUpload()
{
    // Cut before the worker is released, so nothing from its shutdown gets through.
    disconnect(m_worker.get(), nullptr, this, nullptr);
}

bool CRecordUpload::uploadVideoFileToCos(const QString &file, const QString &cover, const QString &title,
                                         const QString &description, const QString &duration, QUALITY_LEVEL level,
                                         int screenScale, const QString &teamId, const QString &spaceId,
                                         const QString &resourceId)
{
    return m_worker->getUploadSts(file, cover, title, description, duration, levelText(level), screenScale, teamId,
                                  spaceId, resourceId);
}

bool CRecordUpload::cancel()
{
    return m_worker->cancel();
}

bool CRecordUpload::isUploading() const
{
    return m_worker->isUploading();
}
