#include "ItemDataAudio.h"

#include "VyoPainterBase/model/utils/JsonUtils.h"
#include "VyoPainterBase/view/itemView/ItemViewAudio.h"

#include <QDataStream>
#include <QDateTime>

namespace VyoPainterBase {

namespace {

const QString kAudioHomeworkKey = QStringLiteral("homework");
const QString kAudioFileIdKey = QStringLiteral("fileID");
const QString kAudioUrlKey = QStringLiteral("url");

} // namespace

ItemDataAudio::ItemDataAudio(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                             const QVector<qreal> &dashPattern)
    : BaseItemData(itemType, id, zValue, lineWidth, color, dashPattern)
{
    setItemView(new ItemViewAudio(this));
}

void ItemDataAudio::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    out << float(normalizeX(pos().x(), pageWidth)) << float(normalizeY(pos().y(), boardHeight))
        << float(normalizeX(getBoundWidth(), pageWidth)) << float(normalizeY(getBoundHeight(), boardHeight))
        << quint16(qBound(0, m_duration, kMaxRecordDuration)) << m_fileName << m_flag << m_sourceKind << toJson();
}

QVector<VyoXTabletPoint> ItemDataAudio::getPoints() const
{
    const int now = int(QDateTime::currentMSecsSinceEpoch());
    return {VyoXTabletPoint(m_startPos, now, QPointF()),
            VyoXTabletPoint(m_startPos + QPointF(getBoundWidth(), getBoundHeight()), now, QPointF())};
}

void ItemDataAudio::setMediaInfo(const QPointF &place, double width, double height, int duration,
                                 const QByteArray &fileName, quint8 flag, quint8 sourceKind, const QByteArray &data)
{
    m_duration = duration;
    m_fileName = fileName;
    m_flag = flag;
    m_sourceKind = sourceKind;
    m_startPos = place;
    setOrigin(place);
    setBoundSize(width, height);
    if (sourceKind == kSourceKindJson) {
        const QJsonObject attached = jsonObjectFromString(QString::fromUtf8(data));
        if (attached.contains(kAudioHomeworkKey)) {
            const QJsonObject homework = attached.value(kAudioHomeworkKey).toObject();
            m_fileId = homework.value(kAudioFileIdKey).toString();
            m_url = homework.value(kAudioUrlKey).toString();
        }
    }
    if (ItemViewAudio *view = audioView()) {
        view->setPos(0, 0);
        const QRectF box(place, QSizeF(getBoundWidth(), getBoundHeight()));
        view->setBoundingRect(box);
        view->setAudioInfo(m_url, m_duration);
        setBoundingRect(box);
    }
    updateGeometry();
}

void ItemDataAudio::setSource(const QString &url, const QString &fileName, int duration)
{
    m_url = url;
    m_fileName = fileName.toUtf8();
    m_duration = duration;
    if (ItemViewAudio *view = audioView()) {
        view->setAudioInfo(url, duration);
        setBoundingRect(view->sceneBoundingRect());
    }
}

QByteArray ItemDataAudio::toJson() const
{
    const QJsonObject homework{{kAudioFileIdKey, m_fileId}, {kAudioUrlKey, m_url}};
    return jsonObjectToString(QJsonObject{{kAudioHomeworkKey, homework}});
}

ItemViewAudio *ItemDataAudio::audioView() const
{
    return dynamic_cast<ItemViewAudio *>(getItemView());
}

} // namespace VyoPainterBase
