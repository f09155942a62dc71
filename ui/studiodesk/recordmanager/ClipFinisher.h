#pragma once

#include "studiodesk/recordmanager/ClipFinishPlan.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

class ClipFinisherTestAccess;

// Turns a timeline snapshot into one file through the media manager: one
// split per media file that needs cutting, one after the other, then one
// join in timeline order, with three retries for splits (shared by the files
// of a run) and three for joins. The manager's answers carry no request
// identity: an answer that does not fit the request outstanding, or that
// comes while none is, is ignored. Main thread only.
class ClipFinisher : public QObject
{
    Q_OBJECT

public:
    enum class Failure {
        SystemError,
        FirstClipTooShort,   // the manager's join error 3
        DiskFull,            // the work folder's disk has less room than the run needs
    };
    Q_ENUM(Failure)

    using SplitRequester =
        std::function<void(const QString &source, const std::vector<double> &points, const std::vector<QString> &outputs)>;
    using MergeRequester = std::function<void(const std::vector<QString> &files, const QString &dest)>;

    // Works with the process's media manager.
    explicit ClipFinisher(QObject *parent = nullptr);
    // Works with the given requesters; their answers come through the slots.
    ClipFinisher(SplitRequester split, MergeRequester merge, QObject *parent = nullptr);

    // Starts a run in the work folder dir. The untouched recording is handed
    // off at once.
    void start(const SegmentList &segments, const QString &dir);
    // Forgets the run: nothing outstanding, retries back to 0.
    void reset();
    // After a DiskFull failure: how many more bytes the run needs.
    qint64 shortOfBytes() const { return m_shortOfBytes; }

public slots:
    void slot_newSplitVideoFilesFinish(const std::vector<QString> &dstFileList);
    void slot_newSplitVideoFilesError(int errorNo);
    void slot_newMergeVideoFilesFinish(const QString &dstVideoFile);
    void slot_newMergeVideoFilesError(int errorNo);

signals:
    // The finished file: a joined result, a single cut piece or a recorded file.
    void handOff(const QString &file);
    // The run ended without a result; every file written stays.
    void failed(ClipFinisher::Failure failure);

private:
    friend class ::ClipFinisherTestAccess;

    enum class Outstanding { None, Split, Join };

    void clearRun();
    void handleEverySegFile();
    void handleFuncAfterAllSplit();
    void requestSplit();
    void requestMerge();
    void fail(Failure failure);
    // Fails with DiskFull, and true, when the work folder has less room than
    // the recorded files take.
    bool failWhenDiskFull();
    void deleteRunOutputs(const QString &keep);

    SplitRequester m_split;
    MergeRequester m_merge;
    Outstanding m_outstanding = Outstanding::None;
    QString m_strMiddleDir;
    QMap<QString, QList<ClipPeriod>> m_mapVideoToPeriods;
    QVector<QString> m_vecAlreadyHandleFile;
    QVector<FinalPiece> m_vecFinalPieces;
    SplitRequest m_pendingSplit;
    std::vector<QString> m_vecMergeFiles;
    QString m_strClipFinalFile;
    // Every cut piece this run asked for, removed once the join succeeded.
    QSet<QString> m_runOutputs;
    int m_iRetrySplitCount = 0;
    int m_iRetryMergeCount = 0;
    // The recorded files of the run, whose sizes bound what it writes.
    qint64 m_neededBytes = 0;
    qint64 m_shortOfBytes = 0;
    // Bytes free on the folder's disk; the folder's storage unless a test's.
    std::function<qint64(const QString &folder)> m_freeBytes;
};
