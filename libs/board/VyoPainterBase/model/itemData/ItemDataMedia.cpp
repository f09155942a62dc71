/*
 * Holds the description and box of a media file and turns them into a record. takeMediaInfo()
 * fills the fields and places the box, while takeSource() later replaces only the address, name
 * and duration. writeData() writes them back in a fixed order, ending with the JSON from toJson(),
 * to which a derived class adds keys through addHomeworkKeys().
 */
#include "ItemDataMedia.h"

#include "VyoPainterBase/model/utils/JsonUtils.h"

#include <QDataStream>
#include <QDateTime>

namespace VyoPainterBase {

namespace {

const QString kHomeworkKey = QStringLiteral("homework");
const QString kFileIdKey = QStringLiteral("fileID");
const QString kUrlKey = QStringLiteral("url");

} // namespace

void ItemDataMedia::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    // Durations are clamped to the field: 70000 is written as 65535 and a negative one as 0. The
    // JSON is written whatever the source kind is.
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    // A longer file is stored as the longest the field holds, not wrapped.
    out << float(normalizeX(pos().x(), pageWidth)) << float(normalizeY(pos().y(), boardHeight))
        << float(normalizeX(getBoundWidth(), pageWidth)) << float(normalizeY(getBoundHeight(), boardHeight))
        << quint16(qBound(0, m_duration, kMaxRecordDuration)) << m_fileName << m_flag << m_sourceKind << toJson();
}

QVector<VyoXTabletPoint> ItemDataMedia::getPoints() const
{
    // Read once, so that both corners carry the same time.
    const int now = int(QDateTime::currentMSecsSinceEpoch());
    return {VyoXTabletPoint(m_startPos, now, QPointF()),
            VyoXTabletPoint(m_startPos + QPointF(getBoundWidth(), getBoundHeight()), now, QPointF())};
}

QByteArray ItemDataMedia::toJson() const
{
    QJsonObject homework{{kFileIdKey, m_fileId}, {kUrlKey, m_url}};
    // Called after the two common keys are set, so an override sees them and can add its own.
    addHomeworkKeys(homework);
    return jsonObjectToString(QJsonObject{{kHomeworkKey, homework}});
}

// Returns the homework object so that a derived class can read the keys it added in
// addHomeworkKeys().
QJsonObject ItemDataMedia::takeMediaInfo(const QPointF &place, double width, double height, int duration,
                                         const QByteArray &fileName, quint8 flag, quint8 sourceKind,
                                         const QByteArray &extra)
{
    m_duration = duration;
    m_fileName = fileName;
    m_flag = flag;
    m_sourceKind = sourceKind;
    m_startPos = place;
    setOrigin(place);
    setBoundSize(width, height);
    if (sourceKind != kSourceKindJson)
        return {};
    const QJsonObject attached = jsonObjectFromString(QString::fromUtf8(extra));
    // Without a homework object the old file id and address stay. With one that lacks a key,
    // toString() yields an empty string and that value is cleared.
    if (!attached.contains(kHomeworkKey))
        return {};
    const QJsonObject homework = attached.value(kHomeworkKey).toObject();
    m_fileId = homework.value(kFileIdKey).toString();
    m_url = homework.value(kUrlKey).toString();
    return homework;
}

void ItemDataMedia::takeSource(const QString &url, const QString &fileName, int duration)
{
    m_url = url;
    m_fileName = fileName.toUtf8();
    m_duration = duration;
}

QRectF ItemDataMedia::mediaBox() const
{
    // Built on the corner last passed to takeMediaInfo(), whereas writeData() stores pos().
    return QRectF(m_startPos, QSizeF(getBoundWidth(), getBoundHeight()));
}

} // namespace VyoPainterBase
