#pragma once

#include "studiodesk/cameraset/DownloadV3DType.h"

#include <QObject>
#include <QRunnable>
#include <QString>

namespace VyoEngine {
class WebProxyEngine;
}

// Fetches one file of a 3D avatar, its poster or its model, into the
// catalogue's cache folder on a thread of the global pool, which deletes the
// task when its run ends. Every signal is emitted on that pool thread before
// run returns; receivers on other threads take them queued. The file's name
// is the decoded last segment of the address's path; a name that could leave
// the folder is refused and the task reports failure without fetching.
class DownloadV3d : public QObject, public QRunnable
{
    Q_OBJECT

public:
    // Made on the caller's thread; no parent.
    DownloadV3d(QString url, QString folder, QString virtualID, DownloadV3DType eType);
    ~DownloadV3d() override;

    // Pool thread.
    void run() override;

    // The local name of an avatar file at url, or empty when the decoded name
    // holds a separator, a control character, is "." or ".." or is empty.
    static QString localFileName(const QString &url);

signals:
    void signalDownloadProgress(QString virtualID, quint64 downloaded, quint64 total);
    void signalDownloadFailed(QString virtualID, DownloadV3DType eType);
    void signalDownloadFinished(QString virtualID, DownloadV3DType eType);

private slots:
    // Pool thread, directly from the engine.
    void slotDownloadProgress(quint64 downloaded, quint64 total);
    void slotDownloadFinished(QByteArray bytes);
    void slotDownloadFailed();

private:
    DownloadV3DType m_eType;
    QString m_strVirtualID;
    QString m_strUrl;
    QString m_strFolder;
    QString m_strLocalPath;
    VyoEngine::WebProxyEngine *m_pWebProxy = nullptr;
};
