#pragma once

#include "BeautyFilterBase.h"

// Slim face (kind 1, "slim_face_strength"): the channel's GL worker warps
// each face's cheeks and jaw towards its nose and mouth with the slim-face
// program, from the face's landmarks relative to its face area. Lives on its
// channel's thread.
class OpenglSlimFaceFilter : public BeautyFilterBase
{
    Q_OBJECT

public:
    explicit OpenglSlimFaceFilter(QObject *parent = nullptr);
    ~OpenglSlimFaceFilter() override;

    void setUniforms(QOpenGLShaderProgram *program, ParameterMap paras, int width, int height) override;
    cv::Rect expandFaceRect(const cv::Rect &face, int width, int height) const override;
};
