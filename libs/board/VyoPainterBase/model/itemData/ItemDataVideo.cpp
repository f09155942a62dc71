#include "ItemDataVideo.h"

#include "VyoPainterBase/model/utils/JsonUtils.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"
#include "VyoPainterBase/view/itemView/ItemViewVideo.h"

#include <QDataStream>
#include <QDateTime>

namespace VyoPainterBase {

namespace {

const QString kVideoHomeworkKey = QStringLiteral("homework");
const QString kVideoFileIdKey = QStringLiteral("fileID");
const QString kVideoUrlKey = QStringLiteral("url");
const QString kVideoThumbnailKey = QStringLiteral("thumbnail");

} // namespace

ItemDataVideo::ItemDataVideo(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                             const QVector<qreal> &dashPattern)
    : BaseItemData(itemType, id, zValue, lineWidth, color, dashPattern)
{
    setItemView(new ItemViewVideo(this));
}

ItemDataVideo::~ItemDataVideo()
{
    if (m_pixmapHelper)
        m_pixmapHelper->deleteLater();
}

void ItemDataVideo::setPixmapHelper(VyoPixmapHelper *helper)
{
    m_pixmapHelper = helper;
}

void ItemDataVideo::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    // A longer video is stored as the longest the field holds, not wrapped.
    out << float(normalizeX(pos().x(), pageWidth)) << float(normalizeY(pos().y(), boardHeight))
        << float(normalizeX(getBoundWidth(), pageWidth)) << float(normalizeY(getBoundHeight(), boardHeight))
        << quint16(qBound(0, m_duration, kMaxRecordDuration)) << m_fileName << m_flag << m_sourceKind << toJson();
}

QVector<VyoXTabletPoint> ItemDataVideo::getPoints() const
{
    const int now = int(QDateTime::currentMSecsSinceEpoch());
    return {VyoXTabletPoint(m_startPos, now, QPointF()),
            VyoXTabletPoint(m_startPos + QPointF(getBoundWidth(), getBoundHeight()), now, QPointF())};
}

void ItemDataVideo::setMediaInfo(QPointer<UtilsPixmapMngr> pictures, const QPointF &place, double width,
                                 double height, int duration, const QByteArray &fileName, quint8 flag,
                                 quint8 sourceKind, const QByteArray &extra)
{
    m_duration = duration;
    m_fileName = fileName;
    m_flag = flag;
    m_sourceKind = sourceKind;
    m_startPos = place;
    setOrigin(place);
    setBoundSize(width, height);
    if (sourceKind == kSourceKindJson) {
        const QJsonObject attached = jsonObjectFromString(QString::fromUtf8(extra));
        if (attached.contains(kVideoHomeworkKey)) {
            const QJsonObject homework = attached.value(kVideoHomeworkKey).toObject();
            m_fileId = homework.value(kVideoFileIdKey).toString();
            m_url = homework.value(kVideoUrlKey).toString();
            m_thumbnail = homework.value(kVideoThumbnailKey).toString();
        }
    }
    if (ItemViewVideo *view = videoView()) {
        const QRectF card(place, QSizeF(getBoundWidth(), getBoundHeight()));
        view->setPos(0, 0);
        view->setRect(card);
        view->setDuration(m_duration);
        setBoundingRect(card);
    }
    requestCover(pictures, m_thumbnail);
    updateGeometry();
}

void ItemDataVideo::setSource(QPointer<UtilsPixmapMngr> pictures, const QString &url, const QString &fileName,
                              const QString &thumbnail, int duration)
{
    m_url = url;
    m_fileName = fileName.toUtf8();
    m_duration = duration;
    m_thumbnail = thumbnail;
    if (ItemViewVideo *view = videoView()) {
        view->setDuration(duration);
        setBoundingRect(view->sceneBoundingRect());
    }
    requestCover(pictures, thumbnail);
}

void ItemDataVideo::requestCover(QPointer<UtilsPixmapMngr> pictures, const QString &url)
{
    // The picture manager applies its address rule before fetching.
    if (!m_pixmapHelper || !pictures || url.isEmpty())
        return;
    pictures->setPixmapSource(m_pixmapHelper, url, false);
    pictures->downloadPixmap(getId());
}

void ItemDataVideo::applyCover()
{
    ItemViewVideo *view = videoView();
    if (m_pixmapHelper && view)
        view->setCover(m_pixmapHelper->getPixmap());
}

QByteArray ItemDataVideo::toJson() const
{
    const QJsonObject homework{
        {kVideoFileIdKey, m_fileId}, {kVideoUrlKey, m_url}, {kVideoThumbnailKey, m_thumbnail}};
    return jsonObjectToString(QJsonObject{{kVideoHomeworkKey, homework}});
}

ItemViewVideo *ItemDataVideo::videoView() const
{
    return dynamic_cast<ItemViewVideo *>(getItemView());
}

} // namespace VyoPainterBase
