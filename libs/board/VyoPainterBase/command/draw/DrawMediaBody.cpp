/*
 * Carries the picture, media and update parts of a draw command between setters, a binary stream
 * and board items. The three parts are separate groups of fields, each filled by its own setter or
 * reader and sent by its own writer, and a reader must take the fields in exactly the order its
 * writer sends them. Picture and media sizes are normalized by the command's frame on writing and
 * denormalized on reading. For a picture, the data kind decides what the bytes mean: a stamp code,
 * embedded image data or a JSON reference to a URL.
 */
#include "DrawMediaBody.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/model/itemData/ItemDataAudio.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmapHomeworkRight.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmapHomeworkWrong.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmapInternalCode.h"
#include "VyoPainterBase/model/itemData/ItemDataVideo.h"
#include "VyoPainterBase/model/utils/JsonUtils.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"

#include <QDataStream>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace VyoPainterBase {

// Keeps the code twice: as a number for building the item, and as two big-endian bytes for the
// stream. Code 5 becomes the bytes 00 05, which readPicture turns back into 5.
void DrawMediaBody::setCode(quint8 code, const QSize &size)
{
    m_pictureReserved = 0;
    m_pictureWidth = size.width();
    m_pictureHeight = size.height();
    m_pictureDataKind = ItemDataPixmap::PixmapKindStamp;
    m_pictureCode = code;
    m_pictureData.clear();
    QDataStream out(&m_pictureData, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out << qint16(code);
}

// Leaves the stamp code untouched; setCode is the setter that keeps code and bytes in step.
void DrawMediaBody::setPicture(double width, double height, quint8 kind, const QByteArray &pictureData,
                               const QByteArray &originData)
{
    m_pictureReserved = 0;
    m_pictureWidth = width;
    m_pictureHeight = height;
    m_pictureDataKind = kind;
    m_pictureData = pictureData;
    m_originPicture = originData;
}

void DrawMediaBody::setUpdate(const VyoPixmapHelper *helper)
{
    m_updateReserved = 0;
    // A URL is sent only when the helper both uses one and has one. Otherwise the pixel data goes
    // out embedded, and a null helper gives an embedded update with no bytes.
    if (helper && helper->isUseCosUrl() && !helper->getUrl().isEmpty()) {
        m_updateDataKind = ItemDataPixmap::PixmapKindCloudSaved;
        m_updateData = pictureReference(helper->getUrl(), helper->isFullUrl());
    } else {
        m_updateDataKind = ItemDataPixmap::PixmapKindEmbedded;
        m_updateData = helper ? helper->getPixData() : QByteArray();
    }
}

void DrawMediaBody::setMedia(double width, double height, quint32 value, const QByteArray &data, quint8 flag,
                             quint8 sourceKind, const QByteArray &extra)
{
    m_mediaWidth = width;
    m_mediaHeight = height;
    m_mediaValue = value;
    m_mediaData = data;
    m_mediaFlag = flag;
    m_mediaSourceKind = sourceKind;
    m_mediaExtra = extra;
}

// Copies the update part alone, so this body keeps its own picture and media fields.
void DrawMediaBody::takeUpdate(const DrawMediaBody &next)
{
    m_updateReserved = next.m_updateReserved;
    m_updateDataKind = next.m_updateDataKind;
    m_updateData = next.m_updateData;
}

// ---- wire ----

void DrawMediaBody::writePicture(QDataStream &out, const CommandBase &frame) const
{
    out << frame.normalizeX(m_pictureWidth) << frame.normalizeY(m_pictureHeight) << m_pictureReserved
        << m_pictureDataKind;
    // With no picture data the original stands in for it, and the same bytes then go out twice: an
    // original of 10 bytes is written once here and once more in its own field below.
    const QByteArray &picture = m_pictureData.isEmpty() ? m_originPicture : m_pictureData;
    // The size is written by hand because QDataStream would mark a null QByteArray with length
    // 0xFFFFFFFF; this way null and empty both give 0.
    out << quint32(picture.size());
    out.writeRawData(picture.constData(), picture.size());
    out << quint32(m_originPicture.size());
    out.writeRawData(m_originPicture.constData(), m_originPicture.size());
}

void DrawMediaBody::writeMedia(QDataStream &out, const CommandBase &frame) const
{
    out << frame.normalizeX(m_mediaWidth) << frame.normalizeY(m_mediaHeight) << m_mediaValue << m_mediaData
        << m_mediaFlag << m_mediaSourceKind << m_mediaExtra;
}

void DrawMediaBody::writeUpdate(QDataStream &out) const
{
    out << m_updateReserved << m_updateDataKind << quint32(m_updateData.size());
    out.writeRawData(m_updateData.constData(), m_updateData.size());
}

void DrawMediaBody::readPicture(QDataStream &in, const CommandBase &frame)
{
    double pictureWidth = 0.0;
    double pictureHeight = 0.0;
    in >> pictureWidth >> pictureHeight >> m_pictureReserved >> m_pictureDataKind;
    // The raw sizes are checked before they are converted to board units at the end. The method
    // returns nothing, so a read that runs short shows only in the stream's status.
    CommandBase::requireFinite(in, {pictureWidth, pictureHeight});
    if (CommandBase::readByteArray(in, m_pictureData) && m_pictureDataKind == ItemDataPixmap::PixmapKindStamp) {
        QDataStream code(m_pictureData);
        code.setByteOrder(QDataStream::BigEndian);
        qint16 value = 0;
        code >> value;
        // Only the low byte counts, so 0x0105 gives code 5. Data shorter than two bytes leaves
        // value at 0.
        m_pictureCode = quint8(value & 0xFF);
    }
    CommandBase::readByteArray(in, m_originPicture);
    m_pictureWidth = frame.denormalizeX(pictureWidth);
    m_pictureHeight = frame.denormalizeY(pictureHeight);
}

// The media value is stored as read, not bounded, so that writeMedia sends the same number on; the
// limit is applied only when an item is filled.
void DrawMediaBody::readMedia(QDataStream &in, const CommandBase &frame)
{
    double mediaWidth = 0.0;
    double mediaHeight = 0.0;
    in >> mediaWidth >> mediaHeight >> m_mediaValue;
    CommandBase::requireFinite(in, {mediaWidth, mediaHeight});
    CommandBase::readByteArray(in, m_mediaData);
    in >> m_mediaFlag >> m_mediaSourceKind;
    CommandBase::readByteArray(in, m_mediaExtra);
    m_mediaWidth = frame.denormalizeX(mediaWidth);
    m_mediaHeight = frame.denormalizeY(mediaHeight);
}

void DrawMediaBody::readUpdate(QDataStream &in)
{
    in >> m_updateReserved >> m_updateDataKind;
    CommandBase::readByteArray(in, m_updateData);
}

// ---- items ----

BaseItemData *DrawMediaBody::newPicture(int itemType, const VyoXUuid &itemId, int zValue, int width,
                                        const QColor &color, const QVector<qreal> &dashPattern) const
{
    // The kind is tested before the code, since m_pictureCode has a meaning only for stamps. A
    // stamp code that matches neither homework class gets the general internal-code item.
    if (m_pictureDataKind != ItemDataPixmap::PixmapKindStamp)
        return new ItemDataPixmap(itemType, itemId, zValue, width, color, dashPattern);
    if (m_pictureCode == ItemDataPixmapHomeworkRight::kCode)
        return new ItemDataPixmapHomeworkRight(itemType, itemId, zValue, width, color, dashPattern);
    if (m_pictureCode == ItemDataPixmapHomeworkWrong::kCode)
        return new ItemDataPixmapHomeworkWrong(itemType, itemId, zValue, width, color, dashPattern);
    return new ItemDataPixmapInternalCode(itemType, itemId, zValue, width, color, dashPattern);
}

void DrawMediaBody::placePicture(UtilsPixmapMngr *pictures, ItemDataPixmap *picture, const QPointF &topLeft,
                                 const VyoXUuid &itemId) const
{
    // This class takes its code along with the geometry and needs no helper, so nothing below
    // applies to it.
    if (auto *emoji = qobject_cast<ItemDataPixmapInternalCode *>(picture)) {
        emoji->setGeometry(topLeft, m_pictureWidth, m_pictureHeight, m_pictureCode);
        return;
    }
    picture->setStampCode(m_pictureCode);
    picture->setPixmapKind(m_pictureDataKind);
    picture->setGeometry(topLeft, m_pictureWidth, m_pictureHeight);
    // A stamp is drawn from its code and has no image to load; without a manager there is nowhere
    // to load one from.
    if (!pictures || m_pictureDataKind == ItemDataPixmap::PixmapKindStamp)
        return;
    VyoPixmapHelper *helper = pictures->getPixmapHelper(itemId);
    picture->setPixmapHelper(helper);
    // Done before the kinds part, so embedded and referenced pictures alike keep their original.
    if (!m_originPicture.isEmpty())
        pictures->setOriginData(helper, m_originPicture);
    if (m_pictureDataKind == ItemDataPixmap::PixmapKindEmbedded) {
        pictures->setPixmapData(helper, m_pictureData);
        return;
    }
    // A reference: {"bbImage":{"isFullUrl":"1","url":...}}.
    const QJsonObject reference =
        jsonObjectFromString(QString::fromUtf8(m_pictureData)).value(QStringLiteral("bbImage")).toObject();
    const QString url = reference.value(QStringLiteral("url")).toString();
    if (url.isEmpty())
        return;
    // The download is asked for by item id alone, so the helper must have its URL first.
    pictures->setPixmapSource(helper, url, reference.value(QStringLiteral("isFullUrl")).toString() == QLatin1String("1"));
    pictures->downloadPixmap(itemId);
}

void DrawMediaBody::placeVideo(UtilsPixmapMngr *pictures, ItemDataVideo *video, const QPointF &topLeft,
                               const VyoXUuid &itemId) const
{
    if (pictures)
        video->setPixmapHelper(pictures->getPixmapHelper(itemId));
    video->setMediaInfo(pictures, topLeft, m_mediaWidth, m_mediaHeight, boundedMediaValue(), m_mediaData, m_mediaFlag,
                        m_mediaSourceKind, m_mediaExtra);
}

void DrawMediaBody::placeAudio(ItemDataAudio *audio, const QPointF &topLeft) const
{
    audio->setMediaInfo(topLeft, m_mediaWidth, m_mediaHeight, boundedMediaValue(), m_mediaData, m_mediaFlag,
                        m_mediaSourceKind, m_mediaExtra);
}

// A plain cast of a value above the int range would turn negative. 3000000000 becomes 2147483647
// here, while 5000 stays 5000.
int DrawMediaBody::boundedMediaValue() const
{
    return int(qMin(m_mediaValue, quint32(std::numeric_limits<int>::max())));
}

// The flag is written as the string "1" or "0", not as a JSON boolean, because both readers in
// this class fetch it with toString, which yields an empty string for a boolean.
QByteArray DrawMediaBody::pictureReference(const QString &url, bool fullUrl)
{
    const QJsonObject image{{QStringLiteral("isFullUrl"), fullUrl ? QStringLiteral("1") : QStringLiteral("0")},
                            {QStringLiteral("url"), url}};
    return QJsonDocument(QJsonObject{{QStringLiteral("bbImage"), image}}).toJson(QJsonDocument::Compact);
}

// Both outputs are written without a test, so neither pointer may be null. Malformed JSON or a
// missing bbImage gives an empty URL and false.
void DrawMediaBody::readPictureReference(const QByteArray &reference, QString *url, bool *fullUrl)
{
    const QJsonObject image = QJsonDocument::fromJson(reference).object().value(QStringLiteral("bbImage")).toObject();
    const QString full = image.value(QStringLiteral("isFullUrl")).toString();
    *url = image.value(QStringLiteral("url")).toString();
    *fullUrl = !full.isEmpty() && full != QLatin1String("0");
}

} // namespace VyoPainterBase
