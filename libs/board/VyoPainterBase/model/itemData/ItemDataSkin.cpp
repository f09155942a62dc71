/*
 * Shows a board skin whose picture comes either from data at hand or from a download.
 * applySkinInfo reads the JSON description, settles the address and acts by mode; it needs the
 * pixmap helper set beforehand. Downloads go through fetch. When there is no address, or a watched
 * download fails, the web proxy is asked for one by file id, and the answer comes back through
 * onFileUrlByFileId, which fetches again.
 */
#include "ItemDataSkin.h"

#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoWebProxy.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/utils/PixHelperBase.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"

#include <QGraphicsItem>
#include <QJsonDocument>

namespace VyoPainterBase {

namespace {

bool isWebHost(const QString &host)
{
    // This looks for the text anywhere in the host, so https matches too.
    return !host.isEmpty() && host.contains(QLatin1String("http"));
}

} // namespace

ItemDataSkin::ItemDataSkin(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                           const QVector<qreal> &dashPattern)
    : BaseItemData(itemType, id, zValue, lineWidth, color, dashPattern)
{
    makeView(ViewKind::Skin);
}

ItemDataSkin::~ItemDataSkin()
{
    if (m_webProxy)
        disconnect(m_webProxy, &VyoWebProxy::responseFileUrlByFileId, this, nullptr);
    // The skin disposes of the helper it was given; deleteLater leaves the deletion to the event
    // loop, so calls still running can finish with it.
    if (m_pixmapHelper)
        m_pixmapHelper->deleteLater();
}

void ItemDataSkin::setRotation(double degrees)
{
    setRotationValue(degrees);
}

void ItemDataSkin::setGeometry(const QPointF &topLeft, double width, double height)
{
    // The size is kept even when there is no view to show it.
    setBoundSize(width, height);
    QGraphicsItem *graphics = getGraphicsItem();
    auto *view = viewAs<View>();
    if (!graphics || !view)
        return;
    graphics->setPos(topLeft);
    view->setRect(QRectF(topLeft, QSizeF(width, height)));
    setBoundingRect(graphics->sceneBoundingRect().united(getBoundingRect()));
}

void ItemDataSkin::setPixmapHelper(VyoPixmapHelper *helper)
{
    m_pixmapHelper = helper;
    // A helper that already carries shared data keeps it; only one without gets a new block.
    if (helper && !helper->getSharedData())
        helper->setSharedData(std::make_shared<PixHelperBase>());
}

VyoWebProxy *ItemDataSkin::webProxy()
{
    // The proxy is looked up when first needed and then kept. The result is null while there is no
    // controller or it offers no services, so callers must check it.
    if (!m_webProxy && m_controller) {
        if (const QPointer<VyoInterfaceMngr> services = m_controller->getInterfaceMngr())
            m_webProxy = services->getWebProxy();
    }
    return m_webProxy.data();
}

void ItemDataSkin::fetch(const QString &url)
{
    UtilsPixmapMngr *pictures = m_controller ? m_controller->getPixmapMngr() : nullptr;
    if (!pictures || !m_pixmapHelper)
        return;
    // The download is asked for by item id alone, so the address has to be registered first.
    pictures->setPixmapSource(m_pixmapHelper, url, true);
    pictures->downloadPixmap(getId());
}

void ItemDataSkin::askForFileUrl()
{
    VyoWebProxy *proxy = webProxy();
    if (!proxy)
        return;
    // Connecting before the request means an immediate answer is not missed, and the unique
    // connection keeps repeated requests from running the slot several times.
    connect(proxy, &VyoWebProxy::responseFileUrlByFileId, this, &ItemDataSkin::onFileUrlByFileId,
            Qt::UniqueConnection);
    proxy->requestGetClouddiskFilesInfoByHomeworkFileId(m_fileId);
}

void ItemDataSkin::applySkinInfo(QPointer<BoardControl> controller, int mode, QByteArray skinInfo)
{
    // This must be stored first, since webProxy and fetch both work through m_controller.
    m_controller = controller;
    UtilsPixmapMngr *pictures = controller ? controller->getPixmapMngr() : nullptr;
    if (!pictures || !m_pixmapHelper)
        return;
    // Bytes that are not valid JSON give an empty object, so the address and file id below simply
    // come out empty.
    const QJsonObject description = QJsonDocument::fromJson(skinInfo).object();
    const QJsonObject cosFile = description.value(QStringLiteral("cosFile")).toObject();
    m_url = cosFile.value(QStringLiteral("url")).toString();
    const QString host = cosFile.value(QStringLiteral("host")).toString();
    // A host with a web scheme is joined to the path with exactly one slash added if it lacks one.
    // Otherwise the homework entry replaces the address and supplies the file id.
    if (isWebHost(host)) {
        m_url = host + (host.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + m_url;
    } else {
        const QJsonObject homework = description.value(QStringLiteral("homework")).toObject();
        m_url = homework.value(QStringLiteral("url")).toString();
        m_fileId = homework.value(QStringLiteral("fileID")).toString();
    }

    // Only the low byte selects the mode, so 0x102 acts like 2.
    switch (mode & 0xff) {
    case SkinModeEmbedded:
        // With no picture data in the helper yet, the bytes passed in are handed on as the data
        // themselves.
        if (m_pixmapHelper->getPixData().isEmpty()) {
            pictures->setPixmapData(m_pixmapHelper, skinInfo);
            return;
        }
        // The test is for https, so a plain http address is converted by the proxy here, unlike in
        // the cloud case.
        if (!m_url.isEmpty() && !m_url.contains(QLatin1String("https"))) {
            if (VyoWebProxy *proxy = webProxy()) {
                m_url = proxy->getUrlByWithoutCdn(m_url);
                m_pixmapHelper->setCosUrl(m_url, true);
                pictures->setPixmapSource(m_pixmapHelper, m_url, true);
            }
        }
        pictures->setPixmapData(m_pixmapHelper, m_pixmapHelper->getPixData());
        return;
    case SkinModeCloud:
        // An address the helper already has is not fetched again.
        if (m_pixmapHelper->getUrl() != m_url && isWebHost(host)) {
            fetch(m_url);
            return;
        }
        if (!webProxy())
            return;
        if (m_url.isEmpty()) {
            askForFileUrl();
            return;
        }
        // m_webProxy can be used directly because the webProxy() check above has filled it.
        if (!m_url.contains(QLatin1String("http")))
            m_url = m_webProxy->getUrlByWithoutCdn(m_url);
        if (m_pixmapHelper->getUrl() != m_url) {
            fetch(m_url);
            connect(pictures, &UtilsPixmapMngr::signalFinishDownloadPixFromCos, this,
                    &ItemDataSkin::onDownloadFinished, Qt::UniqueConnection);
        }
        return;
    default:
        return;
    }
}

void ItemDataSkin::onDownloadFinished(VyoPainterBase::VyoXUuid id, bool ok)
{
    Q_UNUSED(id)
    if (ok && m_controller) {
        updateCacheMode();
        m_controller->addDirtyRect(boundingRect());
        m_controller->flushDirtyRect();
        return;
    }
    // A failed download falls back on the file id to obtain another address.
    if (!ok)
        askForFileUrl();
}

void ItemDataSkin::onFileUrlByFileId(const QString &fileId, const QString &url)
{
    // The proxy's signal reaches every connected skin, so answers for other file ids are dropped,
    // as are empty addresses.
    if (!m_controller || !m_webProxy || fileId != m_fileId || url.isEmpty() || !m_pixmapHelper)
        return;
    m_url = m_webProxy->getUrlByWithoutCdn(url);
    if (m_pixmapHelper->getUrl() != m_url)
        fetch(m_url);
}

QJsonObject ItemDataSkin::toJson() const
{
    return QJsonObject{{QStringLiteral("fileId"), m_fileId},
                       {QStringLiteral("url"), m_url},
                       {QStringLiteral("angle"), int(quint16(int(getRotation())))}};
}

} // namespace VyoPainterBase
