#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QSize>
#include <QVector>

class QDataStream;

namespace VyoPainterBase {

class BaseItemData;
class CommandBase;
class ItemDataAudio;
class ItemDataPixmap;
class ItemDataVideo;
class UtilsPixmapMngr;
class VyoPixmapHelper;

// The picture and media part of a draw command: what a picture, stamp,
// audio or video item carries beyond its start point, its wire tails and
// how it fills those items. It stands alone because no stroke or shape
// reads it; the frame passed in scales sizes to and from the wire.
class DrawMediaBody
{
public:
    // A code picture: the code travels as a big-endian qint16.
    void setCode(quint8 code, const QSize &size);
    void setPicture(double width, double height, quint8 kind, const QByteArray &pictureData,
                    const QByteArray &originData);
    // The helper's address when it is to be sent by address and has one,
    // else its bytes.
    void setUpdate(const VyoPixmapHelper *helper);
    void setMedia(double width, double height, quint32 value, const QByteArray &data, quint8 flag, quint8 sourceKind,
                  const QByteArray &extra);
    // A later stage's picture update folded into the begin stage.
    void takeUpdate(const DrawMediaBody &next);

    void writePicture(QDataStream &out, const CommandBase &frame) const;
    void writeMedia(QDataStream &out, const CommandBase &frame) const;
    void writeUpdate(QDataStream &out) const;
    void readPicture(QDataStream &in, const CommandBase &frame);
    void readMedia(QDataStream &in, const CommandBase &frame);
    void readUpdate(QDataStream &in);

    // The picture item class for the data kind and code.
    BaseItemData *newPicture(int itemType, const VyoXUuid &itemId, int zValue, int width, const QColor &color,
                             const QVector<qreal> &dashPattern) const;
    // A mark gets its geometry; a picture its holder and its data: embedded
    // bytes, or a reference whose download starts.
    void placePicture(UtilsPixmapMngr *pictures, ItemDataPixmap *picture, const QPointF &topLeft,
                      const VyoXUuid &itemId) const;
    void placeVideo(UtilsPixmapMngr *pictures, ItemDataVideo *video, const QPointF &topLeft,
                    const VyoXUuid &itemId) const;
    void placeAudio(ItemDataAudio *audio, const QPointF &topLeft) const;

    // {"bbImage":{"isFullUrl":"1","url":"..."}}.
    static QByteArray pictureReference(const QString &url, bool fullUrl);
    // "0", empty or missing is not full; text that is no object reads as
    // an object without keys.
    static void readPictureReference(const QByteArray &reference, QString *url, bool *fullUrl);

private:
    int boundedMediaValue() const;

    double m_pictureWidth = 0.0;
    double m_pictureHeight = 0.0;
    quint8 m_pictureReserved = 0;
    quint8 m_pictureDataKind = 20;
    QByteArray m_pictureData;
    QByteArray m_originPicture;
    quint8 m_updateReserved = 0;
    quint8 m_updateDataKind = 20;
    QByteArray m_updateData;
    quint8 m_pictureCode = 0;
    double m_mediaWidth = 0.0;
    double m_mediaHeight = 0.0;
    quint8 m_mediaSourceKind = 0;
    quint32 m_mediaValue = 0;
    QByteArray m_mediaData;
    quint8 m_mediaFlag = 0;
    QByteArray m_mediaExtra;
};

} // namespace VyoPainterBase
