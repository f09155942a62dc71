#pragma once

#include <QString>
#include <QTime>

namespace QtAV {

// A snapshot of what the player knows about the media and where it is.
class Statistics
{
public:
    struct Common {
        bool available = false;
        QString codec;
        QString codec_long;
        QTime current_time; // the frame being processed, from the stream's start
        QTime total_time;
        QTime start_time;
        qint64 bit_rate = 0;
        qint64 frames = 0;
        qreal frame_rate = 0;
        int rotate = 0; // clockwise degrees that show the picture upright (display matrix or "rotate" tag)
    };
    struct AudioOnly {
        int sample_rate = 0;
        int channels = 0;
        QString channel_layout;
        QString sample_fmt;
        int frame_size = 0;
    };
    struct VideoOnly {
        int width = 0;
        int height = 0;
        int coded_width = 0;
        int coded_height = 0;
        QString pix_fmt;
        qreal current_pts = 0; // seconds
        qreal pts() const { return current_pts; }
    };

    void reset() { *this = Statistics(); }

    QString url;
    qint64 bit_rate = 0;
    QString format;
    QTime start_time;
    QTime duration;
    qint64 size = 0; // bytes, 0 when unknown
    Common audio;
    Common video;
    AudioOnly audio_only;
    VideoOnly video_only;
};

} // namespace QtAV
