#pragma once

#include "studiodesk/medialibrary/MediaLibTypes.h"

#include <QObject>
#include <QRunnable>
#include <QString>

namespace VyoEngine {
class WebProxyEngine;
}

// Fetches one poster or media file of the media library into its cache
// folder on the global thread pool, which deletes the task after run. The
// file takes the destination's place only when whole: a media file is
// written by the client through a save file, a poster is decoded and saved
// the same way. Every signal is emitted on the pool thread before run
// returns; a stopped (withdrawn) task reports nothing.
class DownloadMediaLibItem : public QObject, public QRunnable
{
    Q_OBJECT

public:
    // Interface thread.
    DownloadMediaLibItem(int iClassify, QString url, QString destination, int uniqID, DownloadMLType eType);
    ~DownloadMediaLibItem() override;

    // Pool thread.
    void run() override;
    // Only for a task withdrawn from the pool's queue.
    void stopDownload();

signals:
    void signalDownloadProgress(int iClassify, int uniqID, qulonglong downloaded, qulonglong total,
                                DownloadMLType eType);
    void signalDownloadFailed(int iClassify, int uniqID, DownloadMLType eType);
    void signalDownloadFinished(int iClassify, int uniqID, DownloadMLType eType);

protected slots:
    // Pool thread, directly from the client.
    void slotDownloadProgress(qulonglong downloaded, qulonglong total);
    void slotDownloadFinished(QByteArray bytes);
    void slotDownloadFailed();

private:
    bool savePoster(const QByteArray &bytes) const;

    DownloadMLType m_eType;
    bool m_bStopped = false;
    int m_iClassify;
    int m_iUniqID;
    QString m_strUrl;
    QString m_strDestination;
    VyoEngine::WebProxyEngine *m_pWebProxy = nullptr;
};
