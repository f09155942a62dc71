/*
 * Takes one file from its source to content that can be shown, as a chain of steps in which each
 * report starts the next. Local documents are uploaded, registered, polled until converted and
 * then described; cloud files join at the description; PDFs are rendered to page pictures,
 * pictures just downloaded. m_nState names the running step, and token repeats, aborts and
 * clean-up choose by it, so a step sets it before it starts work. Success runs through
 * processOver() and failure through processFailed(); both, like an abort, finish in announceEnd(),
 * after which m_bEnded makes late reports drop out.
 */
#include "FileSourceProcessor.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/PdfConvertManager.h"
#include "studiodesk/channelmanager/PptThumbTask.h"
#include "studiodesk/channelmanager/TransitionNodeItem.h"
#include "studiodesk/channelmanager/TransitionNodeWidget.h"
#include "studiodesk/channelmanager/TransitionState.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/filetransfermanager/CloudFileInfo.h"
#include "studiodesk/filetransfermanager/FileLeftovers.h"
#include "studiodesk/SupportedFileType.h"
#include "studiodesk/UserCacheManager.h"
#include "studiodesk/UsingFileInfoManager.h"

#include "DownloadFileTask.h"
#include "SettingsDataManager.h"
#include "UploadToCloudThreadTask.h"
#include "VyoUtils.h"
#include "msgTransManager.h"
#include "platform/ServiceAddress.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <QUuid>

namespace {

// What the conversion query reports; any other value means still converting.
enum CloudConversion
{
    CloudConversionDone = 2,
    CloudConversionFailed = 3,
};

// The conversion query's progress creeps up by one a poll and stops below
// the 50 of the file information.
constexpr int kQueryProgressCeiling = 40;

bool isSlideShowKind(int fileType)
{
    return fileType == SupportedFileType::SlideShow || fileType == SupportedFileType::CloudSlideShow;
}

bool isPictureKind(int fileType)
{
    return fileType == SupportedFileType::CloudPicture || fileType == SupportedFileType::AnimatedPicture;
}

// Whole-number share of a span; counts above the total count as the total.
int progressShare(qulonglong done, qulonglong total, int span)
{
    // 5 of 20 with a span of 30 gives 150 / 20 = 7. The total must not be zero; both callers
    // return early in that case.
    return int(qMin(done, total) * qulonglong(span) / total);
}

} // namespace

// The two constructors that take a card delegate to this one and add the card afterwards, when the
// signals are already connected. No work starts before startProcess().
FileSourceProcessor::FileSourceProcessor(const FileTransferInfo &info, QObject *parent, EpisodeInfoManager *store)
    : QObject(parent)
    , m_strName(info.name)
    , m_strFile(info.file)
    , m_nFileType(info.fileType)
    , m_strContentFolder(info.contentFolder)
    , m_strMd5(info.md5)
    , m_strExt(info.ext)
    , m_requests(QueryIntervalMs)
    , m_store(store ? store : EpisodeInfoManager::getInstance())
{
    // Without a given root the user's cache is used. If that is empty too, m_folder stays unusable
    // and startProcess() fails the file.
    if (m_strContentFolder.isEmpty()) {
        const QString cache = UserCacheManager::instance()->currentUserCacheDir();
        if (!cache.isEmpty())
            m_strContentFolder = cache + QStringLiteral("/channelcontent");
    }
    m_folder = FileContentFolder(m_strContentFolder, m_strMd5);
    connectRequests();
    connect(msgTransManager::getInstance(), &msgTransManager::signal_refreshTokenFinished, this,
            &FileSourceProcessor::slotRefreshTokenFinished);
    connect(&m_token, &FileTokenRetry::repeat, this, &FileSourceProcessor::repeatTokenStep);
    // A token failure takes the path of a failed upload whichever request was refused: it releases
    // the task and fails the file.
    connect(&m_token, &FileTokenRetry::failed, this, [this] { slotUploadFinished(false, QString()); });
    connect(&m_snapshots, &FileSlideSnapshots::snapshot, this, &FileSourceProcessor::slotPptSnapshotFinished);
    connect(&m_snapshots, &FileSlideSnapshots::timedOut, this, &FileSourceProcessor::snapshotTimedOut);
}

