#pragma once

class QImage;
struct AVFrame;

// A picture in memory into an NV12 frame on the CPU, with the formulas of the
// transcoder's NV12 program (BT.709, limited range): luma per pixel, chroma
// of the mean of each 2 x 2 block, each byte the exact value rounded to the
// nearest level (in fixed point: within 0.002 of a level), greys at
// chroma 128. Four-byte pixels go
// sixteen at a time through AVX2 where the processor has it, else four at a
// time through SSE2, with the same integer formulas. For a picture
// already in memory this is cheaper than uploading it and reading the
// conversion back, even more so under a software renderer. The recorder
// converts with it too, so a scene has the same colours in both.
class Nv12PictureConverter
{
public:
    // Writes picture into frame, an NV12 frame of a width that is a multiple
    // of 4 and an even height whose rows hold the width; a picture of another
    // size is stretched to the frame first. Alpha is not looked at.
    static void convert(const QImage &picture, AVFrame *frame);
    // The same formulas into the one packed plane of a YUYV422 frame: Y0 U
    // Y1 V for each two pixels of a row, chroma of the pair's mean.
    static void convertPacked422(const QImage &picture, AVFrame *frame);
};
