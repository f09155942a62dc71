/*
 * Turns the edited segments into one video through a chain of asynchronous requests. Files are cut
 * one at a time, each answer leading to the next file; then a single piece is handed off as it is,
 * or several are joined first. m_outstanding names the request being waited for, and an answer
 * that does not fit it is dropped. Failed requests are repeated a few times before the run gives
 * up. The outcome is reported through handOff or failed.
 */
#include "ClipFinisher.h"

#include "VyoExternalMediaManager.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

constexpr int kSplitRetries = 3;
constexpr int kMergeRetries = 3;
constexpr int kFirstClipTooShort = 3;
constexpr int kWriteFailed = 5;

qint64 storageFreeBytes(const QString &folder)
{
    // Qt gives -1 when the folder's storage is not valid; failWhenDiskFull takes that as unknown
    // and not as full.
    return QStorageInfo(folder).bytesAvailable();
}

} // namespace

ClipFinisher::ClipFinisher(QObject *parent)
    : QObject(parent)
    , m_freeBytes(storageFreeBytes)
{
    VyoExternalMediaManager *manager = VyoExternalMediaManager::instance();
    m_split = [manager](const QString &source, const std::vector<double> &points,
                        const std::vector<QString> &outputs) { manager->splitVideoFiles(source, points, outputs); };
    m_merge = [manager](const std::vector<QString> &files, const QString &dest) {
        manager->mergeVideoFiles(files, dest);
    };
    // The manager is a single shared instance, so these signals are not tied to this object's
    // requests; the slots have to sort out the answers themselves.
    connect(manager, &VyoExternalMediaManager::splitVideoFilesFinish, this,
            &ClipFinisher::slot_newSplitVideoFilesFinish);
    connect(manager, &VyoExternalMediaManager::splitVideoFilesError, this,
            &ClipFinisher::slot_newSplitVideoFilesError);
    connect(manager, &VyoExternalMediaManager::mergeVideoFilesFinish, this,
            &ClipFinisher::slot_newMergeVideoFilesFinish);
    connect(manager, &VyoExternalMediaManager::mergeVideoFilesError, this,
            &ClipFinisher::slot_newMergeVideoFilesError);
}

// Connects to no manager, so whoever passes these functions must also bring the answers to the
// slots.
ClipFinisher::ClipFinisher(SplitRequester split, MergeRequester merge, QObject *parent)
    : QObject(parent)
    , m_split(std::move(split))
    , m_merge(std::move(merge))
    , m_freeBytes(storageFreeBytes)
{
}

// Leaves the retry counts alone. A request under way is not cancelled; as long as nothing is
// outstanding, its answer is ignored.
void ClipFinisher::clearRun()
{
    m_outstanding = Outstanding::None;
    m_mapVideoToPeriods.clear();
    m_vecAlreadyHandleFile.clear();
    m_vecFinalPieces.clear();
    m_pendingSplit = SplitRequest();
    m_vecMergeFiles.clear();
    m_runOutputs.clear();
}

void ClipFinisher::reset()
{
    clearRun();
    m_iRetrySplitCount = 0;
    m_iRetryMergeCount = 0;
}

void ClipFinisher::start(const SegmentList &segments, const QString &dir)
{
    clearRun();
    // A new finish has its own three retries.
    m_iRetrySplitCount = 0;
    m_iRetryMergeCount = 0;
    m_strMiddleDir = dir;
    if (ClipFinishPlan::isUntouched(segments)) {
        // The recorded file itself is the result here, so neither free space nor clean-up matters.
        emit handOff(segments.first().mediaFile);
        return;
    }
    m_mapVideoToPeriods = ClipFinishPlan::periodsByFile(segments);
    m_neededBytes = 0;
    // Each source counts once and in full, even if little of it is kept, because a cut writes the
    // removed ranges out too: sources of 300 and 500 MB ask for 800 MB.
    for (auto file = m_mapVideoToPeriods.cbegin(); file != m_mapVideoToPeriods.cend(); ++file)
        m_neededBytes += QFileInfo(file.key()).size();
    if (failWhenDiskFull())
        return;
    handleEverySegFile();
}

