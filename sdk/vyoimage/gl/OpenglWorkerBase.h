#pragma once

#include "gl/RenderMesh.h"
#include "gl/workerbase/PackedRowReader.h"
#include "gl/workerbase/PictureTexture.h"

#include <QByteArray>
#include <QOffscreenSurface>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QSize>
#include <QString>
#include <QVector2D>
#include <QVector>

#include <initializer_list>
#include <memory>
#include <optional>

class QImage;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class ShaderWorker;
class TextureBuffer;

// Base of the engine's off-screen OpenGL workers: an off-screen surface that
// owns its own context, framebuffers, read-back buffers and shader programs,
// and lays out one frame as prepare (doPreWork), render, read back.
//
// Threads: the object itself lives in the GUI thread, but a worker is driven
// by direct calls from one engine thread at a time. Its context is created
// lazily on that thread and belongs to it; every operation makes the context
// current at its start and releases it at its end, except a successful
// doPreWork, which leaves it current for the caller's rendering.
//
// Engine GL lock (glShareLock): written around surface creation, initContext,
// releaseBuffers and onClearAll. publishTexture and setChannelShareReady must
// be called without it, as the texture buffer takes it inside.
//
// Surface creation off the GUI thread: where the platform has no pbuffers Qt
// makes the surface a hidden window, which only the GUI thread may create or
// destroy. Until the platform is known to provide window-free surfaces, a
// worker constructed on an engine thread therefore has its surface made by a
// blocking call into the GUI thread. The engine lock is not held while
// waiting, but the GUI thread must be running its event loop: a GUI thread
// blocked on this engine thread (a QThread::wait, a mutex the engine thread
// holds) would deadlock.
class OpenglWorkerBase : public QOffscreenSurface, public QOpenGLFunctions
{
    Q_OBJECT

public:
    // How readLastFboByAlpha reads: through the alternating read-back pair,
    // or directly through the first buffer (the clip buffer when clipping).
    enum class ReadBack { Alternating, Direct };

    OpenglWorkerBase();
    OpenglWorkerBase(int sceneId, int channelId);
    ~OpenglWorkerBase() override;

    // One whole frame: prepare, render, read the RGBA result into output.
    virtual void processFrame(const uchar *input, uchar *output, int width, int height);
    virtual void resetOutputSize();
    virtual bool doPreWork(const uchar *data, int width, int height);
    virtual bool doPreWork(int width, int height, const QString &vertexPath, const QString &fragmentPath);
    virtual void releaseBuffers();
    virtual void releaseTextures();
    virtual void releaseShareBuffers();

    Q_SLOT virtual void onClearAll();
    // Reads width x height RGBA pixels of mainFbo into out; the context must
    // be current.
    virtual void readFboPixels(int width, int height, uchar *out);

    // The one-time support test: a context and the image_filter program.
    bool checkIsOpenGLSupport();
    // The largest framebuffer side the context can render, 0 without a
    // context; asked once, on the worker's thread.
    int maxFramebufferSide();
    // Whether the context draws on Mesa's software renderer (llvmpipe,
    // softpipe, swrast), where work on the CPU is cheaper than a pass; false
    // without a context. Asked once, on the worker's thread.
    bool rendersInSoftware();
    // Whether the renderer string (GL_RENDERER) names one of Mesa's software
    // renderers.
    static bool isSoftwareRenderer(const QByteArray &renderer);
    // Takes effect at the next context creation only.
    void setShareContext(QOpenGLContext *shareContext);
    void setSceneTextureBuffer(TextureBuffer *buffer);
    void setTextureBuffer(TextureBuffer *buffer);
    bool isInitialised() const;
    void getClipInfo(bool &hasClip, int &clipWidth, int &clipHeight) const;
    void getOutputSize(int &width, int &height) const;
    QOpenGLContext *context() const;

