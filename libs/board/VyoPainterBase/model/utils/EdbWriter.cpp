/*
 * Serialises a board into one byte array. writeEdb has writeEdbBody write the header fields and
 * then the items, and passes the result to wrapEdbBody, which puts the magic, version and
 * compression flag in front. The abort flag is checked between items, and an empty array reports
 * the abort to the caller.
 */
#include "EdbWriter.h"

#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QtDebug>

#include <algorithm>
#include <limits>

namespace VyoPainterBase {

namespace {

// A byte string whose count is its length, 0 for an empty or null one.
void writeByteString(QDataStream &out, const QByteArray &bytes)
{
    // QDataStream's own operator would write 0xFFFFFFFF for a null array.
    out << quint32(bytes.size());
    out.writeRawData(bytes.constData(), bytes.size());
}

} // namespace

QByteArray writeEdb(VYOEdbFileHeader header, QList<QPointer<BaseItemData>> items, ShapeSaveFlag flag,
                    QRectF &bounds, QPointer<VyoMix> mix, const std::atomic<bool> &abort)
{
    const QByteArray body = writeEdbBody(header, items, flag, bounds, abort);
    // The body of a completed write holds at least its header fields, so empty can only mean
    // aborted.
    return body.isEmpty() ? QByteArray() : wrapEdbBody(body, mix);
}

QByteArray writeEdbBody(const VYOEdbFileHeader &header, const QList<QPointer<BaseItemData>> &items,
                        ShapeSaveFlag flag, QRectF &bounds, const std::atomic<bool> &abort)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    // Doubles streamed directly into the body therefore take 4 bytes, not 8.
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << header.getPageCount() << quint16(std::min(items.size(), int(std::numeric_limits<quint16>::max())));
    out << double(header.getPageHeight()) << double(header.getPageWidth()) << quint8(0);
    writeByteString(out, QCoreApplication::applicationVersion().toUtf8());
    out << qint64(QDateTime::currentSecsSinceEpoch()) << header.getHeaderColor().packed();
    // A block too short for a skin encodes as nothing: length 0.
    writeByteString(out, header.encodeSkinInfo());

    // Restarted here and grown item by item, so after an abort it covers only the items reached.
    bounds = QRectF();
    quint16 index = 0;
    int order = 0;
    const double pageWidth = header.getPageWidth();
    const double extent = double(header.getPageHeight()) * header.getPageCount();
    for (const QPointer<BaseItemData> &item : items) {
        if (abort)
            return QByteArray();
        // A guarded pointer becomes null when its item is deleted.
        if (!item)
            continue;
        bounds |= item->boundingRect();
        item->writeCommon(out, index, order, flag, pageWidth, extent, false);
        ++index;
        ++order;
    }
    return body;
}

QByteArray wrapEdbBody(QByteArray body, VyoMix *mix)
{
    QByteArray container;
    QDataStream head(&container, QIODevice::WriteOnly);
    head.setByteOrder(QDataStream::BigEndian);
    // writeBytes puts a 32-bit length before the magic.
    head.writeBytes(EdbWriter::kMagic, sizeof(EdbWriter::kMagic));
    head << EdbWriter::kWrittenVersion << quint8(mix ? 1 : 0);
    // The body is appended behind the stream's back, so nothing more may be written through head.
    // The flag byte above tells whether these bytes went through GZipCompress.
    container += mix ? mix->GZipCompress(body) : body;
    qInfo() << "black board write edb edb data size" << container.size();
    return container;
}

} // namespace VyoPainterBase