void FileSourceProcessor::connectRequests()
{
    // The timer carries no id, so the poll uses the one that startQeuryTransitionState() stored.
    connect(&m_requests, &FileCloudRequests::pollDue, this, [this] { startQeuryTransitionState(m_strFileId); });
    connect(&m_requests, &FileCloudRequests::uploadProgress, this, &FileSourceProcessor::slotUploadProgress);
    connect(&m_requests, &FileCloudRequests::uploadNotified, this, &FileSourceProcessor::startUploadToCloud);
    connect(&m_requests, &FileCloudRequests::uploadFailed, this, [this] { slotUploadFinished(false, QString()); });
    connect(&m_requests, &FileCloudRequests::queryFailed, this, &FileSourceProcessor::slotQueryFailed);
    connect(&m_requests, &FileCloudRequests::queryFinished, this, &FileSourceProcessor::slotQueryFinished);
    connect(&m_requests, &FileCloudRequests::infoFinished, this, &FileSourceProcessor::slotGetInfoFinished);
    connect(&m_requests, &FileCloudRequests::tokenRefused, this, &FileSourceProcessor::requestTokenRefresh);
}

FileSourceProcessor::FileSourceProcessor(const FileTransferInfo &info, TransitionNodeItem *card, QObject *parent,
                                         EpisodeInfoManager *store)
    : FileSourceProcessor(info, parent, store)
{
    addNodeItem(card);
}

FileSourceProcessor::FileSourceProcessor(const FileTransferInfo &info, TransitionNodeWidget *card, QObject *parent,
                                         EpisodeInfoManager *store)
    : FileSourceProcessor(info, parent, store)
{
    addNodeWidget(card);
}

FileSourceProcessor::~FileSourceProcessor()
{
    stopRequestTasks();
    m_snapshots.release();
}

void FileSourceProcessor::startProcess()
{
    if (!m_folder.isUsable()) {
        processFailed();
        qInfo() << "makeFileContentDirExist failed";
        return;
    }
    // What m_strFile holds depends on the kind: a local path for the first two groups, the
    // picker's JSON text for the cloud kinds, and a web address for the animated picture.
    switch (m_nFileType) {
    case SupportedFileType::SlideShow:
    case SupportedFileType::WordDocument:
    case SupportedFileType::EBook:
        startUpload();
        return;
    case SupportedFileType::Pdf:
        startConvert();
        return;
    case SupportedFileType::CloudSlideShow:
    case SupportedFileType::CloudWordDocument:
    case SupportedFileType::CloudEBook:
    case SupportedFileType::CloudPdf:
        startFromCloudFileInfo();
        return;
    case SupportedFileType::CloudPicture:
        startDownloadImage();
        return;
    case SupportedFileType::AnimatedPicture:
        startDownloadWebp();
        return;
    default:
        qInfo() << "no preparation for file type" << m_nFileType;
        processFailed();
    }
}

// ---- Upload and cloud conversion

void FileSourceProcessor::startUpload()
{
    // A repeat after a renewed token comes through here as well, so a file deleted in the meantime
    // fails instead of being sent.
    if (!QFile::exists(m_strFile)) {
        qInfo().noquote() << QStringLiteral("%1 does not exist").arg(m_strFile);
        processFailed();
        return;
    }
    startCosUpload(m_strFile);
}

void FileSourceProcessor::startCosUpload(const QString &path)
{
    // begin() comes before each request that a token can be refused for: upload, registration,
    // state query and information read.
    m_token.begin();
    m_nState = TransitionState::Uploading;
    setNodesState(m_nState);
    m_requests.upload(path);
}

void FileSourceProcessor::slotUploadProgress(qulonglong bytesSend, qulonglong bytesTotal)
{
    if (m_bEnded || bytesTotal == 0)
        return;
    // The upload fills the first 30 percent: half the bytes sent shows 15.
    setNodesProgress(progressShare(bytesSend, bytesTotal, 30));
}

void FileSourceProcessor::startUploadToCloud(const QString &first, const QString &second)
{
    if (m_bEnded)
        return;
    // On a repeat after a refused token the upload is already done with, and this call finds
    // nothing left to delete.
    m_requests.uploadDone();
    // answered() belongs to the upload that has just reported; begin() opens the registration as a
    // step of its own.
    m_token.answered();
    m_token.begin();
    m_nState = TransitionState::Registering;
    setNodesState(m_nState);
    // Kept because a refused registration is repeated with the same two keys, without uploading
    // again.
    m_strNotifyFirst = first;
    m_strNotifySecond = second;
    auto *task = new UploadToCloudThreadTask(first, second);
    const QList<QMetaObject::Connection> reports = {
        connect(task, &UploadToCloudThreadTask::signalUploadFinished, this, &FileSourceProcessor::slotUploadFinished),
        connect(task, &UploadToCloudThreadTask::signalShouldRefreshAccessToken, this,
                &FileSourceProcessor::requestTokenRefresh),
    };
    // The flag is taken and the reports are connected before the pool gets the task. After start()
    // it may finish and be gone at any moment, so it is not touched again.
    m_task.hold(task->abortFlag(), reports);
    QThreadPool::globalInstance()->start(task);
}

