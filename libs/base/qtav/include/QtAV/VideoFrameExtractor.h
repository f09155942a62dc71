#pragma once

#include <QtAV/VideoFrame.h>

#include <QObject>
#include <QString>

#include <memory>

namespace QtAV {

class VideoFrameExtractorPrivate;

// Still pictures of a media file, decoded on a thread of its own with its own demuxer.
class VideoFrameExtractor : public QObject
{
    Q_OBJECT
public:
    explicit VideoFrameExtractor(QObject *parent = nullptr);
    ~VideoFrameExtractor() override;

    void setSource(const QString &url);
    QString source() const;
    // With auto extract on, starts an extraction; a newer request replaces a pending one.
    void setPosition(qint64 ms);
    qint64 position() const;
    void setAutoExtract(bool autoExtract);
    bool autoExtract() const;
    // Off: extract() decodes on the caller's thread before returning.
    void setAsync(bool async);
    bool async() const;
    // How far (ms) the frame may be from the position.
    void setPrecision(int ms);
    int precision() const;

public slots:
    void extract();

signals:
    // Emitted on the extractor's thread.
    void frameExtracted(const QtAV::VideoFrame &frame);
    void error(const QString &message);

private:
    std::unique_ptr<VideoFrameExtractorPrivate> d;
};

} // namespace QtAV
