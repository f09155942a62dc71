/*
 * Fetches one file in a pool task, stores it in a folder and reports the outcome by signal. The
 * run derives the local name from the address, clears an old file of that name and asks the engine
 * for the body. The engine's answers arrive in directly connected slots, which save a poster as an
 * image and a model as raw bytes.
 */
#include "DownloadV3d.h"

#include "WebProxyEngine.h"

#include <QDebug>
#include <QFile>
#include <QImage>
#include <QUrl>

DownloadV3d::DownloadV3d(QString url, QString folder, QString virtualID, DownloadV3DType eType)
    : m_eType(eType), m_strVirtualID(std::move(virtualID)), m_strUrl(std::move(url)), m_strFolder(std::move(folder))
{
    setAutoDelete(true);
    m_pWebProxy = VyoEngine::WebProxyEngine::createInstance(this);
    m_pWebProxy->setExecutedInThread(true);
    // The task belongs to the thread that created it, so a queued call would wait for that
    // thread's event loop, and the pool may have deleted the task by then. Direct connections run
    // the slots where the engine emits.
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::signalDownloadProgress, this, &DownloadV3d::slotDownloadProgress,
            Qt::DirectConnection);
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::signalDownloadFinished, this, &DownloadV3d::slotDownloadFinished,
            Qt::DirectConnection);
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::signalDownloadFailed, this, &DownloadV3d::slotDownloadFailed,
            Qt::DirectConnection);
}

DownloadV3d::~DownloadV3d()
{
    qInfo() << "AAAAA--DownloadV3d object destroyed";
}

QString DownloadV3d::localFileName(const QString &url)
{
    // The checks need the decoded form: a last segment of a%5Cb becomes a\b here and is refused
    // for its backslash.
    const QString name = QUrl(url, QUrl::TolerantMode).fileName(QUrl::FullyDecoded);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return QString();
    }
    return name;
}

void DownloadV3d::run()
{
    const QString name = localFileName(m_strUrl);
    if (name.isEmpty() || m_strFolder.isEmpty()) {
        qWarning() << "AAAAA--DownloadV3d: refused the file name of" << m_strUrl;
        emit signalDownloadFailed(m_strVirtualID, m_eType);
        return;
    }
    m_strLocalPath = m_strFolder + QLatin1Char('/') + name;
    // The model is later opened for appending, so bytes left from an earlier download would end up
    // in front of the new ones.
    if (QFile::exists(m_strLocalPath))
        QFile::remove(m_strLocalPath);
    // The body comes back whole; this task writes the file itself.
    m_pWebProxy->downloadFile(m_strUrl, QString());
}

void DownloadV3d::slotDownloadProgress(quint64 downloaded, quint64 total)
{
    if (m_eType == DownloadV3DModel)
        emit signalDownloadProgress(m_strVirtualID, downloaded, total);
}

void DownloadV3d::slotDownloadFinished(QByteArray bytes)
{
    if (m_eType == DownloadV3DPoster) {
        // QImage picks the format to write from the suffix of the local name.
        QImage::fromData(bytes).save(m_strLocalPath);
        emit signalDownloadFinished(m_strVirtualID, m_eType);
        return;
    }
    qInfo() << "AAAAA===download over, bytes size is : " << bytes.size();
    QFile file(m_strLocalPath);
    // A model that cannot be written is not on disk: the catalogue must not
    // take it for downloaded.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qWarning() << "AAAAA===the model file cannot be written:" << m_strLocalPath << file.errorString();
        emit signalDownloadFailed(m_strVirtualID, m_eType);
        return;
    }
    const qint64 written = file.write(bytes);
    qInfo() << "AAAAA===write over, write size is : " << written;
    file.close();
    // An empty body writes 0 bytes and counts as a failure, as does a write that took fewer bytes
    // than arrived.
    if (written <= 0 || written != bytes.size()) {
        emit signalDownloadFailed(m_strVirtualID, m_eType);
        return;
    }
    qInfo() << "AAAAA=== emit signalDownloadFinished";
    emit signalDownloadFinished(m_strVirtualID, m_eType);
}

void DownloadV3d::slotDownloadFailed()
{
    qInfo() << "download failed, source url is :" << m_strUrl;
    emit signalDownloadFailed(m_strVirtualID, m_eType);
}
