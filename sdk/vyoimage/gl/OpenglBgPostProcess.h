#pragma once

#include "gl/OpenglWorkerBase.h"

// Composes a foreground over a background by a per-pixel score map on the
// GPU: where the score is 255 the foreground shows, where it is 0 the
// background, in between a blend. An unchanged background need be uploaded
// once. Driven from one thread; its context is made there on the first call.
class OpenglBgPostProcess : public OpenglWorkerBase
{
    Q_OBJECT

public:
    OpenglBgPostProcess();
    ~OpenglBgPostProcess() override;

    // foreground and background: width x height RGBA pixels; score: one float
    // a pixel (0 to 255; beyond is held there). uploadBackground 0 keeps the
    // previous call's background. destination receives width x height RGBA
    // pixels, read through the base's pixel-pack buffer when
    // throughPixelBuffer, else through its read-back pair. Without a
    // background or a score map nothing is drawn and the cleared framebuffer
    // comes back. False when nothing could be read.
    bool composeWithScoreMap(const uchar *foreground, const uchar *background, const float *score,
                             uchar *destination, int width, int height, int uploadBackground,
                             bool throughPixelBuffer);

protected:
    bool initDefaultShader() override;
    // Foreground and background (linear), score map (nearest).
    void createInputTexture() override;

private:
    void renderWithScoreMap(const uchar *foreground, const uchar *background, const float *score,
                            int uploadBackground);
    void drawKeepingBackground(const uchar *foreground, const float *score);
    void drawWithBackground(const uchar *foreground, const uchar *background, const float *score);
    void uploadForegroundAndScore(const uchar *foreground, const float *score);
    void uploadAllTextures(const uchar *foreground, const uchar *background, const float *score);
    void drawQuad();
    void upload(int unit, GLuint texture, GLint internalFormat, GLenum format, GLenum type, const void *pixels);

    int m_foregroundLocation = -1;
    int m_backgroundLocation = -1;
    int m_scoreLocation = -1;
};
