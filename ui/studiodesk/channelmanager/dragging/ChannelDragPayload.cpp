/*
 * Packs a dragged channel's position and selection into bytes for a drag and reads them back on
 * the drop. Both directions use the same stream order, so a change to one needs the same change in
 * the other and in Size.
 */
#include "ChannelDragPayload.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

QByteArray ChannelDragPayload::toBytes() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Fixed-width types give 4 + 4 + 1 = 9 bytes, the length fromBytes insists on.
    stream << qint32(sceneIndex) << qint32(channelIndex) << quint8(selected ? 1 : 0);
    return bytes;
}

bool ChannelDragPayload::fromBytes(const QByteArray &bytes, ChannelDragPayload &payload)
{
    if (bytes.size() != Size)
        return false;
    QDataStream stream(bytes);
    qint32 scene = 0;
    qint32 channel = 0;
    quint8 selected = 0;
    stream >> scene >> channel >> selected;
    if (stream.status() != QDataStream::Ok)
        return false;
    // Assigned after the checks, so a failed read leaves payload untouched.
    payload.sceneIndex = scene;
    payload.channelIndex = channel;
    payload.selected = selected != 0;
    return true;
}

QMimeData *ChannelDragPayload::toMimeData() const
{
    auto *data = new QMimeData;
    data->setData(QLatin1String(MimeType), toBytes());
    return data;
}

bool ChannelDragPayload::fromMimeData(const QMimeData *data, ChannelDragPayload &payload)
{
    return data && fromBytes(data->data(QLatin1String(MimeType)), payload);
}
