/*
 * Turns a parameter map into the uniforms of the slim-face program: the strength as a fraction,
 * the frame size, and the face area packed into one vector. A face box is grown with the shared
 * kFaceAreaGrowth, where the whitening filters bring growth numbers of their own.
 */
#include "OpenglSlimFaceFilter.h"

#include "vyoimage/VyoFilterTypes.h"

#include <QDebug>
#include <QOpenGLShaderProgram>
#include <QVector4D>

OpenglSlimFaceFilter::OpenglSlimFaceFilter(QObject *parent)
    : BeautyFilterBase(parent)
{
    registerKeys({FilterKey::kSlimFaceStrength, FilterKey::kFaceAreaX, FilterKey::kFaceAreaY,
                  FilterKey::kFaceAreaWidth, FilterKey::kFaceAreaHeight});
}

OpenglSlimFaceFilter::~OpenglSlimFaceFilter()
{
    qInfo("~OpenglSlimFaceFilter()");
}

// The face area stays in pixels: the landmarks are relative to its corner.
void OpenglSlimFaceFilter::setUniforms(QOpenGLShaderProgram *program, ParameterMap paras, int width, int height)
{
    if (!program)
        return;
    // A strength of 50 reaches the shader as 0.5, one of 100 as 1.0.
    program->setUniformValue("slimStrength", float(valueOf(paras, FilterKey::kSlimFaceStrength) / 100.0));
    // The area is not divided by the frame size, so the size goes along in two uniforms.
    program->setUniformValue("textureWidth", float(width));
    program->setUniformValue("textureHeight", float(height));
    program->setUniformValue("slim_face_area",
                             QVector4D(float(valueOf(paras, FilterKey::kFaceAreaX)),
                                       float(valueOf(paras, FilterKey::kFaceAreaY)),
                                       float(valueOf(paras, FilterKey::kFaceAreaWidth)),
                                       float(valueOf(paras, FilterKey::kFaceAreaHeight))));
}

cv::Rect OpenglSlimFaceFilter::expandFaceRect(const cv::Rect &face, int width, int height) const
{
    return growFaceRect(face, width, height, kFaceAreaGrowth);
}