    void readLastFboByAlpha(uchar *out, int width, int height, bool alpha,
                            ReadBack mode = ReadBack::Alternating);
    // Copies the newest framebuffer into the buffer's second shared texture;
    // opaque when every pixel of it has alpha 255.
    bool publishTexture(TextureBuffer *buffer, bool opaque = false);
    // Creates the buffer's shared textures in this context and marks the
    // worker's scene ready in it.
    bool setChannelShareReady(TextureBuffer *buffer);
    // A quad over the whole clip space showing the picture; its texture is
    // made in the current context and owned by the caller.
    RenderMesh buildImageMesh(const QImage &picture);

signals:
    void clearAll();

protected:
    virtual bool initWorker(int width, int height);
    virtual bool initWorkerWithShaders(int width, int height, const QString &vertexPath,
                                       const QString &fragmentPath);
    virtual void drawImage(const QImage &picture);
    virtual bool initShaderProgram(const QString &vertexPath, const QString &fragmentPath);
    virtual bool initDefaultShader();
    virtual bool init3dShader(const QString &vertexPath, const QString &fragmentPath);
    virtual void createFramebuffer(int width, int height);
    virtual void clearFramebuffer(int width, int height);
    virtual void render(const uchar *input, int width, int height);
    virtual void renderExtra();
    virtual void allocateReadBuffers(int width, int height);
    virtual void recreatePixelBuffers();
    // outStride: the bytes from one row of out to the next; 0 for tight rows.
    virtual void readFramebuffer(QOpenGLFramebufferObject *fbo, uchar *out, int width, int height, bool alpha,
                                 int outStride = 0);
    // The framebuffer into the picture, at the picture's own size, alpha and
    // row stride, taken after the picture is made writable.
    void readIntoPicture(QOpenGLFramebufferObject *fbo, QImage &picture);
    virtual void uploadTexture(const uchar *data, bool alpha);
    virtual void uploadImage(const QImage &picture);
    virtual void bindQtTexture(const QImage &picture);
    virtual GLuint createTextureFromImage(const QImage &picture);
    virtual void resize(int width, int height);
    virtual void createInputTexture();
    virtual void initGLState();
    virtual void initDrawState();
    virtual bool initContext();
    virtual void allocShareTextures();
    virtual void drawToFramebuffer(QOpenGLFramebufferObject *fbo, GLuint texture, bool premultiply);
    virtual void drawLayers(QOpenGLFramebufferObject *fbo, const QVector<GLuint> &textures);

    using RowBlock = PackedRowReader::RowBlock;

    // Makes the context current on this surface; fails (with a warning)
    // when the context belongs to another thread, where Qt would abort.
    bool makeCurrent();
    // The same, logging failure at debug level when it fails.
    bool makeCurrent(const char *failure);
    // Makes the context current only on the thread it belongs to; elsewhere
    // Qt defers the deletion of its objects.
    bool makeCurrentOnOwnThread();
    void doneCurrent();
    // Creates the context when there is none; logs failure if that fails.
    bool ensureContext(const char *failure);
    // The framebuffer holding the newest picture and its size.
    QOpenGLFramebufferObject *newestFramebuffer(QSize *size) const;
    // Copies size of source into the buffer's second shared texture, as
    // publishTexture; false before set-up or while the buffer has no
    // context for this worker's scene. The copy is complete on return.
    bool copyIntoSecondTexture(TextureBuffer *buffer, QOpenGLFramebufferObject *source, const QSize &size,
                               const char *failure, bool opaque = false);
    // Brings the framebuffers' pixels up to date before they are copied into
    // a shared texture; the context is current.
    virtual void readyFramebuffers();

    // Clears each framebuffer given that exists at the size; the default
    // one is bound at the end.
    void clearFramebuffers(std::initializer_list<QOpenGLFramebufferObject *> framebuffers, int width, int height);
    // Makes the texture anew, with linear filters, clamped at the edges.
    void remakeTexture(GLuint &texture);

    // Builds the default program from the files and readies it to draw.
    bool initDefaultShaderFrom(const QString &vertexPath, const QString &fragmentPath);
    // Fresh matrices and vertex buffers; false for a shader without a valid
    // program.
    static bool readyShader(ShaderWorker *shader);

