#pragma once

#include "gl/OpenglWorkerBase.h"

#include <array>
#include <memory>

class BgOperatorBase;

// A channel's background worker: a Gaussian blur of a picture (the blurred
// background) and green-screen keying of a camera picture over a background
// picture in five passes through three framebuffers of the picture's size.
// Programs are built at the first frame; a new size rebuilds the
// framebuffers. Driven from its channel's thread only; no context is
// current when a call returns.
class OpenglBgPreProcess : public OpenglWorkerBase
{
    Q_OBJECT

public:
    // The programs, in the order they are built.
    enum Program {
        GaussianProgram,
        ChromaKeyProgram,
        GreenZ0Program,
        GreenZ1Program,
        GreenZ2Program,
        GreenZ3Program,
        ProgramCount
    };

    // Keying values below this would divide by zero in the shaders.
    static constexpr float kMinKeyDivisor = 0.001f;

    OpenglBgPreProcess();
    ~OpenglBgPreProcess() override;

    // Blurs the picture in place with a 17 x 17 Gaussian kernel (sigma 4),
    // drawn as two passes of 17 taps, alpha too.
    // Formats other than RGBA8888 and RGB888 keep their format. A null
    // picture, or one the GL cannot take, stays as it is.
    void blurImage(QImage &picture);
    // Keys the source over the background with the operator's "similarity",
    // "smoothness" and "spill" (thousandths) into destination, which becomes
    // the source's size (RGBA8888 unless it is RGB888 already). A background
    // of another size is scaled to the source's. When nothing could be
    // drawn, destination is left as it was.
    void composeWithMask(const BgOperatorBase &op, const QImage &source, QImage &destination,
                         const QImage &background);

    void releaseBuffers() override;

protected:
    bool initDefaultShader() override;
    void createFramebuffer(int width, int height) override;
    void clearFramebuffer(int width, int height) override;
    void createInputTexture() override;

private:
    struct KeyValues
    {
        float similarity;
        float smoothness;
        float spill;
    };
    static KeyValues keyValues(const BgOperatorBase &op);

    bool prepare(const QImage &picture);
    void keyPasses(const QImage &source, const QImage &background, const KeyValues &key);
    void drawPass(Program which, QOpenGLFramebufferObject *target);
    void bindTexture(int unit, GLuint texture);
    void uploadInto(GLuint texture, const QImage &picture);
    void readInto(QImage &picture);
    ShaderWorker *program(Program which) const { return m_programs[which].get(); }

    std::array<std::unique_ptr<ShaderWorker>, ProgramCount> m_programs;
    // A is the base's main framebuffer, the one read back.
    std::unique_ptr<QOpenGLFramebufferObject> m_fboB;
    std::unique_ptr<QOpenGLFramebufferObject> m_fboC;
    bool m_backgroundSizeLogged = false;
};
