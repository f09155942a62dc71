#pragma once

#include "gl/LateReadWorker.h"

#include <array>

struct AVFrame;
class QThread;

// Planar YUV 4:2:0 to RGBA on the GPU: the three planes go up as one-channel
// textures, one quad draws them through the YUV-to-RGB program into a
// framebuffer of the output size (so the GPU scales too, linearly), and the
// result comes back through the two read-back buffers in turn, one call
// late. A call from another thread than the last one's discards every GL
// object and starts again on that thread. Serves one caller at a time.
class Yuv2RgbTranscoder : public LateReadWorker
{
    Q_OBJECT

public:
    Yuv2RgbTranscoder();
    ~Yuv2RgbTranscoder() override;

    // Plane rows of the given byte lengths (any, not only multiples of 4),
    // height rows of Y and height / 2 of U and V; destination must hold
    // outWidth x outHeight x 4 bytes and receives the previous call's
    // picture as RGBA, top row first, alpha 255. The first call on a thread
    // and the first after a size change write nothing.
    void transYuv420p2Rgba(const uchar *y, const uchar *u, const uchar *v, int yLineSize, int uLineSize,
                           int vLineSize, int height, uchar *&destination, int outWidth, int outHeight);
    // A YUV420P frame scaled by the factors, at once: destination receives
    // new[] bytes of RGBA the caller deletes. Needs the context a conversion
    // made on this thread.
    void transFrameToRgba(const AVFrame *frame, float scaleX, float scaleY, uchar *&destination);
    // Multiply the program's matrix; the next draw starts from the identity.
    void scaleModel(float x, float y);
    void rotateModel(float angle, float x, float y, float z);
    // On the thread whose call made the GL objects, as it ends: they go
    // there, and the next call, from any thread, starts afresh. Elsewhere
    // nothing.
    void releaseOnOwnerThread();

public slots:
    void onClearAll() override;

protected:
    bool initDefaultShader() override;
    void createInputTexture() override;

private:
    struct Planes
    {
        const uchar *data[3];
        int lineSizes[3];
        int height;
    };

    bool prepare(const Planes &planes, int outWidth, int outHeight);
    void uploadPlanes(const Planes &planes);
    void drawPlanes();
    void deletePlaneTextures();

    std::array<GLuint, 3> m_planeTextures{};
    QThread *m_ownerThread = nullptr;
    bool m_closed = false;
};
