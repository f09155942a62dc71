#pragma once

#include "gl/OpenglWorkerBase.h"

#include <QByteArray>
#include <QImage>
#include <QOpenGLBuffer>

#include <optional>
#include <vector>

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

    // What a conversion writes, the program's "targetT": the NV12 planes;
    // one packed 4:2:2 plane of a YUYV422 frame (Y0 U Y1 V for each two
    // pixels, chroma of the pair's mean); or NV12 of the picture scaled into
    // the frame between two borders of limited-range black.
    enum class Target { Nv12 = 0, Packed422 = 1, PillarBox = 2 };

    struct Mode
    {
        Target target = Target::Nv12;
        // Pillar-box only: pixels of black on each side, even and less than
        // half the frame's width.
        int border = 0;
        // The program's read-back: through the alternating buffer pair, or
        // one synchronous read straight into the frame.
        ReadBack readBack = ReadBack::Alternating;
    };

    // A tightly packed NV12 frame (YUV 4:2:0) of the size, its planes
    // uninitialised; null for a size the conversion refuses or without
    // memory. The caller frees it with av_frame_free.
    static AVFrame *allocYuv420Frame(int width, int height);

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
    // texture; picture is then not used) into frame, an NV12 frame (YUYV422
    // for the packed mode) whose width is a multiple of 4 and height a
    // multiple of 2. A picture of another size is stretched to the frame.
    // Returns whether the frame was written; otherwise it keeps its previous
    // contents. The engine converts with the default mode only.
    bool convertToNv12(const QImage *picture, AVFrame *frame, bool fromSharedTexture);
    bool convertToNv12(const QImage *picture, AVFrame *frame, bool fromSharedTexture, const Mode &mode);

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

    bool acceptsFrame(const AVFrame *frame, const Mode &mode);
    bool acceptsPlanes(const AVFrame *frame, Target target);
    static void convertPicture(const QImage &picture, AVFrame *frame, const Mode &mode);
    bool convertSharedTexture(AVFrame *frame, const Mode &mode);
    void refuse(const QString &reason);
    bool prepareSharedSource();
    bool ensureSharingContext();
    // With the context current: the path decided on the first call.
    SharedTexturePath sharedTexturePath();
    bool convertWithProgram(AVFrame *frame, const Mode &mode);
    bool convertReadBack(AVFrame *frame, const Mode &mode);
    bool readSharedTexture(int firstRow, int rows, int width);
    bool setUp(int width, int height, const Mode &mode);
    void drawSharedTexture();
    // The output's rows as the frame's planes take them.
    std::vector<RowBlock> outputBlocks(int height) const;
    // The output framebuffer of a w x h frame for the current target.
    QSize outputSize(int width, int height) const;
    bool readBack(AVFrame *frame);
    bool readBackDirect(AVFrame *frame);
    void destroyNv12Buffers(bool current);

    ReadPair m_readPairs[2];
    int m_currentPair = 0;
    // The target the output and its buffers are laid out for.
    Target m_target = Target::Nv12;
    QByteArray m_directRead;
    std::optional<SharedTexturePath> m_sharedPath;
    // The read-back path's framebuffer over the shared texture and its copy.
    GLuint m_readFramebuffer = 0;
    QImage m_textureCopy;
    // The reason of the last refused frame, so a stream of them logs once.
    QString m_lastRefusal;
};
