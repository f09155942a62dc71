/*
 * Moves one board's pictures between their holders, the shared pool and the web proxy. A setter
 * first files the holder's shared data as pending under the item id, and a finished upload or
 * download can then move that data into the pool under the cloud address. Requests carry the id as
 * text, and the finish slots look the holder up again because it may have been deleted meanwhile.
 * Background removal needs a cloud address, so a picture without one is uploaded first while its
 * id waits in m_mattingIds.
 */
#include "UtilsPixmapMngr.h"

#include "platform/ServiceAddress.h"

#include "VyoPainterBase/interface/VyoWebProxy.h"
#include "VyoPainterBase/model/utils/PixHelperBase.h"
#include "VyoPainterBase/model/utils/UtilsPix2CosPool.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"

#include <QDir>
#include <QtDebug>

namespace VyoPainterBase {

UtilsPixmapMngr::UtilsPixmapMngr(VyoWebProxy *webProxy)
    : m_webProxy(webProxy)
{
    // Without a proxy nothing is connected. Later requests test m_webProxy again, because that
    // pointer also turns null when the proxy is destroyed.
    if (!webProxy)
        return;
    connect(webProxy, &VyoWebProxy::signalFinishUploadPix2Cos, this, &UtilsPixmapMngr::onFinishUploadPix2Cos);
    connect(webProxy, &VyoWebProxy::signalFinishDownloadPixFromCos, this,
            &UtilsPixmapMngr::onFinishDownloadPixFromCos);
    connect(webProxy, &VyoWebProxy::signalFinishMattingFinished, this, &UtilsPixmapMngr::onFinishMattingFinished);
}

UtilsPixmapMngr::~UtilsPixmapMngr()
{
    clear();
}

QPointer<VyoPixmapHelper> UtilsPixmapMngr::liveHelper(const VyoXUuid &id) const
{
    // An unknown id yields a null pointer just as a deleted holder does, so callers need only one
    // test for both.
    return m_pixmapHelpers.value(id);
}

VyoPixmapHelper *UtilsPixmapMngr::getPixmapHelper(const VyoXUuid &id)
{
    if (const QPointer<VyoPixmapHelper> helper = liveHelper(id))
        return helper.data();
    // The map keeps only a weak pointer, so the holder lives until removePixmapHelper or clear
    // deletes it. After forgetPixmapHelper neither of them reaches it any more.
    auto *helper = new VyoPixmapHelper(id);
    m_pixmapHelpers.insert(id, helper);
    return helper;
}

void UtilsPixmapMngr::release(VyoPixmapHelper *helper)
{
    UtilsPix2CosPool::instance().releaseSharedData(helper->getUrl(), helper->getSharedData());
}

void UtilsPixmapMngr::removePixmapHelper(const VyoXUuid &id)
{
    const QPointer<VyoPixmapHelper> helper = liveHelper(id);
    if (!helper)
        return;
    // Releasing reads the address and the shared data from the holder, so it has to happen before
    // the delete.
    release(helper);
    m_pixmapHelpers.remove(id);
    delete helper.data();
}

void UtilsPixmapMngr::forgetPixmapHelper(const VyoXUuid &id)
{
    if (liveHelper(id))
        m_pixmapHelpers.remove(id);
}

void UtilsPixmapMngr::clear()
{
    m_downloadCount = 0;
    m_mattingIds.clear();
    // The copied list holds weak pointers: a holder that vanishes during the loops reads as null,
    // and deleting null does nothing. Every live holder gives up its pool use before the first one
    // is deleted.
    const QList<QPointer<VyoPixmapHelper>> helpers = m_pixmapHelpers.values();
    for (const QPointer<VyoPixmapHelper> &helper : helpers) {
        if (helper)
            release(helper);
    }
    for (const QPointer<VyoPixmapHelper> &helper : helpers)
        delete helper.data();
    m_pixmapHelpers.clear();
    m_pendingData.clear();
}

void UtilsPixmapMngr::registerSharedData(VyoPixmapHelper *helper)
{
    // Gives the holder shared data if it has none, then files that same object as pending, so that
    // the finish slots can find it by id. A second call for the same id replaces the pending
    // entry.
    std::shared_ptr<PixHelperBase> shared = helper->getSharedData();
    if (!shared) {
        shared = std::make_shared<PixHelperBase>();
        helper->setSharedData(shared);
    } else if (shared->hasPixmap() && !helper->getUrl().isEmpty()) {
        UtilsPix2CosPool::instance().addSharedData(helper->getUrl(), shared);
    }
    m_pendingData.insert(helper->getId(), shared);
}

void UtilsPixmapMngr::setPixmapSource(QPointer<VyoPixmapHelper> helper, const QString &url, bool isFullUrl)
{
    if (!helper)
        return;
    if (!url.isEmpty()) {
        // A picture already pooled under the address is taken over at once. The use counted here
        // is given back by release when the holder is removed.
        if (const std::shared_ptr<PixHelperBase> pooled = UtilsPix2CosPool::instance().getSharedData(url)) {
            helper->setSharedData(pooled);
            pooled->increaseUseCount();
        }
    }
    registerSharedData(helper);
    helper->setCosUrl(url, isFullUrl);
}

void UtilsPixmapMngr::setPixmapData(QPointer<VyoPixmapHelper> helper, const QByteArray &bytes)
{
    if (!helper)
        return;
    registerSharedData(helper);
    helper->setPixData(bytes);
}

void UtilsPixmapMngr::setOriginData(QPointer<VyoPixmapHelper> helper, const QByteArray &bytes)
{
    if (!helper)
        return;
    registerSharedData(helper);
    helper->setOriginData(bytes);
}

void UtilsPixmapMngr::setPixmap(QPointer<VyoPixmapHelper> helper, const QPixmap &pixmap)
{
    if (!helper)
        return;
    registerSharedData(helper);
    helper->setPixmap(pixmap);
}

void UtilsPixmapMngr::asyncUploadPix2Cos(const VyoXUuid &id)
{
    const QPointer<VyoPixmapHelper> helper = liveHelper(id);
    if (!helper)
        return;
    // A picture that already has an address needs no transfer. The finish slot is called directly,
    // so its outcome is handled before this method returns.
    if (!helper->getUrl().isEmpty()) {
        onFinishUploadPix2Cos(id.toString(), true, helper->getUrl());
        return;
    }
    if (m_webProxy)
        m_webProxy->asyncUploadPix2Cos(id.toString(), helper->getPixmap());
}

void UtilsPixmapMngr::onFinishUploadPix2Cos(const QString &id, bool isSucceed, const QString &cosUrl)
{
    const VyoXUuid uuid(id);
    if (isSucceed) {
        if (const QPointer<VyoPixmapHelper> helper = liveHelper(uuid)) {
            const std::shared_ptr<PixHelperBase> pending = m_pendingData.value(uuid);
            // Only data that already holds a picture enters the pool. Otherwise the entry stays
            // pending, and a later download can still fill it.
            if (pending && pending->hasPixmap()) {
                UtilsPix2CosPool::instance().addSharedData(cosUrl, pending);
                m_pendingData.remove(uuid);
            }
            helper->setCosUrl(cosUrl, true);
        }
        // For an id waiting for background removal the upload is just the first step: the new
        // address goes on to the proxy and no upload signal is sent. The id stays listed until the
        // removal itself reports.
        if (m_mattingIds.contains(uuid)) {
            if (m_webProxy)
                m_webProxy->mattingPixmap(id, cosUrl);
            return;
        }
    } else if (m_mattingIds.contains(uuid)) {
        // A failed upload also ends the waiting removal, so it is reported as a failed removal and
        // not as a failed upload.
        onFinishMattingFinished(id, false, cosUrl);
        return;
    }
    qInfo() << "black baord image upLoad status" << id << "status" << isSucceed << "cosurl" << cosUrl;
    emit signalFinishUploadPix2Cos(uuid, isSucceed);
}

QString UtilsPixmapMngr::downloadAddress(const QString &cosUrl) const
{
    // Splits the address into a prefix and the rest, at a double slash or else at a backslash.
    // With the prefix "x:" mapped to a base B, the parts "x:" and "host/a.png" give B followed by
    // "/a.png"; a rest without a slash is appended whole. An address that does not split into
    // exactly two parts, or whose prefix is not in the map, comes back unchanged.
    QStringList parts = cosUrl.split(QStringLiteral("//"), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() != 2)
        parts = cosUrl.split(QStringLiteral("\\"), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() != 2 || !m_cosDownloadDomain.contains(parts.first()))
        return cosUrl;
    const QString &rest = parts.last();
    const int slash = rest.indexOf(QLatin1Char('/'));
    return m_cosDownloadDomain.value(parts.first()) + (slash < 0 ? rest : rest.mid(slash));
}

void UtilsPixmapMngr::downloadPixmap(const VyoXUuid &id)
{
    const QPointer<VyoPixmapHelper> helper = liveHelper(id);
    if (!helper)
        return;
    if (helper->hasPixmap()) {
        emit signalFinishDownloadPixFromCos(id, true);
        return;
    }
    // The running download will report for this id, so a second request is neither sent nor
    // counted.
    if (helper->isDownloading())
        return;
    const QString address = downloadAddress(helper->getUrl());
    if (address.isEmpty())
        return;
    // A board file or a skin description names the address: nothing but a
    // web service address leaves for the host's downloader.
    QString why;
    if (!ServiceAddress::isAllowed(QUrl(address), &why)) {
        qWarning() << "board picture address refused:" << QUrl(address).toString(QUrl::RemoveUserInfo) << why;
        return;
    }
    // The pool is searched under the holder's own address, not the rewritten download address. A
    // hit with data is reported immediately and leaves the download count alone.
    const std::shared_ptr<PixHelperBase> pooled = UtilsPix2CosPool::instance().getSharedData(helper->getUrl());
    if (pooled && !pooled->getPixData().isEmpty()) {
        pooled->increaseUseCount();
        helper->setSharedData(pooled);
        emit signalFinishDownloadPixFromCos(id, true);
        return;
    }
    // Counted and marked before the proxy is called, so that even an answer arriving within that
    // call finds the download registered.
    ++m_downloadCount;
    helper->setDownloading();
    if (m_webProxy)
        m_webProxy->downloadPixFromCos(id.toString(), address, helper->isFullUrl());
}

void UtilsPixmapMngr::onFinishDownloadPixFromCos(const QString &id, bool isSucceed, const QByteArray &pix)
{
    const VyoXUuid uuid(id);
    const QPointer<VyoPixmapHelper> helper = liveHelper(uuid);
    if (isSucceed && helper) {
        // The received bytes are stored only while the id has a pending entry, which the setters
        // create through registerSharedData.
        if (const std::shared_ptr<PixHelperBase> pending = m_pendingData.value(uuid)) {
            UtilsPix2CosPool &pool = UtilsPix2CosPool::instance();
            // Another item may have pooled the same address in the meantime. The holder then joins
            // that picture; otherwise its own pending data becomes the pool entry.
            if (const std::shared_ptr<PixHelperBase> pooled = pool.getSharedData(helper->getUrl())) {
                pooled->increaseUseCount();
                helper->setSharedData(pooled);
            } else {
                pool.addSharedData(helper->getUrl(), pending);
            }
            helper->setPixData(pix);
            m_pendingData.remove(uuid);
        }
        qInfo() << "black board pixmap download success cos url" << helper->getUrl() << id;
    } else if (isSucceed) {
        qWarning() << "download pixmap from cos: id don't exist -- " << id;
    } else {
        qWarning() << "download pixmap from cos: failed -- " << id;
    }
    emit signalFinishDownloadPixFromCos(uuid, isSucceed);
    // Failures and answers for absent holders count down too. With three downloads running,
    // finishDownload follows the third answer, after that item's own signal.
    if (--m_downloadCount < 1)
        emit finishDownload();
}

void UtilsPixmapMngr::mattingPixmap(const VyoXUuid &id)
{
    const QPointer<VyoPixmapHelper> helper = liveHelper(id);
    if (!helper || !m_webProxy)
        return;
    if (helper->getUrl().isEmpty()) {
        // Listed before the upload starts, because onFinishUploadPix2Cos recognises by this entry
        // that the removal still has to follow.
        m_mattingIds.append(id);
        m_webProxy->asyncUploadPix2Cos(id.toString(), helper->getPixmap());
        return;
    }
    m_webProxy->mattingPixmap(id.toString(), helper->getUrl());
}

void UtilsPixmapMngr::onFinishMattingFinished(const QString &id, bool isSucceed, const QString &newImageUrl)
{
    const VyoXUuid uuid(id);
    // An id can be listed twice if removal is requested again before its upload finishes, so all
    // its entries go.
    m_mattingIds.removeAll(uuid);
    emit signalMattingFinished(uuid, isSucceed, newImageUrl);
}

void UtilsPixmapMngr::setLocalPath(const QString &path)
{
    // Creates the folder together with any missing parents.
    QDir().mkpath(path);
    m_localPath = path;
}

} // namespace VyoPainterBase
