#pragma once

#include <QImage>
#include <QMutex>

#include <opencv2/core.hpp>

#include <cstdint>

struct AVFrame;
struct SwsContext;

// Changes a picture's representation between QImage, cv::Mat and AVFrame.
// Picture conversions keep no state and run on any thread at once. Each kind
// of frame conversion caches one scaler for the last geometry it saw, behind a
// lock of its own, so a stream of equal frames builds its scaler once.
// Frames handed out are av_frame_alloc + av_image_alloc (alignment 1): release
// them with av_freep(&frame->data[0]) then av_frame_free.
class ImageConverter
{
public:
    static ImageConverter &instance();

    // Blue-green-red; views the picture's pixels for Format_BGR888, empty for
    // a format it does not accept.
    cv::Mat qImageToMat(const QImage &picture) const;
    // Red-green-blue, three channels for the 24-bit formats and four for the
    // others; views the pixels for Format_RGB888 and Format_RGBA8888. out is
    // left as passed for a format it does not accept.
    void qImageToRgbMat(const QImage &picture, cv::Mat &out) const;
    // A picture of its own pixels: Indexed8 grey, BGR888 or ARGB32; null for a
    // matrix that is not 8-bit with 1, 3 or 4 channels.
    QImage matToQImage(const cv::Mat &matrix) const;

    // out becomes height x width, BGRA when withAlpha, else BGR; an out of that
    // size and type keeps its memory (and its row step).
    void avFrameToMat(const AVFrame *source, cv::Mat &out, bool withAlpha, int width, int height);
    // out receives a new YUV420P frame of width x height; untouched when the
    // matrix is empty or not 8-bit with 3 (BGR) or 4 (BGRA) channels.
    void matToAvFrame(const cv::Mat &matrix, AVFrame *&out, int width, int height);
    // out receives new[] width * height * 4 bytes of tightly packed RGBA.
    void avFrameToRgbaBuffer(const AVFrame *source, uint8_t *&out, int width, int height);
    // out receives a deep copy of picture and properties; returns 0 or a
    // negative FFmpeg error, in which case out is untouched.
    int cloneFrame(const AVFrame *source, AVFrame *&out) const;

    // Even-sized BGR to a one-channel matrix of height * 3 / 2 rows of NV12.
    void bgrToNv12(cv::Mat source, cv::Mat &out) const;
    // Tightly packed I420 to NV12; source and out must not overlap.
    void i420ToNv12(const uint8_t *source, uint8_t *out, int width, int height) const;
    // An even-sized YUV420P frame to BGRA (withAlpha) or BGR.
    void yuv420pFrameToMat(const AVFrame *frame, cv::Mat &out, bool withAlpha) const;

    // Fast bilinear; accurate rounding for widths the SIMD paths do not cover.
    static int scaleFlags(int sourceWidth);

private:
    struct ScaleKey
    {
        int sourceWidth = 0;
        int sourceHeight = 0;
        int sourceFormat = -1;
        int destinationWidth = 0;
        int destinationHeight = 0;
        int destinationFormat = -1;

        bool operator==(const ScaleKey &other) const;
    };

    // A cached swscale context, what it was built for, the padded copy of
    // the source it reads and the padded picture it scales into. The mutex is
    // held from the key check through the copy out of the scratch picture:
    // threads share the instance.
    struct Scaler
    {
        QMutex mutex;
        SwsContext *context = nullptr;
        ScaleKey key;
        cv::Mat source;
        cv::Mat scratch;
    };

    ImageConverter() = default;
    ~ImageConverter();
    Q_DISABLE_COPY(ImageConverter)

    // The scaler's context for key, rebuilt when key differs from the last
    // one; null when FFmpeg cannot build it. Caller holds scaler.mutex.
    static SwsContext *makeScaleContext(Scaler &scaler, const ScaleKey &key);
    // Scales the whole source, through a padded copy of it, into the scaler's
    // scratch picture; planes and strides then describe the destination
    // picture there.
    static void scale(Scaler &scaler, SwsContext *context, const uint8_t *const sourcePlanes[],
                      const int sourceStrides[], int sourceHeight, uint8_t *planes[4], int strides[4]);

    Scaler m_matToFrame;
    Scaler m_frameToMat;
    Scaler m_frameToRgba;
};
