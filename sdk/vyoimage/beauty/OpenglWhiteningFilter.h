#pragma once

#include "BeautyFilterBase.h"

// Whitening (kind 4, "whitening_strength"): brightens the whole picture and
// gives it a redder, pinker tone; faces only move the uniforms' face area,
// which does not change the output. Drawn by the channel's GL worker. Lives
// on its channel's thread.
class OpenglWhiteningFilter : public BeautyFilterBase
{
    Q_OBJECT

public:
    explicit OpenglWhiteningFilter(QObject *parent = nullptr);
    ~OpenglWhiteningFilter() override;

    // The whitening program's uniforms.
    struct Tone
    {
        float redden;
        float whitening;
        float pinking;
    };
    static Tone toneOf(const ParameterMap &paras);
    static void setTone(QOpenGLShaderProgram *program, const Tone &tone);

    void setUniforms(QOpenGLShaderProgram *program, ParameterMap paras, int width, int height) override;
    cv::Rect expandFaceRect(const cv::Rect &face, int width, int height) const override;
};
