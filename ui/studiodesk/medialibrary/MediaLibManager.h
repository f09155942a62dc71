#pragma once

#include "studiodesk/medialibrary/MediaLibCache.h"
#include "studiodesk/medialibrary/MediaLibTypes.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>

class DownloadMediaLibItem;
class QJsonValue;

namespace VyoEngine {
class WebProxyEngine;
}

// The process-wide catalogue of the online media library: its categories
// and items as the web service last gave them, the cache folders of posters
// and media files, their downloads on the global thread pool and the list of
// recently confirmed items. The picker window is its only user; the
// catalogue never calls it. Interface thread; getInstance from any thread.
class MediaLibManager : public QObject
{
    Q_OBJECT

public:
    static MediaLibManager *getInstance();

    // Once per process: sets up the cache, loads the recent list and asks
    // for the categories. Later calls do nothing.
    void initMediaLibData();

    void requestMediaLibType();
    void requestMediaLibTypeContent(int iClassify);

    QList<MLTypeInfo> getMLTypeList() const { return m_listTypeInfo; }
    QList<MLContentInfo> getMLContentByClassify(int iClassify) const { return m_mapContent.value(iClassify); }
    QString getMLPosterCachePath() const { return m_cache.posterFolder(); }
    QString getMLFileCachePath() const { return m_cache.fileFolder(); }
    static QString getFileNameFromUrl(const QString &url) { return MediaLibCache::fileNameFromUrl(url); }
    // "zh" for a Chinese interface ("zh", "zh-tw"), else "en".
    static QString requestLanguageFor(const QString &interfaceLanguage);
    QString requestLanguage() const { return m_bChinese ? QStringLiteral("zh") : QStringLiteral("en"); }

    // Downloads. A cached file is answered at once without a task; a second
    // request for a destination being fetched starts nothing and is answered
    // with the first one's report.
    void startToDownloadTask(int iClassify, QString strUrl, int iUniqId, DownloadMLType eType, QString strFile);
    void toDownLoadFileByUniqID(int iClassify, QString strUrl, int iUniqId, QString strFileName);
    void loadPosterByClassify(int iClassify);
    int getDownloadTaskCount() const { return m_pendingTasks.size(); }
    // Withdraws the tasks still waiting in the pool; running ones go on.
    void stopAllDownloadTasks();

    // The recent list, newest first.
    QList<MLRecentlyInfo> getMLRecentlyInfos() const { return m_listRecentlyInfo; }
    void addMLRecentlyInfo(int iUniqId, int iFileType, QString strPosterPath, QString strFilePath);
    void loadMLRecentlyInfos();
    void writeMLRecentDataConfig();

public slots:
    void slotGetMediaLibTypeData(int networkError, int iReturnCode, QByteArray data);
    void slotGetMediaLibTypeContentInfo(int networkError, int iReturnCode, QByteArray info);
    void slotDownloadProgress(int iClassify, int iUniqId, qulonglong downloaded, qulonglong total,
                              DownloadMLType eType);
    void slotDownloadFailed(int iClassify, int iUniqId, DownloadMLType eType);
    void slotDownloadFinished(int iClassify, int iUniqId, DownloadMLType eType);

signals:
    void signalMLTypeRequestFinished();
    void signalMLTypeRequestFinishedNeedUpdate();
    void signalMLTypeContentRequestFinishedByClassify(int iClassify);
    void signalMLTypeContentRequestFinishedNeedUpdate(int iClassify);
    void signalDownloadProgressByID(int iClassify, int iUniqId, int iProgress, DownloadMLType eType);
    void signalDownloadFinishedByID(int iClassify, int iUniqId, DownloadMLType eType);
    void signalDownloadFailedByID(int iClassify, int iUniqId, DownloadMLType eType);
    void signalRefreshPosterShow(int iClassify, int iUniqId, int iIndex, QString strFile);

protected:
    // Tests make their own; the studio uses getInstance.
    explicit MediaLibManager(const QString &interfaceLanguage);
    // The folder the cache lives in; the per-user data folder's "medialibrary".
    virtual QString cacheRoot() const;

private:
    // One destination being fetched, with every request waiting for it.
    struct PendingTask
    {
        DownloadMediaLibItem *task = nullptr;
        QString destination;
        int classify = 0;
        int uniqId = 0;
        DownloadMLType type = DOWNLOAD_POSTER;
        QList<QPair<int, int>> waiters;   // (classify, uniqId) of later requests
    };
    MLContentInfo itemFrom(const QJsonValue &value) const;
    // Takes the pending entry the task of these ids reported for: its own
    // ids first, then those of the requests that waited for it.
    QList<QPair<int, int>> takePending(int iClassify, int iUniqId, DownloadMLType eType);
    void reportFailed(int iClassify, int iUniqId, DownloadMLType eType);

    MediaLibCache m_cache;
    VyoEngine::WebProxyEngine *m_pWebProxy = nullptr;
    QList<PendingTask> m_pendingTasks;
    QList<MLTypeInfo> m_listTypeInfo;
    QMap<int, QList<MLContentInfo>> m_mapContent;
    QList<MLRecentlyInfo> m_listRecentlyInfo;
    bool m_bChinese = false;
    bool m_bStarted = false;
    QByteArray m_keptTypeText;
    bool m_bRecentFileType = false;
};
