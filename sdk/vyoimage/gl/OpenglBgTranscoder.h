#pragma once

#include "gl/OpenglWorkerBase.h"

#include <QImage>
#include <QVector2D>

class BgTranscoderTestAccess;

// The GPU colour key's pass: draws packed RGB pixels through the scene
// merger's program into a framebuffer of their size and reads the result
// back as packed RGB, before the call returns. It holds the key colour with
// its chroma (limited-range BT.709 Cb, Cr), the similarity, smoothness and
// spill (thousandths) and a background picture, none of which the merger's
// program draws: the result equals the input. Driven from its owner's thread
// only; its context is made there on the first draw.
class OpenglBgTranscoder : public OpenglWorkerBase
{
    Q_OBJECT

public:
    OpenglBgTranscoder();
    ~OpenglBgTranscoder() override;

    // Colour channels are held to 0..255.
    void setChromaKeyParameters(int red, int green, int blue, int similarity, int smoothness, int spill);
    // width x height packed 3-byte RGB pixels in, rows in the input's order;
    // *out receives new[] width x height x 3 bytes the caller deletes. Leaves
    // *out untouched for an empty size, no pixels or no usable context.
    void transcode(const uchar *pixels, uchar **out, int width, int height);
    // False for a null picture; kept as RGBA8888, at the last drawn size
    // once there is one.
    bool setBackgroundImage(const QImage &picture);

    float similarity() const { return m_similarity; }
    float smoothness() const { return m_smoothness; }
    float spill() const { return m_spill; }

protected:
    bool initDefaultShader() override;

private:
    friend class ::BgTranscoderTestAccess;

    void draw(const uchar *pixels);

    QImage m_background;
    // Pure green's.
    QVector2D m_keyChroma{0.163389f, 0.103019f};
    int m_keyColour = 0;
    float m_similarity = 0.0f;
    float m_smoothness = 0.0f;
    float m_spill = 0.0f;
};
