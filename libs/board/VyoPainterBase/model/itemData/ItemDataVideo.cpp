/*
 * Fills a video card and fetches its cover in two steps. setMediaInfo or setSource stores the
 * details, passes them to the view if there is one and asks the picture manager for the cover;
 * applyCover later copies the picture from the helper to the view. The helper has to be set before
 * the cover is requested.
 */
#include "ItemDataVideo.h"

#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"

#include <QGraphicsItem>

namespace VyoPainterBase {

namespace {

const QString kThumbnailKey = QStringLiteral("thumbnail");

} // namespace

ItemDataVideo::ItemDataVideo(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                             const QVector<qreal> &dashPattern)
    : ItemDataMedia(itemType, id, zValue, lineWidth, color, dashPattern)
{
    makeView(ViewKind::Video);
}

ItemDataVideo::~ItemDataVideo()
{
    // Deletion waits for the event loop, so a call still running inside the helper can finish. The
    // guarded pointer is null if the helper has already gone.
    if (m_pixmapHelper)
        m_pixmapHelper->deleteLater();
}

void ItemDataVideo::setPixmapHelper(VyoPixmapHelper *helper)
{
    m_pixmapHelper = helper;
}

void ItemDataVideo::setMediaInfo(QPointer<UtilsPixmapMngr> pictures, const QPointF &place, double width,
                                 double height, int duration, const QByteArray &fileName, quint8 flag,
                                 quint8 sourceKind, const QByteArray &extra)
{
    const QJsonObject homework = takeMediaInfo(place, width, height, duration, fileName, flag, sourceKind, extra);
    // An empty description keeps the present thumbnail, while one without the key sets it to an
    // empty string, and then no cover is requested.
    if (!homework.isEmpty())
        m_thumbnail = homework.value(kThumbnailKey).toString();
    QGraphicsItem *graphics = getGraphicsItem();
    auto *view = viewAs<View>();
    if (graphics && view) {
        graphics->setPos(0, 0);
        view->setRect(mediaBox());
        view->setDuration(getDuration());
        setBoundingRect(mediaBox());
    }
    requestCover(pictures, m_thumbnail);
    updateGeometry();
}

void ItemDataVideo::setSource(QPointer<UtilsPixmapMngr> pictures, const QString &url, const QString &fileName,
                              const QString &thumbnail, int duration)
{
    takeSource(url, fileName, duration);
    m_thumbnail = thumbnail;
    QGraphicsItem *graphics = getGraphicsItem();
    auto *view = viewAs<View>();
    if (graphics && view) {
        view->setDuration(duration);
        setBoundingRect(graphics->sceneBoundingRect());
    }
    requestCover(pictures, thumbnail);
}

// Without a helper, a manager or an address the request is dropped silently and is not repeated
// later.
void ItemDataVideo::requestCover(QPointer<UtilsPixmapMngr> pictures, const QString &url)
{
    // The picture manager applies its address rule before fetching.
    if (!m_pixmapHelper || !pictures || url.isEmpty())
        return;
    // The source is set first because the download call names only the item's id, not the address.
    pictures->setPixmapSource(m_pixmapHelper, url, false);
    pictures->downloadPixmap(getId());
}

// Requesting a cover does not show it; this has to be called once the helper holds the picture.
void ItemDataVideo::applyCover()
{
    auto *view = viewAs<View>();
    if (m_pixmapHelper && view)
        view->setCover(m_pixmapHelper->getPixmap());
}

void ItemDataVideo::addHomeworkKeys(QJsonObject &homework) const
{
    // Written under the same key that setMediaInfo reads, so the cover's address survives a round
    // trip.
    homework.insert(kThumbnailKey, m_thumbnail);
}

} // namespace VyoPainterBase