bool ClipFinisher::failWhenDiskFull()
{
    const qint64 free = m_freeBytes(m_strMiddleDir);
    // An unknown size or unknown free space lets the run go on, and exactly enough space passes.
    if (m_neededBytes <= 0 || free < 0 || free >= m_neededBytes)
        return false;
    qWarning() << "ClipFinisher: the disk has" << free << "bytes free, the clip needs" << m_neededBytes;
    // Set before failed is emitted: with 500 bytes needed and 420 free it is already 80 by then.
    m_shortOfBytes = m_neededBytes - free;
    fail(Failure::DiskFull);
    return true;
}

// Files are taken in path order; each call plans the first one not handled
// yet and asks for its cut, or goes on while files need none.
void ClipFinisher::handleEverySegFile()
{
    qInfo() << "AAAAA--handleEverySegFile--start";
    bool allFinished = true;
    for (auto it = m_mapVideoToPeriods.cbegin(); it != m_mapVideoToPeriods.cend(); ++it) {
        if (m_vecAlreadyHandleFile.contains(it.key()))
            continue;
        // Marked before planning, so files that need no cut count as handled too; the split slot
        // compares this list with the map to see whether files are left.
        m_vecAlreadyHandleFile.append(it.key());
        SplitRequest request;
        // Even when no cut is needed, the file's piece has been added to m_vecFinalPieces.
        if (!ClipFinishPlan::planFile(it.key(), it.value(), m_strMiddleDir, &request, &m_vecFinalPieces))
            continue;
        // Kept because a retry sends the same request again and the answer is checked against its
        // outputs.
        m_pendingSplit = request;
        allFinished = false;
        break;
    }
    qInfo() << "AAAAA--handleEverySegFile--end----bIsAllFinished:" << allFinished;
    if (!allFinished) {
        requestSplit();
        return;
    }
    handleFuncAfterAllSplit();
}

void ClipFinisher::requestSplit()
{
    qInfo() << "AAAAA--to call splitVideoFiles--m_strCurSplitFile:" << m_pendingSplit.source
            << m_pendingSplit.points.size() << m_pendingSplit.outputs.size();
    // The removed ranges are noted along with the kept pieces, so that deleteRunOutputs finds them
    // all.
    for (const QString &output : m_pendingSplit.outputs)
        m_runOutputs.insert(output);
    // Set before the call: if the answer came while m_split was still running, the slot would
    // otherwise drop it.
    m_outstanding = Outstanding::Split;
    m_split(m_pendingSplit.source, m_pendingSplit.points, m_pendingSplit.outputs);
}

void ClipFinisher::handleFuncAfterAllSplit()
{
    qInfo() << "AAAAA----handleFuncAfterAllSplit--start";
    if (m_vecFinalPieces.size() == 1) {
        m_outstanding = Outstanding::None;
        // A copy, since a handler of handOff may reset the run and empty the list while the path
        // is still needed below.
        const QString piece = m_vecFinalPieces.first().file;
        emit handOff(piece);
        deleteRunOutputs(piece);
        qInfo() << "AAAAA----handleFuncAfterAllSplit--end";
        return;
    }
    m_vecMergeFiles = ClipFinishPlan::joinOrder(m_vecFinalPieces);
    m_strClipFinalFile = m_strMiddleDir + QStringLiteral("/clipfinal.mp4");
    // A file left by an earlier run in the same folder must not be taken for the result of this
    // join.
    QFile::remove(m_strClipFinalFile);
    requestMerge();
    qInfo() << "AAAAA----handleFuncAfterAllSplit--end";
}

