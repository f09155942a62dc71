#pragma once

#include "beauty/StickerLayout.h"
#include "faces/FaceDetectResult.h"
#include "gl/OpenglWorkerBase.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class BeautyFilterBase;

// A channel's off-screen OpenGL pass: the copy of the picture, the beauty
// passes over its faces (slim face, red lips, smoothing, whitening), the face
// sticker and the basic picture passes (colour, opacity, zoom, corners, mirror, round camera,
// crop and tilt), in two work framebuffers used in turn and the base's clip
// and tilt framebuffers. Programs are built at the first frame and released on pause;
// a program that does not build leaves the worker without output until the
// next release. Frame entries run on the channel thread only.
class OpenglChannelWorker : public OpenglWorkerBase
{
    Q_OBJECT

public:
    using FilterTable = std::map<int, BeautyFilterBase *>;

    // The programs, in the order they are built. The face-area program is
    // built twice, so lips and smoothing keep their own uniforms.
    enum Program {
        LipsProgram,
        SmoothProgram,
        WhiteningProgram,
        SlimFaceProgram,
        StickerProgram,
        CopyProgram,
        BasicProgram,
        ProgramCount
    };

    // Floats of the slim-face and whitening programs' "keyPoints".
    static constexpr int kLandmarkValues = 196;
    static constexpr int kContourValues = 66;
    // The first count values of the list as floats, zeros past its end.
    static std::vector<float> keyPointValues(const std::vector<int> &points, int count);

    OpenglChannelWorker(int sceneId, int channelId);
    ~OpenglChannelWorker() override;

    // The picture as it is, premultiplied, into the main framebuffer.
    void drawSource(const QImage &picture, bool gpuInput);
    // The picture as it is into the main framebuffer and, as the scene takes
    // a channel's texture, into the texture buffer's second shared texture.
    void drawAndPublish(const QImage &picture);
    // The beauty passes of the table's kinds 1 to 4 and 14 over the faces
    // their filters were given, in a fixed order: slim face (only the first
    // face when firstFaceOnly), red lips, smoothing, whitening, then kind 14's
    // smoothing and whitening. The result is read
    // back into the picture's pixels, or left in the texture buffer's first
    // shared texture for the next pass of the frame.
    void runBeautyPasses(const FilterTable &filters, QImage &picture, bool gpuInput, bool firstFaceOnly,
                         bool readBack);
    // The sticker of the table's kind-5 filter on each of its faces, blended
    // over the picture (or the texture buffer's first shared texture with
    // gpuInput) in the main framebuffer; read back into the picture's pixels or
    // left in the first shared texture.
    void runStickerPass(const FilterTable &filters, QImage &picture, bool gpuInput, bool transparentBackground,
                        bool readBack);
    // The basic picture passes of the table's kind-6 filter. Inside a
    // transition the tilt is left out.
    void runBasicPass(const FilterTable &filters, const QImage &picture, bool inTransition, bool gpuInput);

    void setClipState(bool clipped);
    // Whether the picture of this frame holds two joined document pages.
    void setPageSeamFlag(bool twoPages) { m_pageSeamFlag = twoPages; }
    // The last basic pass skipped its frame at a page edge.
    bool isFrameSkipped() const { return m_frameSkipped; }
    void setClipSize(int width, int height);

    void resetOutputSize() override;
    void releaseTextures() override;

protected:
    struct ShaderFiles
    {
        QString vertex;
        QString fragment;
    };
    virtual ShaderFiles shaderFiles(Program program) const;

    bool initWorker(int width, int height) override;
    bool initDefaultShader() override;
    void createFramebuffer(int width, int height) override;
    void clearFramebuffer(int width, int height) override;
    void createInputTexture() override;

private:
    bool begin(const QImage &picture);
    void copyPass(QOpenGLFramebufferObject *target, const QImage &picture, bool gpuInput, bool premultiply);
    void bindInput(const QImage &picture, bool gpuInput);
    void unbindInput(bool gpuInput);
    void publishResult();
    void beautyChain(const FilterTable &filters, const QImage &picture, bool gpuInput, bool firstFaceOnly);
    void slimFacePass(BeautyFilterBase *filter, bool firstFaceOnly);
    void redLipsPass(BeautyFilterBase *filter);
    void smoothingPass(BeautyFilterBase *filter);
    void whiteningPass(BeautyFilterBase *filter, bool premultiply);
    void stickerPass(BeautyFilterBase *filter);
    void drawSticker(ShaderWorker *shader, const QImage &sticker, const StickerLayout &layout, size_t face,
                     const FaceDetectResult &faces);
    // On texture unit 1; a new texture only when the size changes.
    void uploadSticker(const QImage &sticker);
    // Draws the newest work framebuffer through the bound program into the
    // other one and makes that the newest.
    void pingPong(ShaderWorker *shader, bool premultiply);
    // The same without making the other one the newest.
    void drawNewestOver(ShaderWorker *shader, bool premultiply);
    void copyNewest(bool premultiply);
    QOpenGLFramebufferObject *newestWork() const { return m_useAltFbo ? m_altFbo.get() : m_mainFbo.get(); }
    QOpenGLFramebufferObject *otherWork() const { return m_useAltFbo ? m_mainFbo.get() : m_altFbo.get(); }
    void imageAdjustPass(BeautyFilterBase *filter, const QImage &picture, bool inTransition, bool gpuInput);
    void clipPass(BeautyFilterBase *filter, float txAngle, float tyAngle, bool round);
    void placeCrop(ShaderWorker *shader, float cx, float cy, float s);
    void tiltPass(float txAngle, float tyAngle);
    static void setPremulAlpha(ShaderWorker *shader, bool premultiply);
    ShaderWorker *program(Program which) const { return m_programs[which].get(); }

    std::array<std::unique_ptr<ShaderWorker>, ProgramCount> m_programs;
    bool m_pageSeamFlag = false;
    bool m_frameSkipped = false;
    std::unique_ptr<QOpenGLTexture> m_stickerTex;
    int m_stickerTexWidth = 0;
    int m_stickerTexHeight = 0;
    qint64 m_stickerTexKey = 0;
    // The face the sticker was drawn on last; its eye distance steadies the next.
    FaceDetectResult m_lastStickerFace;
};
