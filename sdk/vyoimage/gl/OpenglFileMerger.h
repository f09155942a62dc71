#pragma once

#include "vyoimage/VyoImageTypes.h"
#include "gl/OpenglWorkerBase.h"
#include "gl/merger/PaintedComposer.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QVector>

#include <map>
#include <memory>
#include <optional>

class LayerTexture;
class QByteArray;
class QColor;
class QOpenGLFramebufferObject;
class QSizeF;

// Composes one scene on the GPU: every layer fitted and centred in its
// rectangle, later layers on top, over the background colour. Keeps two
// results: the merged framebuffer (layers only) and the top framebuffer
// (layers plus the drawing layer), read back on request. A picture without
// an alpha channel is an opaque layer and covers what is below it.
//
// A layer's pixels come from its channel's texture buffer: the published
// picture (or the crop the channel gave with it), uploaded into a texture of
// the merger's own, or, with channel
// texture sharing on, the channel's shared texture sampled directly. Sharing
// is set up per channel by offering this context in the channel's buffer.
//
// Under Mesa's software renderer, where its rasteriser costs more than Qt's,
// unrotated picture layers are composed with QPainter instead; the result
// is read back from memory and goes into the merged framebuffer only for the
// drawing layer and the texture outputs.
//
// One merger per scene, created with the scene id and used only on the scene's
// thread: every operation makes the context current and releases it again.
// mergeImages holds the engine GL lock for reading; callers hold it for
// reading around the read-backs.
class OpenglFileMerger : public OpenglWorkerBase
{
    Q_OBJECT

public:
    // Shared with the scene, so a released channel's buffer outlives its use
    // here.
    using ChannelBuffers = std::map<int, std::shared_ptr<TextureBuffer>>;

    // Where the layers are composed.
    enum class CompositionPath { Gpu, Cpu };

    // The path for an OpenGL renderer string (GL_RENDERER): the CPU for
    // Mesa's software renderers, the GPU otherwise.
    static CompositionPath pathForRenderer(const QByteArray &renderer);

    explicit OpenglFileMerger(int sceneId);
    ~OpenglFileMerger() override;

    // Frees the drawing-layer texture, the work textures and the program;
    // channel textures stay for the next merge.
    void releaseTextures() override;

    void setChannelBuffers(const ChannelBuffers &buffers);
    void setUseChannelTexShare(bool share);
    // Takes that path instead of the renderer's, so both can be compared on
    // one renderer.
    void forceCompositionPath(CompositionPath path);

    // Ensures the context; with registerContext also offers it in the scene's
    // texture buffer with shared scene textures of the size, marked ready.
    void initShareCtx(int width, int height, bool registerContext);

    // Draws the layers into both results and the drawing layer into the top
    // one. Nothing is drawn while a shared channel is not ready yet: the
    // previous results stay.
    void mergeImages(const QList<_channel_merge_param> &layers, int width, int height, const QColor &background,
                     const QImage &drawingLayer);

    // How a read-back lays out its pixels: RGBA bytes (RGBA8888), BGR bytes
    // (BGR888) or BGRA bytes, which are Format_RGB32's words on a
    // little-endian machine and the framebuffer's own order (no packing).
    enum class ReadLayout { RgbaBytes, BgrBytes, BgraBytes };

    // Reads the merged or top result, first row first. bytesPerLine is the
    // stride of data, 0 for tight rows. direct reads through the pair's
    // first buffer only.
    void readMergedFramebuffer(uchar *data, int width, int height, ReadLayout layout, bool direct,
                               int bytesPerLine = 0);
    void readTopFramebuffer(uchar *data, int width, int height, ReadLayout layout, bool direct, int bytesPerLine = 0);
    // The same into picture, at its size and in its format, which holds
    // the layout's bytes. BGRA bytes of a CPU merge at the result's size
    // become the composed picture itself, shared without a copy: later
    // merges compose into another while it is held. Otherwise the pixels are
    // read into picture, replaced first when someone else holds it.
    void readMergedPicture(QImage &picture, ReadLayout layout);
    void readTopPicture(QImage &picture, ReadLayout layout);

    // Copies the top result into the scene buffer's second shared texture.
    bool updateTopSceneTexture(TextureBuffer *sceneBuffer);

    // Hands over the layers' pictures recorded by a merge, or, when none are
    // recorded yet, asks the next merge with layers to record them.
    bool takeSourceSnapshot(QList<_channel_ani_param> &snapshot);

