#pragma once

#include <QByteArray>

class QMimeData;

// What a channel drag names: 9 bytes in Qt's big-endian data stream, the
// scene index and the channel index (signed 32-bit each), then 1 when the
// dragged row was the selected one.
struct ChannelDragPayload
{
    static constexpr const char *MimeType = "scene_channel_selected";
    static constexpr int Size = 9;

    int sceneIndex = -1;
    int channelIndex = -1;
    bool selected = false;

    QByteArray toBytes() const;
    // False unless the bytes are exactly one payload.
    static bool fromBytes(const QByteArray &bytes, ChannelDragPayload &payload);

    // The caller owns the new object.
    QMimeData *toMimeData() const;
    static bool fromMimeData(const QMimeData *data, ChannelDragPayload &payload);
};
