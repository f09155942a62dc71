/*
 * Runs one download as a pool task and reports its outcome by signals that carry the classify and
 * id numbers given at construction. A media file goes from the web client to the destination path,
 * while a poster arrives as bytes and is decoded and saved here. The client's signals call the
 * slots directly on the thread that emits them, and the slots check the result and pass it on.
 */
#include "DownloadMediaLibItem.h"

#include "WebProxyEngine.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace {

// A poster is a small picture; anything larger is no poster.
const int kMaxPosterSide = 4096;

} // namespace

DownloadMediaLibItem::DownloadMediaLibItem(int iClassify, QString url, QString destination, int uniqID,
                                           DownloadMLType eType)
    : m_eType(eType)
    , m_iClassify(iClassify)
    , m_iUniqID(uniqID)
    , m_strUrl(std::move(url))
    , m_strDestination(std::move(destination))
{
    // Queued connections to another thread copy the arguments and need the enum registered by this
    // name.
    qRegisterMetaType<DownloadMLType>("DownloadMLType");
    setAutoDelete(true);
    m_pWebProxy = VyoEngine::WebProxyEngine::createInstance(this);
    m_pWebProxy->setExecutedInThread(true);
    // The task belongs to the thread that created it, but run works on a pool thread. Direct
    // connections keep the slots inside run; queued ones would wait for the other thread's event
    // loop, and the pool may have deleted the task by then.
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::signalDownloadProgress, this,
            &DownloadMediaLibItem::slotDownloadProgress, Qt::DirectConnection);
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::signalDownloadFinished, this,
            &DownloadMediaLibItem::slotDownloadFinished, Qt::DirectConnection);
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::signalDownloadFailed, this,
            &DownloadMediaLibItem::slotDownloadFailed, Qt::DirectConnection);
}

DownloadMediaLibItem::~DownloadMediaLibItem()
{
    qInfo() << "AAAAA--~DownloadMediaLibItem()";
}

// The file is replaced only by a whole new one, so an old copy stays until then.
void DownloadMediaLibItem::run()
{
    // Only a media file names a target. A poster's bytes come back in slotDownloadFinished, so
    // they can be checked before anything is saved.
    m_pWebProxy->downloadFile(m_strUrl, m_eType == DOWNLOAD_FILE ? m_strDestination : QString());
}

void DownloadMediaLibItem::stopDownload()
{
    m_bStopped = true;
    if (!m_pWebProxy)
        return;
    // Disconnected before the abort, so a failure raised by it does not reach the slots and is not
    // reported.
    disconnect(m_pWebProxy, nullptr, this, nullptr);
    m_pWebProxy->abort();
}

void DownloadMediaLibItem::slotDownloadProgress(qulonglong downloaded, qulonglong total)
{
    qInfo() << "AAAAA---slotDownloadProgress--downloaded:" << downloaded << "---total:" << total;
    if (m_bStopped) {
        m_pWebProxy->abort();
        return;
    }
    // Progress is passed on for media files only; posters report just their end.
    if (m_eType == DOWNLOAD_FILE)
        emit signalDownloadProgress(m_iClassify, m_iUniqID, downloaded, total, m_eType);
}

void DownloadMediaLibItem::slotDownloadFinished(QByteArray bytes)
{
    if (m_eType == DOWNLOAD_POSTER) {
        if (!savePoster(bytes)) {
            qInfo() << "AAAAA--poster is no picture or cannot be saved:" << m_strDestination;
            emit signalDownloadFailed(m_iClassify, m_iUniqID, m_eType);
            return;
        }
        emit signalDownloadFinished(m_iClassify, m_iUniqID, m_eType);
        return;
    }
    // An empty body is no media file.
    const qint64 size = QFileInfo(m_strDestination).size();
    qInfo() << "AAAAA===download over, bytes size is : " << size;
    // QFileInfo gives size 0 for a missing file too, so both cases count as failed. An empty file
    // is removed and does not stay behind at the destination.
    if (size <= 0) {
        QFile::remove(m_strDestination);
        emit signalDownloadFailed(m_iClassify, m_iUniqID, m_eType);
        return;
    }
    qInfo() << "AAAAA=== emit signalDownloadFinished";
    emit signalDownloadFinished(m_iClassify, m_iUniqID, m_eType);
}

void DownloadMediaLibItem::slotDownloadFailed()
{
    if (m_bStopped)
        return;
    qInfo() << "download failed, source url is :" << m_strUrl;
    emit signalDownloadFailed(m_iClassify, m_iUniqID, m_eType);
}

// Decoded within bounds, and saved whole in the destination's format.
bool DownloadMediaLibItem::savePoster(const QByteArray &bytes) const
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // The size is read from the header before decoding, so an oversized picture costs no memory
    // for its pixels. 4096 by 4096 passes, 4097 by 10 does not, and a picture whose size cannot be
    // read is refused. The reader opens the buffer itself.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPosterSide || size.height() > kMaxPosterSide)
        return false;
    const QImage picture = reader.read();
    if (picture.isNull())
        return false;
    QSaveFile file(m_strDestination);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // "cover.JPG" gives "jpg". A missing or unsupported suffix falls back to PNG data, while the
    // file name stays as it is.
    QByteArray format = QFileInfo(m_strDestination).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format))
        format = "png";
    QImageWriter writer(&file, format);
    // Returning without commit discards the temporary file, so an earlier poster stays untouched.
    if (!writer.write(picture))
        return false;
    return file.commit();
}
