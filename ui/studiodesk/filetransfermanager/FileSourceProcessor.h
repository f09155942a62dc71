#pragma once

#include "studiodesk/filetransfermanager/FileCards.h"
#include "studiodesk/filetransfermanager/FileCloudRequests.h"
#include "studiodesk/filetransfermanager/FileContentFolder.h"
#include "studiodesk/filetransfermanager/FileRunningTask.h"
#include "studiodesk/filetransfermanager/FileSlideSnapshots.h"
#include "studiodesk/filetransfermanager/FileTokenRetry.h"
#include "studiodesk/FileTransferInfo.h"

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

class DownloadFileTask;
class EpisodeInfoManager;
class TransitionNodeItem;
class TransitionNodeWidget;

// Prepares one file (keyed by its MD5) into something the channel sources can
// show: uploads a document from the computer to the cloud disk and waits for
// its conversion, renders a local PDF into pages, or reads a cloud file's information
// and downloads its PDF, slide thumbnails or picture into the file's content
// folder, taking page snapshots of online slide shows. It passes state
// (TransitionState) and progress 0..100 to every card of the file, records
// the finished file as in use, lets the cards add their sources, completes
// the areas whose card is gone through the scene model, and announces its
// end with signalRemoveProcessor. Lives on the interface thread; downloads
// run on the global thread pool and the PDF rendering on a thread of its own.
class FileSourceProcessor : public QObject
{
    Q_OBJECT

public:
    // store: the scene model that waits for the file; the application's
    // when null.
    FileSourceProcessor(const FileTransferInfo &info, TransitionNodeItem *card, QObject *parent,
                        EpisodeInfoManager *store = nullptr);
    FileSourceProcessor(const FileTransferInfo &info, TransitionNodeWidget *card, QObject *parent,
                        EpisodeInfoManager *store = nullptr);
    ~FileSourceProcessor() override;

    static constexpr int QueryIntervalMs = 5000;
    // How long the conversion query waits between polls.
    void setQueryInterval(int ms) { m_requests.setPollInterval(ms); }
    static constexpr int TokenWaitMs = FileTokenRetry::WaitMs;
    // How long a refused step waits for a token refresh before it fails.
    void setTokenWait(int ms) { m_token.setWait(ms); }

    void startProcess();
    void addNodeItem(TransitionNodeItem *item);
    void addNodeWidget(TransitionNodeWidget *widget);
    void abortProcess();
    void abortSceneProcess(const QString &sceneId);
    QString getFileMd5() const { return m_strMd5; }
    int state() const { return m_nState; }
    int progress() const { return m_nProgress; }
    QString contentFolder() const { return m_strContentFolder; }
    // How long the slide player may take to report the page asked for; takes
    // effect at once when it is waiting.
    void setSnapshotTimeout(int ms);

signals:
    void signalRemoveProcessor();

protected slots:
    void slotConvertReady();
    void slotConvertFinished(bool bSucc);
    void slotTooManyPages(int count);
    void slotPageConverted(int page, int count);
    void slotUploadProgress(qulonglong bytesSend, qulonglong bytesTotal);
    void slotUploadFinished(bool bSucc, const QString &fileIdStr);
    void slotQueryFailed();
    void slotQueryFinished(const QString &fileIdStr, int state);
    void slotGetInfoFinished(const QString &rootPath, const QString &fileData);
    void slotDownloadPdfFailed();
    void slotDownloadProgress(qulonglong bytesDownload, qulonglong bytesTotal);
    void slotDownloadFinished();
    void slotNodeAbort();
    void slotNodeItemAbort();
    void slotNodeDestructed();
    void slotPptSnapshotFinished(const QString &strFileId, const QString &page, const QImage &img);
    void slotRefreshTokenFinished(bool bSucc);

private:
    FileSourceProcessor(const FileTransferInfo &info, QObject *parent, EpisodeInfoManager *store);

    void connectRequests();
    void startUpload();
    void startCosUpload(const QString &path);
    void startUploadToCloud(const QString &first, const QString &second);
    void startQeuryTransitionState(const QString &fileId);
    void startGetCloudFileInfo(const QString &fileId);
    void requestTokenRefresh();
    void repeatTokenStep();
    void stopRequestTasks();
    void startConvert();
    void startFromCloudFileInfo();
    bool makeFileContentDirExist();
    bool contentFolderReady();
    void startDownloadPdf(const QString &url);
    void startDownloadThumnail(const QString &baseUrl, const QString &remotePrefix, int count);
    void startDownloadImage();
    void startDownloadWebp();
    void startDownload(DownloadFileTask *task);
    void releaseTask();
    void stopTask();
    void startPptSnapshot(const QJsonObject &output, const QString &rootPath, const QString &fileType,
                          const QSize &size);
    void snapshotThumbWritten(int page, bool bSucc);
    void snapshotNextPage(int page);
    void snapshotTimedOut();
    // "<content base>/<relative>", or empty when the base is not configured
    // or the result leaves the base's scheme, host or port.
    QString contentAddress(const QString &relative) const;

    void processOver();
    void processFailed();
    void refreshNodeProcessOverUI();
    void recordUsingFile();
    // A slide show shown by the slide player, not as converted pages.
    bool playsAsSlides() const;
    void abortCurrentTask();
    void removeDownloadedContent();
    void removeAgainWhenRenderingEnds();
    void announceEnd();

    void setNodesState(int state);
    void setNodesProgress(int progress);
    void addSceneChannel(const QString &sceneId, const QString &channelId);
    void removeSceneChannel(const QString &sceneId, const QString &channelId);

    QString m_strName;
    QString m_strFile;
    int m_nFileType;
    // The service gave a slide show as a PDF: it is converted and kept as a PDF's pages.
    bool m_bSlidesAsPages = false;
    QString m_strContentFolder;
    QString m_strMd5;
    QString m_strExt;
    FileContentFolder m_folder;
    FileCards m_cards;
    int m_nProgressBase = 0;
    int m_nPageCount = 0;
    // What the cards say when the processing fails; empty: "Upload failed".
    QString m_strFailureText;
    int m_nProgress = 0;
    int m_nState = 0;
    // The running download or rendering.
    FileRunningTask m_task;
    // The interface-thread requests of the upload and conversion.
    FileCloudRequests m_requests;
    QString m_strNotifyFirst;
    QString m_strNotifySecond;
    QString m_strFileId;
    FileTokenRetry m_token;
    bool m_bContentDirReady = false;
    FileSlideSnapshots m_snapshots;
    QPointer<EpisodeInfoManager> m_store;
    // Completed, failed or aborted: late task reports are dropped.
    bool m_bEnded = false;
};
