#pragma once

#include "BeautyFilterBase.h"

#include <opencv2/core.hpp>

class QImage;
struct AVFrame;

// The basic picture parameters of a channel (kind 6): colour, opacity, zoom,
// rotation, mirror, corners, round camera, crop, sizes and document pages.
// It does not draw: the channel's GL worker binds the basic program, calls
// setUniforms and reads the stored values back. The CPU passes only keep the
// width a multiple of 4. Lives on its channel's thread.
class OpenglBasicImageFilter : public BeautyFilterBase
{
    Q_OBJECT

public:
    explicit OpenglBasicImageFilter(QObject *parent = nullptr);
    ~OpenglBasicImageFilter() override;

    void setUniforms(QOpenGLShaderProgram *program, ParameterMap paras, int width, int height) override;

    void filterWithParas(cv::Mat &in, cv::Mat &out, const ParameterMap &paras);
    void filter(cv::Mat &in, cv::Mat &out);
    void filterImage(const QImage &in, QImage &out);
    // Only a frame of positive size; *out receives a new frame.
    void filterFrame(AVFrame *in, AVFrame **out);
};
