/*
 * Downloads pictures for the board and reports each result by signal. A request makes a downloader
 * and files it under the item's id; its finished or error signal leads to a handler that takes it
 * out of the map and emits the answer. The map therefore holds just the downloads not yet
 * answered.
 */
#include "VyoWebProxyDefault.h"

#include "VyoPainterBase/model/utils/VyoAssistFileDownloader.h"

#include <QtDebug>

namespace VyoPainterBase {

VyoWebProxyDefault::VyoWebProxyDefault() = default;

VyoWebProxyDefault::~VyoWebProxyDefault()
{
    for (const QPointer<VyoAssistFileDownloader> &downloader : qAsConst(m_downloaders)) {
        if (!downloader)
            continue;
        // Cut off first, so that nothing a downloader emits while being deleted reaches the
        // handlers.
        disconnect(downloader, nullptr, this, nullptr);
        delete downloader.data();
    }
}

void VyoWebProxyDefault::downloadPixFromCos(const QString &id, const QString &url, bool isFullUrl)
{
    // While an id is in the map a further request for it is dropped, even with another address;
    // the running download's answer serves both.
    Q_UNUSED(isFullUrl)
    if (m_downloaders.contains(id))
        return;
    auto *downloader = new VyoAssistFileDownloader;
    connect(downloader, &VyoAssistFileDownloader::finished, this, &VyoWebProxyDefault::onfinished);
    connect(downloader, &VyoAssistFileDownloader::error, this, &VyoWebProxyDefault::onerror);
    downloader->setIdAndUrl(id, QUrl(url, QUrl::TolerantMode));
    // Stored first: a refused address answers inside the start.
    m_downloaders.insert(id, downloader);
    emit downloader->download(QNetworkRequest::PreferNetwork);
}

QPointer<VyoAssistFileDownloader> VyoWebProxyDefault::release(const QString &id)
{
    const QPointer<VyoAssistFileDownloader> downloader = m_downloaders.take(id);
    if (downloader) {
        disconnect(downloader, nullptr, this, nullptr);
        downloader->deleteLater();
    }
    return downloader;
}

void VyoWebProxyDefault::onfinished(QString id)
{
    // An id no longer in the map has had its answer.
    if (!m_downloaders.contains(id))
        return;
    // Taken out before the signal, so that a receiver may request the same id again at once. The
    // data is still readable, as deletion waits for the event loop.
    const QPointer<VyoAssistFileDownloader> downloader = release(id);
    emit signalFinishDownloadPixFromCos(id, true, downloader ? downloader->downloadedData() : QByteArray());
}

void VyoWebProxyDefault::onerror(QString id, int errorCode, const QString &errorString)
{
    Q_UNUSED(errorCode)
    qWarning() << "download fail : id" << id << errorString;
    if (!m_downloaders.contains(id))
        return;
    release(id);
    emit signalFinishDownloadPixFromCos(id, false, QByteArray());
}

} // namespace VyoPainterBase
