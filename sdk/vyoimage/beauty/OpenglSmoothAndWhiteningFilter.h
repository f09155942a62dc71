#pragma once

#include "BeautyFilterBase.h"
#include "OpenglWhiteningFilter.h"

// Smoothing and whitening from one strength (kind 14,
// "smooth_whitening_strength"): the channel's GL worker draws the smoothing
// over each face and the whitening over the whole picture with the uniforms
// set here. Lives on its channel's thread.
class OpenglSmoothAndWhiteningFilter : public BeautyFilterBase
{
    Q_OBJECT

public:
    explicit OpenglSmoothAndWhiteningFilter(QObject *parent = nullptr);
    ~OpenglSmoothAndWhiteningFilter() override;

    // The smoothing's strength, also the whitening's.
    static float strengthOf(const ParameterMap &paras);
    static OpenglWhiteningFilter::Tone toneOf(const ParameterMap &paras) { return {0.0f, strengthOf(paras), 0.0f}; }

    void setUniforms(QOpenGLShaderProgram *program, ParameterMap paras, int width, int height) override;
    cv::Rect expandFaceRect(const cv::Rect &face, int width, int height) const override;
};
