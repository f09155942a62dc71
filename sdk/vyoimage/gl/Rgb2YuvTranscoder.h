#pragma once

#include "gl/OpenglWorkerBase.h"

#include <QByteArray>
#include <QImage>
#include <QOpenGLBuffer>

#include <optional>

struct AVFrame;

// Turns one frame of a scene's output into NV12 for the virtual camera. The
// scene's merge result shared as a texture is drawn on the GPU into a
// framebuffer a quarter of the frame wide and one and a half frames high
// whose bytes are already the Y plane followed by the interleaved UV plane,
// and is read back into the caller's frame before the call returns. A
// picture in memory is converted on the CPU with the same formulas.
//
// One per scene, driven by the scene thread only; its context is made lazily
// on that thread. The shared-texture path draws the second texture of the
// scene's TextureBuffer, in a context sharing with the one registered there
// under the scene id.
class Rgb2YuvTranscoder : public OpenglWorkerBase
{
    Q_OBJECT

public:
    // How a shared texture becomes NV12.
    enum class SharedTexturePath { GpuProgram, CpuConversion };

    // The path for an OpenGL renderer string (GL_RENDERER): the CPU
    // conversion for Mesa's software renderers, the program otherwise.
    static SharedTexturePath pathForRenderer(const QByteArray &renderer);

    // A context given here is only shared with (as setShareContext); the
    // transcoder's own context is always made on the thread that converts.
    explicit Rgb2YuvTranscoder(int sceneId, QOpenGLContext *context = nullptr);
    ~Rgb2YuvTranscoder() override;

    // Makes sure the context exists, sharing with the share context, and
    // offers it in the scene's texture buffer when registerContext is set.
    // The size is not needed: the conversion sets itself up per frame size.
    bool initShareCtx(int width, int height, bool registerContext);

    // Converts picture (or, with fromSharedTexture, the scene's shared
    // texture; picture is then not used) into frame, an NV12 frame whose
    // width is a multiple of 4 and height a multiple of 2. A picture of
    // another size is stretched to the frame. Returns whether the frame was
    // written; otherwise it keeps its previous contents.
    bool convertToNv12(const QImage *picture, AVFrame *frame, bool fromSharedTexture);

    // Takes that path instead of the renderer's choice: tests and
    // benchmarks measure the program under a software renderer this way.
    void forceSharedTexturePath(SharedTexturePath path);

    void releaseBuffers() override;

public slots:
    void onClearAll() override;

protected:
    bool initDefaultShader() override;
    // The output of a w x h frame: a quarter as wide, half again as high.
    void createFramebuffer(int width, int height) override;
    // The read-back pairs of a w x h frame.
    void allocateReadBuffers(int width, int height) override;

    void clearFramebuffer(int width, int height) override;

private:
    // The read-back buffers of one conversion: Y area and UV area.
    struct ReadPair
    {
        QOpenGLBuffer y{QOpenGLBuffer::PixelPackBuffer};
        QOpenGLBuffer uv{QOpenGLBuffer::PixelPackBuffer};
    };

    bool acceptsFrame(const AVFrame *frame);
    bool convertPicture(const QImage &picture, AVFrame *frame);
    bool convertSharedTexture(AVFrame *frame);
    void refuse(const QString &reason);
    bool prepareSharedSource();
    bool ensureSharingContext();
    // With the context current: the path decided on the first call.
    SharedTexturePath sharedTexturePath();
    bool convertWithProgram(AVFrame *frame);
    bool convertReadBack(AVFrame *frame);
    bool readSharedTexture(int firstRow, int rows, int width);
    bool setUp(int width, int height);
    void drawSharedTexture();
    bool readBack(AVFrame *frame);
    void destroyNv12Buffers(bool current);

    ReadPair m_readPairs[2];
    int m_currentPair = 0;
    std::optional<SharedTexturePath> m_sharedPath;
    // The read-back path's framebuffer over the shared texture and its copy.
    GLuint m_readFramebuffer = 0;
    QImage m_textureCopy;
    // The reason of the last refused frame, so a stream of them logs once.
    QString m_lastRefusal;
};
