#pragma once

#include "gl/LateReadWorker.h"

#include <memory>

// Turns a camera picture into the input a neural face detector takes: a
// square RGB picture of a requested side, the picture stretched over its
// lower-left square, the mean colour (123, 104, 117) subtracted and the
// rows beyond the picture filled with (117, 123, 104). Drawn in two passes,
// the second into a framebuffer of its own, and read back one call late.
// Driven from one thread; its context is made there on the first call.
class OpenglFacePreprocess : public LateReadWorker
{
    Q_OBJECT

public:
    static constexpr int kInitialSide = 192;

    OpenglFacePreprocess();
    ~OpenglFacePreprocess() override;

    // data: w x h RGBA pixels; *out receives new[] size x size x 3 bytes of
    // RGB the caller deletes, holding the previous call's result (zeros on
    // the first call and the first after a change of size). A side larger than
    // the picture's larger side, an empty size or no data give no result.
    void doFacePreprocess(const uchar *data, uchar **out, int w, int h, int size);

    // The framebuffers' side: the larger of the last picture's width and height.
    int side() const { return m_side; }

protected:
    bool initDefaultShader() override;
    void resize(int w, int h) override;
    void createFramebuffer(int width, int height) override;
    void allocateReadBuffers(int width, int height) override;
    void clearFramebuffer(int width, int height) override;

private:
    void scalePass(const uchar *data, int size);
    void normalisePass(int size);

    int m_side = kInitialSide;
    // The normalise pass's target, read back.
    std::unique_ptr<QOpenGLFramebufferObject> m_resultFbo;
};