void FileSourceProcessor::slotUploadFinished(bool bSucc, const QString &fileIdStr)
{
    if (m_bEnded)
        return;
    // This slot also serves a failed upload and a failed token renewal; releasing is harmless when
    // no task is held.
    releaseTask();
    m_token.answered();
    // Success without an id counts as failure, since there would be nothing to ask the conversion
    // state for.
    if (bSucc && !fileIdStr.isEmpty()) {
        startQeuryTransitionState(fileIdStr);
        return;
    }
    qInfo() << "upload file to cloud disk failed";
    processFailed();
}

// Entered after the registration, on each poll and on a repeat after a renewed token. Polling goes
// on until the service reports done or failed, or the file is aborted.
void FileSourceProcessor::startQeuryTransitionState(const QString &fileId)
{
    if (m_bEnded)
        return;
    qInfo() << "query transition state";
    m_token.begin();
    m_nState = TransitionState::Converting;
    setNodesState(m_nState);
    // Stored for the next poll and for a repeat after a refused token.
    m_strFileId = fileId;
    m_requests.queryState(fileId, SettingsDataManager::Instance()->isUseNewWebService());
}

void FileSourceProcessor::slotQueryFinished(const QString &fileIdStr, int state)
{
    if (m_bEnded)
        return;
    m_token.answered();
    switch (state) {
    case CloudConversionDone:
        startGetCloudFileInfo(fileIdStr);
        return;
    case CloudConversionFailed:
        slotQueryFailed();
        return;
    default:
        break;
    }
    // From 30 the bar goes to 31, 32 and so on. At 39 the test 40 < 40 fails, so it rests there
    // until the information sets 50.
    setNodesProgress(m_nProgress + 1 < kQueryProgressCeiling ? m_nProgress + 1 : m_nProgress);
    // The pause starts only after an answer, so a slow reply delays the next query instead of
    // overlapping with it.
    m_requests.pollLater();
}

void FileSourceProcessor::slotQueryFailed()
{
    if (m_bEnded)
        return;
    qInfo() << "query file state failed";
    processFailed();
}

void FileSourceProcessor::startGetCloudFileInfo(const QString &fileId)
{
    if (m_bEnded)
        return;
    m_token.begin();
    m_nState = TransitionState::ReadingInfo;
    setNodesState(m_nState);
    m_strFileId = fileId;
    m_requests.readInfo(fileId, SettingsDataManager::Instance()->isUseNewWebService());
}

// ---- Access token

void FileSourceProcessor::requestTokenRefresh()
{
    if (!m_bEnded)
        m_token.refused();
}

// Every processor hears every result; only one whose own request was
// refused acts on it.
void FileSourceProcessor::slotRefreshTokenFinished(bool bSucc)
{
    if (!m_bEnded)
        m_token.renewalFinished(bSucc);
}

void FileSourceProcessor::repeatTokenStep()
{
    // The state tells which request was refused, and each is sent again with the values stored for
    // it. The other states send no request that needs the token, so a repeat does nothing there.
    switch (m_nState) {
    case TransitionState::Uploading:
        startUpload();
        return;
    case TransitionState::Registering:
        startUploadToCloud(m_strNotifyFirst, m_strNotifySecond);
        return;
    case TransitionState::Converting:
        startQeuryTransitionState(m_strFileId);
        return;
    case TransitionState::ReadingInfo:
        startGetCloudFileInfo(m_strFileId);
        return;
    default:
        return;
    }
}

// Ends the upload, query and information requests; nothing they send
// reaches the processor any more.
void FileSourceProcessor::stopRequestTasks()
{
    m_requests.stop();
}

// ---- Local page rendering

