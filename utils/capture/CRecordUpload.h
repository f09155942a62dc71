#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class CRecordUploadPrivate;

// The quality level of an uploaded recording, from its frame rate and
// resolution; 1 to 4 go to the web service as "1" to "4", anything else as
// an empty text.
enum QUALITY_LEVEL
{
    QUALITY_LEVEL_1 = 1,
    QUALITY_LEVEL_2 = 2,
    QUALITY_LEVEL_3 = 3,
    QUALITY_LEVEL_4 = 4,
};

// Puts one finished recording into the object storage of the user's team
// and registers it as a video of a team space: bucket (once per process),
// temporary credentials, start report, the put with progress, and the
// outcome report. One object per upload; the work is its worker's.
class CRecordUpload : public QObject
{
    Q_OBJECT
public:
    // The codes of sigUploadFinished.
    enum FinishCode
    {
        FinishFailedWithAnswer = -1,
        FinishCancelled = 1,
        FinishFailedWithoutAnswer = 2,
        FinishStored = 3,
    };
    // The codes of sigErrorInfo.
    enum InfoCode
    {
        InfoNotStarted = -4,
        InfoBucketError = -5,
        InfoCredentialError = -6,
        InfoReportError = -8,
        InfoReported = 8,
    };

    explicit CRecordUpload(QObject *parent = nullptr);
    // Ends a running put first; nothing is emitted afterwards.
    ~CRecordUpload() override;

    // False at once (with sigErrorInfo -4) for a missing file or one over
    // 10 GiB; true once the chain has started, the rest comes by signal.
    bool uploadVideoFileToCos(const QString &file, const QString &cover, const QString &title,
                              const QString &description, const QString &duration, QUALITY_LEVEL level,
                              int screenScale, const QString &teamId, const QString &spaceId,
                              const QString &resourceId);
    // What isUploading gave; a running put is asked to end (finished 1).
    bool cancel();
    // True while the put of the file runs; false before and after it.
    bool isUploading() const;

signals:
    // After the start report: the new video's id, and 2.
    void sigUploadStarted(const QString &strId, int iStatus);
    void sigUploadProcess(uint64_t total, uint64_t transfered);
    // FinishCode.
    void sigUploadFinished(int code);
    // InfoCode with the failure's text or the outcome report's reply.
    void sigErrorInfo(int code, const QString &info);

private:
    std::shared_ptr<CRecordUploadPrivate> m_worker;
};
