/*
 * Answers whether at least one packet of a file's video stream can be read: libavformat opens the
 * file, picks its best video stream and hands out packets until one belongs to it. Nothing is
 * decoded.
 */
#include "RecordPieceProbe.h"

#include <QDebug>
#include <QFile>

extern "C" {
#include <libavformat/avformat.h>
}

bool RecordPieceProbe::isReadable(const QString &file)
{
    if (file.isEmpty() || !QFile::exists(file))
        return false;
    AVFormatContext *format = nullptr;
    if (avformat_open_input(&format, QFile::encodeName(file).constData(), nullptr, nullptr) < 0)
        return false;
    bool found = false;
    const int video = avformat_find_stream_info(format, nullptr) < 0
                          ? -1
                          : av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // Without a video stream the packet stays null, which skips the loop; av_packet_free accepts
    // that null.
    AVPacket *packet = video < 0 ? nullptr : av_packet_alloc();
    while (packet && !found && av_read_frame(format, packet) >= 0) {
        found = packet->stream_index == video;
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    qInfo() << "recorded piece readable:" << found;
    return found;
}
