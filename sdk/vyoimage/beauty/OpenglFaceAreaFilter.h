#pragma once

#include "BeautyFilterBase.h"

// Skin smoothing (kind 2, "smooth_strength") and lip colour (kind 3,
// "redlips_strength"): one class, one instance per kind. It does not draw:
// the channel's GL worker draws the face-area program with the uniforms set
// here, per face. Lives on its channel's thread.
class OpenglFaceAreaFilter : public BeautyFilterBase
{
    Q_OBJECT

public:
    explicit OpenglFaceAreaFilter(QObject *parent = nullptr);
    ~OpenglFaceAreaFilter() override;

    // The program's "smoothStrength" and "redLipsStrength" from a face's map.
    static float smoothStrengthOf(const ParameterMap &paras);
    static float redLipsStrengthOf(const ParameterMap &paras);

    void setUniforms(QOpenGLShaderProgram *program, ParameterMap paras, int width, int height) override;
    cv::Rect expandFaceRect(const cv::Rect &face, int width, int height) const override;
};
