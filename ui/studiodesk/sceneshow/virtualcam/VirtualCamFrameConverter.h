#pragma once

// Turns an NV12 frame of the queue's size into the reader's format and size:
// 1 planar I420, 2 packed YUY2, anything else NV12; nearest-neighbour scaling
// when the sizes differ. Pure byte work: the caller sizes both buffers.
class VirtualCamFrameConverter
{
public:
    // The reader's formats; any other value gives NV12 too.
    enum OutputFormat { Nv12 = 0, I420 = 1, Yuy2 = 2 };

    VirtualCamFrameConverter(int outputFormat, int outputWidth, int outputHeight, int sourceWidth,
                             int sourceHeight);

    int outputFormat() const { return m_outputFormat; }
    int sourceWidth() const { return m_sourceWidth; }
    int sourceHeight() const { return m_sourceHeight; }
    int outputWidth() const { return m_outputWidth; }
    int outputHeight() const { return m_outputHeight; }

    void convert(unsigned char *destination, const unsigned char *source) const;

private:
    void toI420(unsigned char *destination, const unsigned char *source) const;
    void toYuy2(unsigned char *destination, const unsigned char *source) const;
    void scaleLuma(unsigned char *destination, const unsigned char *source) const;
    void scaleChroma(unsigned char *u, unsigned char *v, int step, const unsigned char *source) const;
    void scaleToYuy2(unsigned char *destination, const unsigned char *source) const;

    int m_outputFormat;
    int m_sourceWidth;
    int m_sourceHeight;
    int m_outputWidth;
    int m_outputHeight;
};
