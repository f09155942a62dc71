#pragma once

#include "gl/OpenglWorkerBase.h"

#include <array>
#include <map>
#include <memory>

class BeautyFilterBase;

// A channel's off-screen OpenGL pass: the copy of the picture and the basic
// picture passes (colour, opacity, zoom, corners, mirror, round camera, crop
// and tilt), in two work framebuffers and the base's clip and tilt
// framebuffers. Programs are built at the first frame and released on pause;
// a program that does not build leaves the worker without output until the
// next release. Frame entries run on the channel thread only.
class OpenglChannelWorker : public OpenglWorkerBase
{
    Q_OBJECT

public:
    using FilterTable = std::map<int, BeautyFilterBase *>;

    // The programs, in the order they are built.
    enum Program { CopyProgram, BasicProgram, ProgramCount };

    OpenglChannelWorker(int sceneId, int channelId);
    ~OpenglChannelWorker() override;

    // The picture as it is, premultiplied, into the main framebuffer.
    void drawSource(const QImage &picture, bool gpuInput);
    // The picture as it is into the main framebuffer and the texture
    // buffer's first shared texture.
    void drawAndPublish(const QImage &picture);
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
    void imageAdjustPass(BeautyFilterBase *filter, const QImage &picture, bool inTransition, bool gpuInput);
    void clipPass(BeautyFilterBase *filter, float txAngle, float tyAngle, bool round);
    void placeCrop(ShaderWorker *shader, float cx, float cy, float s);
    void tiltPass(float txAngle, float tyAngle);
    static void setPremulAlpha(ShaderWorker *shader, bool premultiply);
    ShaderWorker *program(Program which) const { return m_programs[which].get(); }

    std::array<std::unique_ptr<ShaderWorker>, ProgramCount> m_programs;
    bool m_pageSeamFlag = false;
    bool m_frameSkipped = false;
};
