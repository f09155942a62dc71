#pragma once

#include <QtGlobal>

#include <memory>

class QImage;
struct AVFrame;

// One NV12 frame of a scene, tightly packed: the luma plane, then the
// interleaved chroma. The scene thread fills a frame aside (a new one, or one
// no holder is left of) and then publishes it read-only, so every holder
// shares the same bytes and none of them ever sees a frame that is still
// being written; a caller that wants the bytes elsewhere copies them itself,
// outside any lock.
class SharedNv12Frame
{
public:
    // Null when FFmpeg cannot allocate the frame.
    static std::shared_ptr<SharedNv12Frame> create(int width, int height);
    // Every luma sample at luma and the chroma neutral.
    static std::shared_ptr<SharedNv12Frame> filled(int width, int height, int luma);
    // The picture stretched to width x height (BT.709, limited range); null
    // unless the width is a positive multiple of 4 and the height positive
    // and even.
    static std::shared_ptr<SharedNv12Frame> fromPicture(const QImage &picture, int width, int height);

    ~SharedNv12Frame();
    SharedNv12Frame(const SharedNv12Frame &) = delete;
    SharedNv12Frame &operator=(const SharedNv12Frame &) = delete;

    int width() const;
    int height() const;
    bool hasSize(int width, int height) const;
    // Counts the frames a scene publishes.
    qint64 number() const;
    int byteCount() const;
    const uchar *bytes() const;
    // Into a buffer of width x height; false, the buffer as it was, when the
    // frame has another size.
    bool copyTo(uchar *buffer, int width, int height) const;
    // Into a frame of the same size, number included; allocates *frame when
    // null, the caller owns it.
    void copyTo(AVFrame **frame) const;

    // The frame's planes, held as long as the frame itself: a holder of
    // them keeps the frame from being written again.
    static std::shared_ptr<const AVFrame> planesOf(std::shared_ptr<const SharedNv12Frame> frame);

    // Only while the frame is not yet published.
    AVFrame *writable() { return m_frame; }
    void setNumber(qint64 number);

private:
    explicit SharedNv12Frame(AVFrame *frame);

    AVFrame *m_frame;
};