void FileSourceProcessor::startConvert()
{
    // Reached with the presenter's own PDF and with a downloaded one; in both cases m_strFile is a
    // local path by now.
    if (!QFile::exists(m_strFile)) {
        processFailed();
        qInfo().noquote() << QStringLiteral("%1 does not exist").arg(m_strFile);
        return;
    }
    // This must come before setPaths(): it changes m_strContentFolder from the content root to the
    // file's own folder.
    if (!contentFolderReady())
        return;
    m_nState = TransitionState::RenderingLocally;
    setNodesState(m_nState);
    // Neither the thread nor the converter gets a parent: they delete themselves through the
    // connections below and may outlive this processor. An object with a parent could not be moved
    // to another thread either.
    auto *thread = new QThread;
    // Kept so that an abort can remove the folder again once this thread has ended.
    m_task.setRenderingThread(thread);
    auto *converter = new PdfConvertManager;
    converter->setPaths(m_strFile, m_strContentFolder);
    // These connections are automatic, so once the converter works on its own thread its reports
    // are queued to the interface thread.
    const QList<QMetaObject::Connection> reports = {
        connect(converter, &PdfConvertManager::signalNotifyReady, this, &FileSourceProcessor::slotConvertReady),
        connect(converter, &PdfConvertManager::signalPageConverted, this, &FileSourceProcessor::slotPageConverted),
        connect(converter, &PdfConvertManager::signalConvertFinished, this, &FileSourceProcessor::slotConvertFinished),
        connect(converter, &PdfConvertManager::signalTooManyPages, this, &FileSourceProcessor::slotTooManyPages),
    };
    m_task.hold(converter->stopFlag(), reports);
    converter->moveToThread(thread);
    connect(thread, &QThread::started, converter, &PdfConvertManager::slotBeginConvert);
    // The thread ends once the converter has finished or, stopped, deleted
    // itself; its end deletes both, the converter on its own thread.
    connect(converter, &PdfConvertManager::signalConvertFinished, thread, &QThread::quit, Qt::DirectConnection);
    // Direct, because the QThread object belongs to the thread that created it; a queued quit
    // would have to wait for that thread's event loop.
    connect(converter, &QObject::destroyed, thread, &QThread::quit, Qt::DirectConnection);
    connect(thread, &QThread::finished, converter, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // Started last, when the connections that begin and end the work are in place.
    thread->start(QThread::InheritPriority);
}

void FileSourceProcessor::slotConvertReady()
{
    if (m_bEnded)
        return;
    // A local PDF had no upload or download, so its bar jumps to 30. Other kinds go on from where
    // their download left it.
    m_nProgressBase = m_nFileType == SupportedFileType::Pdf ? 30 : m_nProgress;
    setNodesProgress(m_nProgressBase);
}

void FileSourceProcessor::slotPageConverted(int page, int count)
{
    // A count of zero would divide by zero below.
    if (m_bEnded || count <= 0)
        return;
    m_nPageCount = count;
    // Pages fill what is left above the base: from 70, page 3 of 10 shows 70 + 30 * 3 / 10 = 79;
    // from 30 it shows 51.
    setNodesProgress(m_nProgressBase + (100 - m_nProgressBase) * qBound(0, page, count) / count);
}

void FileSourceProcessor::slotTooManyPages(int count)
{
    // Only the text is stored here. The failure itself comes with slotConvertFinished(), so this
    // report has to arrive first for the cards to show the reason.
    Q_UNUSED(count)
    m_strFailureText = tr("Over %1 pages").arg(PdfConvertManager::MaxPages);
}

void FileSourceProcessor::slotConvertFinished(bool bSucc)
{
    if (m_bEnded)
        return;
    releaseTask();
    if (bSucc) {
        processOver();
        return;
    }
    // Set before the clean-up, which looks up its rule by state. Under Failed a PDF loses only the
    // folder, so the presenter's own document stays, while a downloaded copy goes with the folder
    // it lies in.
    m_nState = TransitionState::Failed;
    removeDownloadedContent();
    processFailed();
}

// ---- Cloud files

bool FileSourceProcessor::makeFileContentDirExist()
{
    // A downloaded PDF passes here twice, before the download and before the rendering; the second
    // time there is nothing to do.
    if (m_bContentDirReady)
        return true;
    if (!m_folder.make())
        return false;
    // From here on m_strContentFolder is the folder of this file and no longer the root. Code that
    // writes or lists content relies on that.
    m_strContentFolder = m_folder.path();
    m_bContentDirReady = true;
    return true;
}

// Fails the file when its folder cannot be made.
bool FileSourceProcessor::contentFolderReady()
{
    if (makeFileContentDirExist())
        return true;
    processFailed();
    qInfo() << "makeFileContentDirExist failed";
    return false;
}

void FileSourceProcessor::startFromCloudFileInfo()
{
    // No request runs in this case, but the cards show the same state as for a file being
    // converted.
    m_nState = TransitionState::Converting;
    setNodesState(m_nState);
    QString rootPath;
    QString fileData;
    if (!CloudFileInfo::readCloudText(m_strFile, rootPath, fileData)) {
        qInfo().noquote() << QStringLiteral("parse file info failed, info : (%1)").arg(CloudFileInfo::forLog(m_strFile));
        processFailed();
        return;
    }
    // From here a picked cloud file and an uploaded one share the same path.
    slotGetInfoFinished(rootPath, fileData);
}

QString FileSourceProcessor::contentAddress(const QString &relative) const
{
    return CloudFileInfo::contentAddress(VyoUtils::getCDNUrl(false), relative);
}

void FileSourceProcessor::slotGetInfoFinished(const QString &rootPath, const QString &fileData)
{
    if (m_bEnded)
        return;
    m_requests.infoDone();
    // The waiting phase is over, and 50 is where the downloads and snapshots below start counting.
    setNodesProgress(50);
    const CloudFileInfo info = CloudFileInfo::decide(fileData);
    switch (info.next) {
    case CloudFileInfo::Next::DownloadPdf:
        // A slide show the service turned into a PDF is shown as its pages.
        m_bSlidesAsPages = isSlideShowKind(m_nFileType);
        // The parts are joined without a separator, and the address is checked against the content
        // service before it is used.
        startDownloadPdf(contentAddress(rootPath + info.relativePath));
        return;
    case CloudFileInfo::Next::Thumbnails:
        m_nPageCount = info.pageCount;
        // m_strFile changes its meaning: for a file played as slides it now holds the compact
        // description, which recordUsingFile() stores later.
        m_strFile = info.compactText(rootPath);
        startDownloadThumnail(contentAddress(rootPath + info.htmlRootPath + QStringLiteral("/data")),
                              QStringLiteral("thmb"), m_nPageCount);
        return;
    case CloudFileInfo::Next::Snapshots:
    case CloudFileInfo::Next::NothingToFetch:
        m_nPageCount = info.pageCount;
        m_strFile = info.compactText(rootPath);
        // Both cases need the folder: the snapshots are written into it, and its path is recorded
        // on completion.
        if (!contentFolderReady())
            return;
        // With nothing to fetch the file continues as if a download had just ended, so a slide
        // show completes at once.
        if (info.next == CloudFileInfo::Next::Snapshots)
            startPptSnapshot(info.output, rootPath, info.convertedKind, info.pageSize);
        else
            slotDownloadFinished();
        return;
    case CloudFileInfo::Next::Unusable:
        break;
    }
    qInfo().noquote() << QStringLiteral("parse file info failed, info : (%1)").arg(CloudFileInfo::forLog(fileData));
    processFailed();
}

void FileSourceProcessor::startDownload(DownloadFileTask *task)
{
    const QList<QMetaObject::Connection> reports = {
        connect(task, &DownloadFileTask::signalDownloadFailed, this, &FileSourceProcessor::slotDownloadPdfFailed),
        connect(task, &DownloadFileTask::signalDownloadProgress, this, &FileSourceProcessor::slotDownloadProgress),
        connect(task, &DownloadFileTask::signalDownloadFinished, this, &FileSourceProcessor::slotDownloadFinished),
    };
    // As with the registration, the flag and the connections are secured before the pool takes the
    // task over.
    m_task.hold(task->abortFlag(), reports);
    QThreadPool::globalInstance()->start(task);
}

void FileSourceProcessor::releaseTask()
{
    m_task.release();
}

// Asks the running download or rendering to stop; nothing it sends reaches
// the processor any more.
void FileSourceProcessor::stopTask()
{
    m_task.stop();
}

void FileSourceProcessor::startDownloadPdf(const QString &url)
{
    if (!contentFolderReady())
        return;
    m_nState = TransitionState::DownloadingPdf;
    setNodesState(m_nState);
    // m_strFile now names the fetched copy inside the content folder; the address was already
    // built and travels in url.
    m_strFile = m_folder.filePath(m_strName, QStringLiteral("pdf"));
    startDownload(new DownloadFileTask(url, m_strFile));
}

// A failed thumbnail download fails the file: otherwise its cards would wait
// for ever.
void FileSourceProcessor::startDownloadThumnail(const QString &baseUrl, const QString &remotePrefix, int count)
{
    if (!contentFolderReady())
        return;
    m_nState = TransitionState::DownloadingThumbnails;
    setNodesState(m_nState);
    // The pictures share the name "Thumbnail" with those that slotPptSnapshotFinished() writes, so
    // both kinds of slide show leave similar files.
    startDownload(new DownloadFileTask(baseUrl, remotePrefix, m_strContentFolder, QStringLiteral("Thumbnail"), count));
}

// The cloud text is read first, so unusable text leaves no folder behind.
void FileSourceProcessor::startDownloadImage()
{
    QString relative;
    QString suffix;
    if (!CloudFileInfo::readImageText(m_strFile, relative, suffix)) {
        qInfo().noquote() << QStringLiteral("parse image info failed, info (%1)").arg(CloudFileInfo::forLog(m_strFile));
        processFailed();
        return;
    }
    if (!contentFolderReady())
        return;
    // A file without a name gets a new UUID and the suffix from the address. A given name keeps
    // its own m_strExt, even an empty one.
    if (m_strName.isEmpty()) {
        m_strName = QUuid::createUuid().toString();
        m_strExt = suffix;
    }
    m_nState = TransitionState::DownloadingPicture;
    setNodesState(m_nState);
    // Assigned only now, because until here m_strFile held the text that was being read.
    m_strFile = m_folder.filePath(m_strName, m_strExt);
    startDownload(new DownloadFileTask(contentAddress(relative), m_strFile));
}

// The picker hands over the whole address; only https (http to loopback)
// is fetched.
void FileSourceProcessor::startDownloadWebp()
{
    const QUrl address(m_strFile, QUrl::StrictMode);
    if (!address.isValid() || !ServiceAddress::isAllowed(address)) {
        qInfo() << "refused a picture address that is not https";
        processFailed();
        return;
    }
    if (!contentFolderReady())
        return;
    if (m_strName.isEmpty())
        m_strName = QUuid::createUuid().toString();
    m_nState = TransitionState::DownloadingPicture;
    setNodesState(m_nState);
    // Copied first, since the next line replaces the address in m_strFile with the target path.
    const QString url = m_strFile;
    m_strFile = m_folder.filePath(m_strName, m_strExt);
    startDownload(new DownloadFileTask(url, m_strFile));
}

void FileSourceProcessor::slotDownloadProgress(qulonglong bytesDownload, qulonglong bytesTotal)
{
    if (m_bEnded || bytesTotal == 0)
        return;
    // A SlideShow played as slides fills 50 to 100 and a picture 0 to 100. The remaining kinds
    // stop at 70, which leaves room for page rendering.
    if (m_nFileType == SupportedFileType::SlideShow && !m_bSlidesAsPages)
        setNodesProgress(50 + progressShare(bytesDownload, bytesTotal, 50));
    else if (isPictureKind(m_nFileType))
        setNodesProgress(progressShare(bytesDownload, bytesTotal, 100));
    else
        setNodesProgress(50 + progressShare(bytesDownload, bytesTotal, 20));
}

void FileSourceProcessor::slotDownloadFinished()
{
    if (m_bEnded)
        return;
    releaseTask();
    // Slides and pictures are complete once fetched. Otherwise m_strFile is a PDF that still has
    // to become page pictures.
    if (playsAsSlides() || isPictureKind(m_nFileType))
        processOver();
    else
        startConvert();
}

// Connected to each download that startDownload() runs, so it handles thumbnails and pictures as
// well as PDFs.
void FileSourceProcessor::slotDownloadPdfFailed()
{
    if (m_bEnded)
        return;
    releaseTask();
    qInfo() << "download file failed";
    processFailed();
}

// ---- Slide snapshots

void FileSourceProcessor::startPptSnapshot(const QJsonObject &output, const QString &rootPath, const QString &fileType,
                                           const QSize &size)
{
    // The same state as for PDF rendering, which is why an abort in it also releases the slide
    // player.
    m_nState = TransitionState::RenderingLocally;
    setNodesState(m_nState);
    qInfo() << "startPptSnapshot when the ppt is ippt";
    if (!m_snapshots.open(output, rootPath, fileType, size))
        processFailed();
}

void FileSourceProcessor::setSnapshotTimeout(int ms)
{
    m_snapshots.setTimeout(ms);
}

void FileSourceProcessor::slotPptSnapshotFinished(const QString &strFileId, const QString &page, const QImage &img)
{
    Q_UNUSED(strFileId)
    if (m_bEnded)
        return;
    int n = 0;
    const FileSlideSnapshots::Report report = m_snapshots.accept(page, img, n);
    // A repeated page is dropped without asking for another; the wait for the right page keeps
    // running.
    if (report == FileSlideSnapshots::Report::Repeat)
        return;
    // The page number comes from the player and may exceed the count, so it is capped. Page 3 of 4
    // shows 50 + 150 / 4 = 87.
    if (m_nPageCount > 0)
        setNodesProgress(50 + qMin(n, m_nPageCount) * 50 / m_nPageCount);
    // A page without a picture gets no thumbnail file, but the show moves on to the next page.
    if (report == FileSlideSnapshots::Report::Blank) {
        snapshotNextPage(n);
        return;
    }
    // The next page is requested only when this thumbnail has been written, so one picture at a
    // time is in work. The task is not held in m_task; after an abort its report is dropped by the
    // m_bEnded test in snapshotThumbWritten().
    auto *task = new PptThumbTask(n, QStringLiteral("%1/Thumbnail%2.png").arg(m_strContentFolder).arg(n), img);
    connect(task, &PptThumbTask::signalThumbGenerated, this, &FileSourceProcessor::snapshotThumbWritten);
    QThreadPool::globalInstance()->start(task);
}

void FileSourceProcessor::snapshotThumbWritten(int page, bool bSucc)
{
    if (m_bEnded)
        return;
    // A thumbnail that cannot be saved is only logged; the remaining pages are still taken.
    if (!bSucc)
        qInfo().noquote() << QStringLiteral("ppt %1 - page %2 snapshot save failed").arg(m_strName).arg(page);
    snapshotNextPage(page);
}

void FileSourceProcessor::snapshotNextPage(int page)
{
    // False after the last page: the show then completes the way a finished download does. A
    // missing player ends it the same way.
    if (!m_snapshots.askNext(page, m_nPageCount))
        slotDownloadFinished();
}

// The player opened but stopped reporting pages: the file fails as a failed
// rendering does, its folder removed, and the player goes with its reports.
void FileSourceProcessor::snapshotTimedOut()
{
    if (m_bEnded)
        return;
    qInfo() << "ppt snapshot timed out";
    m_snapshots.release();
    // Failing through this slot and not through processFailed() directly is what removes the
    // folder.
    slotConvertFinished(false);
}

// ---- Completion and failure

void FileSourceProcessor::processOver()
{
    // What counts as content depends on the kind: a picture needs its file, rendered pages need at
    // least one PNG or JPG, and a file played as slides passes even without pictures.
    bool hasContent = false;
    if (isPictureKind(m_nFileType)) {
        hasContent = QFile::exists(m_strFile);
    } else {
        const QStringList pictures =
            QDir(m_strContentFolder).entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
        hasContent = !pictures.isEmpty() || playsAsSlides();
    }
    if (!hasContent) {
        qInfo() << "content folder has no contents";
        processFailed();
        return;
    }
    // With no live card and no waiting area nothing is recorded, but the end is still announced.
    if (m_cards.anyWaiting()) {
        // Recorded before the cards and scenes are told, so the record is there when they react.
        recordUsingFile();
        refreshNodeProcessOverUI();
    }
    announceEnd();
}

bool FileSourceProcessor::playsAsSlides() const
{
    return isSlideShowKind(m_nFileType) && !m_bSlidesAsPages;
}

void FileSourceProcessor::recordUsingFile()
{
    UsingFileInfo info;
    info.md5 = m_strMd5;
    info.name = m_strName;
    info.ext = m_strExt;
    // The description is the compact JSON text for slides, the path of the file for a picture, and
    // the folder of page pictures for everything else.
    const bool describedByFile = playsAsSlides() || isPictureKind(m_nFileType);
    info.description = describedByFile ? m_strFile : m_strContentFolder;
    info.pageCount = isPictureKind(m_nFileType) ? 0 : m_nPageCount;
    // A slide show that arrived as a PDF is recorded as a PDF of the same origin: CloudSlideShow
    // becomes CloudPdf, SlideShow becomes Pdf.
    info.fileType = !m_bSlidesAsPages ? m_nFileType
                    : m_nFileType == SupportedFileType::CloudSlideShow ? int(SupportedFileType::CloudPdf)
                                                                       : int(SupportedFileType::Pdf);
    info.contentFolder = m_strContentFolder;
    // Without a store the record goes to the shared manager.
    UsingFileInfoManager *files = m_store ? m_store->usingFiles() : UsingFileInfoManager::getInstance();
    files->addUsingFileInfo(info);
}

void FileSourceProcessor::refreshNodeProcessOverUI()
{
    qInfo().noquote() << "file process over : " + m_strName + ", md5 is : " + m_strMd5;
    // Live cards finish their own areas and take them off the map, so the loop below meets only
    // areas without a live card.
    m_cards.addFileSources();
    if (!m_store)
        return;
    // A copy, because the loop calls out through the store and a signal, and the areas may change
    // meanwhile.
    const QMap<QString, QStringList> waiting = m_cards.areas();
    for (auto scene = waiting.cbegin(); scene != waiting.cend(); ++scene) {
        for (const QString &channelId : scene.value()) {
            m_store->transitionOver(scene.key(), channelId, m_strMd5);
            emit BridgeConnector::getInstance()->signalChannelTransitionOver(scene.key(), channelId);
        }
    }
    // Saved once, after the remaining areas have been marked as done.
    m_store->saveScenarioInfoToFile();
}

void FileSourceProcessor::processFailed()
{
    m_nState = TransitionState::Failed;
    setNodesState(m_nState);
    // Waiting areas are told through the store as well, which reaches those whose card no longer
    // exists.
    if (m_store) {
        const QMap<QString, QStringList> &areas = m_cards.areas();
        for (auto scene = areas.cbegin(); scene != areas.cend(); ++scene) {
            for (const QString &channelId : scene.value())
                m_store->transitionFailed(scene.key(), channelId, m_strMd5);
        }
    }
    announceEnd();
}

void FileSourceProcessor::announceEnd()
{
    // Set before the signal goes out, so reports arriving during its handling are already ignored.
    // An abort that follows does nothing.
    m_bEnded = true;
    m_requests.stopPolling();
    m_token.stop();
    emit signalRemoveProcessor();
}

// ---- Cards and content areas

void FileSourceProcessor::setNodesState(int state)
{
    m_cards.setState(state, m_strFailureText);
}

void FileSourceProcessor::setNodesProgress(int progress)
{
    // The bounded value is kept, so a card added later starts at the current progress.
    m_nProgress = qBound(0, progress, 100);
    m_cards.setProgress(m_nProgress);
}

void FileSourceProcessor::addNodeItem(TransitionNodeItem *item)
{
    // A card already held must not be connected again, or one click would abort twice.
    if (!m_cards.holdItem(item))
        return;
    connect(item, &TransitionNodeItem::signalNodeAbort, this, &FileSourceProcessor::slotNodeItemAbort);
    item->slotSynStateUI(m_nState);
    item->slotSynProgress(m_nProgress);
    QString sceneId;
    QString channelId;
    item->getSceneChannel(sceneId, channelId);
    // An item card may have no scene; then the card alone is waiting and no area is registered.
    if (!sceneId.isEmpty())
        addSceneChannel(sceneId, channelId);
}

void FileSourceProcessor::addNodeWidget(TransitionNodeWidget *widget)
{
    if (!m_cards.holdWidget(widget))
        return;
    connect(widget, &TransitionNodeWidget::signalNodeAbort, this, &FileSourceProcessor::slotNodeAbort);
    connect(widget, &TransitionNodeWidget::signalNodeDestructed, this, &FileSourceProcessor::slotNodeDestructed);
    // The work may be well under way when a second card joins, so the card is brought up to date
    // at once.
    widget->slotSynStateUI(m_nState);
    widget->slotSynProgress(m_nProgress);
    QString sceneId;
    QString channelId;
    widget->getSceneChannel(sceneId, channelId);
    addSceneChannel(sceneId, channelId);
}

void FileSourceProcessor::addSceneChannel(const QString &sceneId, const QString &channelId)
{
    m_cards.addArea(sceneId, channelId);
}

void FileSourceProcessor::removeSceneChannel(const QString &sceneId, const QString &channelId)
{
    m_cards.removeArea(sceneId, channelId);
}

void FileSourceProcessor::slotNodeAbort()
{
    // The cast gives null if the sender is no longer a widget card, and closeWidget() accepts
    // that. The work stops only when no widget card and no area is left.
    if (m_cards.closeWidget(qobject_cast<TransitionNodeWidget *>(sender())))
        abortCurrentTask();
}

void FileSourceProcessor::slotNodeItemAbort()
{
    if (m_cards.closeItem(qobject_cast<TransitionNodeItem *>(sender())))
        abortCurrentTask();
}

// A card being destroyed (not closed): its area stays registered, so
// completion reaches it through the scene model.
void FileSourceProcessor::slotNodeDestructed()
{
    m_cards.forgetDestroyed(sender());
}

// ---- Abort

void FileSourceProcessor::abortProcess()
{
    qInfo() << "abort process";
    // Cleared first, so the abort ends the work with no card or area still attached.
    m_cards.clear();
    abortCurrentTask();
}

void FileSourceProcessor::abortSceneProcess(const QString &sceneId)
{
    // A scene that was not waiting for this file must not stop it for the others.
    if (!m_cards.removeScene(sceneId))
        return;
    if (m_cards.areas().isEmpty())
        abortCurrentTask();
}

void FileSourceProcessor::abortCurrentTask()
{
    if (m_bEnded)
        return;
    // Only what the current state can have running is stopped. The state stays as it is until the
    // clean-up has used it to find its rule.
    switch (m_nState) {
    case TransitionState::Uploading:
    case TransitionState::Converting:
    case TransitionState::ReadingInfo:
        // Converting includes the pause between two polls; stopping the requests also stops that
        // timer.
        stopRequestTasks();
        break;
    case TransitionState::Registering:
        // The registration runs on a pool thread, so it is stopped through its flag and not
        // through m_requests.
        stopTask();
        break;
    case TransitionState::DownloadingThumbnails:
    case TransitionState::DownloadingPdf:
    case TransitionState::DownloadingPicture:
        stopTask();
        removeDownloadedContent();
        break;
    case TransitionState::RenderingLocally:
        // Two kinds of work share this state, the PDF converter and the slide player. The calls
        // meant for one do nothing when the other is running.
        stopTask();
        removeAgainWhenRenderingEnds();
        m_snapshots.release();
        removeDownloadedContent();
        break;
    default:
        // Before the start or after a failure nothing is running, so nothing is stopped and no end
        // is announced.
        return;
    }
    announceEnd();
}

void FileSourceProcessor::removeAgainWhenRenderingEnds()
{
    m_task.removeAgainWhenRenderingEnds(m_folder);
}

void FileSourceProcessor::removeDownloadedContent()
{
    // m_strFile may hold a JSON description or the presenter's own path at this point;
    // removeFile() keeps whatever does not lie inside the content folder.
    const FileLeftovers::Removal removal = FileLeftovers::of(m_nState, m_nFileType);
    if (removal.file)
        m_folder.removeFile(m_strFile);
    if (removal.folder)
        m_folder.removeAll();
}