    // Draws the scene buffer's first shared texture over grey into picture
    // (made RGBA8888 of the size if it is not).
    void renderSharedTexture(int width, int height, QImage &picture);

    // Merges pictures instead of channels, each stretched to its rectangle;
    // RGBA8888, or BGR888 in the colour for an empty list; null on failure.
    QImage mergePictures(const QList<_channel_ani_param> &pictures, int width, int height, const QColor &colour);

protected:
    bool initDefaultShader() override;
    void createFramebuffer(int width, int height) override;
    void allocateReadBuffers(int width, int height) override;
    void readyFramebuffers() override;

private:
    // A layer ready to draw: its picture uploaded into texture, or, with no
    // texture, its channel's shared texture bound at draw time.
    struct PreparedLayer
    {
        TextureBuffer *buffer;
        LayerTexture *texture;
        QSize size;
        QRect area;
        double rotation;
        bool opaque;
    };

    struct ReadTarget
    {
        uchar *data;
        int width;
        int height;
        ReadLayout layout;
        int bytesPerLine;

        RowBlock rows() const;
    };

    std::unique_ptr<QOpenGLFramebufferObject> makeBgraFramebuffer(int width, int height);
    bool beginFrame(int width, int height);
    bool prepareSharedTextures(const QList<_channel_merge_param> &layers);
    void clearResults(const QColor &colour);
    void dropUnusedChannelTextures();
    QVector<PreparedLayer> prepareLayers(const QList<_channel_merge_param> &layers);
    bool prepareChannelPicture(const _channel_merge_param &layer, PreparedLayer *entry);
    bool drawsPicture(TextureBuffer &buffer) const;
    TextureBuffer *layerBuffer(const _channel_merge_param &layer) const;
    bool channelPicture(const _channel_merge_param &layer, TextureBuffer &buffer, QImage *picture, QRect *shown,
                        bool *premultiplyHere);
    CompositionPath compositionPath();
    bool paintsOnCpu(const QList<_channel_merge_param> &layers);
    void paintLayers(const QList<_channel_merge_param> &layers, const QColor &background);
    void uploadPainted();
    void readPainted(const ReadTarget &target) const;
    bool prepareSharedTexture(PreparedLayer *entry);
    LayerTexture *uploadChannelPicture(int channelId, const QImage &picture, bool premultiplyHere, const QRect &shown,
                                       const QSizeF &drawn, bool *opaque);
    void uploadDrawingLayer(const QImage &drawingLayer);
    int coveringLayer(const QVector<PreparedLayer> &layers) const;
    void drawLayers(const QVector<PreparedLayer> &layers);
    void composeTop(bool withDrawingLayer);
    void setBlending(bool blend);
    QOpenGLFramebufferObject *topFramebuffer() const;
    void placeFitted(const QSize &texture, const QRect &area, double rotation);
    void place(const QRectF &target, double rotation);

    void readResult(const char *stage, bool top, const ReadTarget &target, bool direct);
    void readPicture(const char *stage, bool top, QImage &picture, ReadLayout layout);
    bool readsPainted(bool top) const;
    bool readable(const ReadTarget &target) const;
    bool readsStraight(const ReadTarget &target) const;
    void readStraight(QOpenGLFramebufferObject *fbo, const ReadTarget &target);
    bool transferPixels(QOpenGLFramebufferObject *fbo, QOpenGLBuffer &buffer, const ReadTarget &target);
    bool copyPixels(QOpenGLBuffer &buffer, const ReadTarget &target);
    // Reads the merged result into picture, which has the result's size.
    void readMainInto(QImage &picture);

    ChannelBuffers m_channelBuffers;
    bool m_channelBuffersChanged = false;
    std::map<int, std::unique_ptr<LayerTexture>> m_channelTextures;
    std::unique_ptr<LayerTexture> m_drawingTexture;
    std::optional<CompositionPath> m_path;
    // The merged result as the CPU path composed it; read from there while
    // m_paintedValid.
    PaintedComposer m_composer;
    bool m_paintedValid = false;
    // Whether the composed picture is in the merged framebuffer too: it goes
    // there only for the drawing layer and the texture outputs.
    bool m_paintedUploaded = false;
    // Whether the last merge drew a drawing layer into the top framebuffer.
    bool m_topHasDrawing = false;
    QList<_channel_ani_param> m_sourceSnapshot;
    bool m_snapshotRequested = false;
    bool m_useChannelTexShare = true;
    bool m_firstTopRead = true;
};