void ClipFinisher::requestMerge()
{
    qInfo() << "AAAAA--to call mergeVideoFiles--file count:" << m_vecMergeFiles.size() << m_strClipFinalFile;
    m_outstanding = Outstanding::Join;
    m_merge(m_vecMergeFiles, m_strClipFinalFile);
}

void ClipFinisher::slot_newSplitVideoFilesFinish(const std::vector<QString> &dstFileList)
{
    qInfo() << "AAAAA--slot_newSplitVideoFilesFinish--" << dstFileList.size() << m_pendingSplit.outputs.size();
    // The answer does not name its source, so the number of files is compared instead: a cut at 3
    // points expects 4 files, and a list of another length is ignored.
    if (m_outstanding != Outstanding::Split || dstFileList.size() != m_pendingSplit.outputs.size())
        return;
    m_outstanding = Outstanding::None;
    if (m_vecAlreadyHandleFile.size() < m_mapVideoToPeriods.size())
        handleEverySegFile();
    else
        handleFuncAfterAllSplit();
}

void ClipFinisher::slot_newSplitVideoFilesError(int errorNo)
{
    qInfo() << "AAAAA--slot_newSplitVideoFilesError--" << errorNo << m_iRetrySplitCount;
    if (m_outstanding != Outstanding::Split)
        return;
    // The count covers the whole run and not one file: after three retries the fourth error ends
    // the run, even if the errors came from different files.
    if (m_iRetrySplitCount < kSplitRetries) {
        ++m_iRetrySplitCount;
        requestSplit();
        return;
    }
    // A write error is reported as a full disk only if space is short now; failWhenDiskFull has
    // then emitted failed itself, so nothing more may follow.
    if (errorNo == kWriteFailed && failWhenDiskFull())
        return;
    fail(Failure::SystemError);
}

void ClipFinisher::slot_newMergeVideoFilesFinish(const QString &dstVideoFile)
{
    qInfo() << "AAAAA--slot_newMergeVideoFilesFinish--" << dstVideoFile;
    // Unlike a cut, a join is recognised by its path.
    if (m_outstanding != Outstanding::Join || dstVideoFile != m_strClipFinalFile)
        return;
    m_outstanding = Outstanding::None;
    emit handOff(dstVideoFile);
    deleteRunOutputs(dstVideoFile);
}

void ClipFinisher::slot_newMergeVideoFilesError(int errorNo)
{
    qInfo() << "AAAAA--slot_newMergeVideoFilesError--" << errorNo << m_iRetryMergeCount;
    if (m_outstanding != Outstanding::Join)
        return;
    if (m_iRetryMergeCount < kMergeRetries) {
        // Whatever the failed join left behind goes before the same path is written again.
        QFile::remove(m_strClipFinalFile);
        ++m_iRetryMergeCount;
        requestMerge();
        return;
    }
    if (errorNo == kWriteFailed && failWhenDiskFull())
        return;
    // Only a join can report a first clip that is too short; a cut that fails for good ends as a
    // full disk or a system error.
    fail(errorNo == kFirstClipTooShort ? Failure::FirstClipTooShort : Failure::SystemError);
}

void ClipFinisher::fail(Failure failure)
{
    // Everything is settled before the signal, so a handler may start a new run at once.
    m_outstanding = Outstanding::None;
    m_iRetrySplitCount = 0;
    m_iRetryMergeCount = 0;
    emit failed(failure);
}

// The cut pieces of every file of the run go; the result and the recorded
// files (never among the outputs) stay.
void ClipFinisher::deleteRunOutputs(const QString &keep)
{
    for (const QString &output : qAsConst(m_runOutputs)) {
        // Pieces no longer on disk are passed over, so the warning below is kept for files that
        // exist and could not be removed.
        if (output == keep || m_mapVideoToPeriods.contains(output) || !QFile::exists(output))
            continue;
        if (!QFile::remove(output))
            qWarning() << "ClipFinisher: the cut piece" << output << "stays";
    }
    m_runOutputs.clear();
}
