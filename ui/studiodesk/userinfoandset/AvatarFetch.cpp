/*
 * Downloads the avatar through one web proxy and hands the decoded picture to the session.
 * m_strFetching is both the busy mark and the record of which address the bytes belong to, so each
 * way a download can end clears it. A failure is only logged; the next avatar signal or call to
 * fetchIfMissing() tries again.
 */
#include "AvatarFetch.h"

#include "studiodesk/BridgeConnector.h"

#include "CoreEngine.h"
#include "WebProxyEngine.h"
#include "vyocommonlib/vyocommonlib.h"

#include <QDebug>

AvatarFetch::AvatarFetch(QObject *parent)
    : QObject(parent),
      m_pDownloader(VyoEngine::WebProxyEngine::createInstance(this))
{
    m_pDownloader->setExecutedInThread(true);
    connect(m_pDownloader, &VyoEngine::WebProxyEngine::signalDownloadFinished, this, &AvatarFetch::onDownloaded);
    connect(m_pDownloader, &VyoEngine::WebProxyEngine::signalDownloadFailed, this, [this] {
        qInfo() << "the avatar picture could not be fetched";
        m_strFetching.clear();
    });
    connect(VyoEngine::CoreEngine::instance(), &VyoEngine::CoreEngine::signalUserAvatarGet, this,
            &AvatarFetch::fetchIfMissing);
}

void AvatarFetch::fetchIfMissing()
{
    VyoEngine::CoreEngine *session = VyoEngine::CoreEngine::instance();
    const QString url = session->getAvatarUrl();
    if (url.isEmpty() || !session->getAvatarPicture().isNull())
        return;
    // One download at a time: an address that changes meanwhile is asked
    // for when the running one ends.
    if (!m_strFetching.isEmpty())
        return;
    // Set before the call, so that an answer arriving during it already finds the address.
    m_strFetching = url;
    if (!m_pDownloader->downloadFile(url, QString()))
        m_strFetching.clear();
}

void AvatarFetch::onDownloaded(const QByteArray &bytes)
{
    // Taken and cleared first, since the fetchIfMissing() at the end would otherwise see a
    // download still running.
    const QString fetched = m_strFetching;
    m_strFetching.clear();
    VyoEngine::CoreEngine *session = VyoEngine::CoreEngine::instance();
    if (fetched == session->getAvatarUrl() && session->getAvatarPicture().isNull()) {
        const QImage picture = vyocommonlib::readBoundedImage(bytes, MaxPixels);
        if (picture.isNull()) {
            qInfo() << "the avatar picture is not a picture that can be shown";
            return;
        }
        session->setAvatarPicture(fetched, picture);
        emit BridgeConnector::getInstance()->signal_updateAvatarPix();
        return;
    }
    // Reached when the address changed during the download or a picture is already there; only the
    // former starts another download.
    fetchIfMissing();
}