    // The row reader's read-backs, as PackedRowReader describes them, for
    // the workers built on this one.
    static int rgbaBytes(int width, int height);
    static void allocateReadBuffer(QOpenGLBuffer &buffer, int bytes);
    bool packRows(QOpenGLBuffer &buffer, const RowBlock &block, const char *caller);
    static bool copyPackedRows(QOpenGLBuffer &buffer, const RowBlock &block, uchar *out, int outStride,
                               const char *caller);
    static void copyRows(const uchar *pixels, int stride, const RowBlock &block, uchar *out, int outStride);
    // The current context's renderer string (GL_RENDERER).
    QByteArray rendererName();
    // Whether a read-back pair turns after this read: after every read but
    // the first since the buffers were made, which clears firstRead.
    static bool pairTurns(bool &firstRead);

    bool m_useAltFbo = false;
    std::unique_ptr<ShaderWorker> m_defaultShader;
    std::unique_ptr<ShaderWorker> m_shader3d;
    bool m_initialised = false;
    bool m_shaderInitialised = false;
    bool m_convertInitialised = false;
    int m_width = 0;
    int m_height = 0;
    int m_outputWidth = 0;
    int m_outputHeight = 0;
    int m_clipWidth = 0;
    int m_clipHeight = 0;
    GLuint m_inputTexture = 0;
    GLuint m_workTexture1 = 0;
    GLuint m_workTexture2 = 0;
    QVector2D m_texelSize;
    QOpenGLBuffer m_readBufferA{QOpenGLBuffer::PixelPackBuffer};
    QOpenGLBuffer m_readBufferB{QOpenGLBuffer::PixelPackBuffer};
    QOpenGLBuffer m_clipReadBuffers[2]{QOpenGLBuffer(QOpenGLBuffer::PixelPackBuffer),
                                       QOpenGLBuffer(QOpenGLBuffer::PixelPackBuffer)};
    QOpenGLBuffer m_topReadBufferA{QOpenGLBuffer::PixelPackBuffer};
    QOpenGLBuffer m_topReadBufferB{QOpenGLBuffer::PixelPackBuffer};
    QOpenGLBuffer *m_readBuffers[2]{&m_readBufferA, &m_readBufferB};
    QOpenGLBuffer *m_topReadBuffers[2]{&m_topReadBufferA, &m_topReadBufferB};
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_auxFbo;
    std::unique_ptr<QOpenGLFramebufferObject> m_mainFbo;
    std::unique_ptr<QOpenGLFramebufferObject> m_altFbo;
    std::unique_ptr<QOpenGLFramebufferObject> m_clipFbo;
    std::unique_ptr<QOpenGLFramebufferObject> m_perspectFbo;
    bool m_firstTransfer = true;
    QOpenGLContext *m_shareContext = nullptr;
    int m_sceneId = 0;
    int m_channelId = 0;
    TextureBuffer *m_textureBuffer = nullptr;
    TextureBuffer *m_sceneTextureBuffer = nullptr;
    bool m_hasClip = false;
    bool m_hasPerspect = false;
    int m_texUploadWidth = 0;
    int m_texUploadHeight = 0;
    int m_imageTexWidth = 0;
    int m_imageTexHeight = 0;
    PictureTexture m_pictureTexture;
    int m_maxFramebufferSide = 0;
    std::optional<bool> m_softwareRenderer;

private:
    void createSurface();
    void createSurfaceLocked();
    void destroySurface();
    void prepareFrame(int width, int height);
    void applyDrawState();
    bool transferPixels(QOpenGLFramebufferObject *fbo, QOpenGLBuffer &buffer, const uchar *out, int width, int height,
                        bool alpha);
    void copyPixels(QOpenGLBuffer &buffer, uchar *out, int width, int height, bool alpha, int outStride = 0);
    void readThrough(QOpenGLFramebufferObject *fbo, QOpenGLBuffer &buffer, uchar *out, int width, int height,
                     bool alpha);
    void deleteWorkTextures();
    void destroyPixelBuffers();
    void deleteFramebuffers();

    // Upload pair of uploadImage, used in turn.
    QOpenGLBuffer m_uploadBuffers[2]{QOpenGLBuffer(QOpenGLBuffer::PixelUnpackBuffer),
                                     QOpenGLBuffer(QOpenGLBuffer::PixelUnpackBuffer)};
    int m_nextUpload = 0;
    bool m_windowSurface = false;
    PackedRowReader m_rowReader{*this};
};
