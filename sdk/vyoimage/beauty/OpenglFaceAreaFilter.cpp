#include "OpenglFaceAreaFilter.h"

#include "vyoimage/VyoFilterTypes.h"

#include <QDebug>
#include <QOpenGLShaderProgram>

OpenglFaceAreaFilter::OpenglFaceAreaFilter(QObject *parent)
    : BeautyFilterBase(parent)
{
    registerKeys({FilterKey::kSmoothStrength, FilterKey::kRedlipsStrength, FilterKey::kFaceAreaX,
                  FilterKey::kFaceAreaY, FilterKey::kFaceAreaWidth, FilterKey::kFaceAreaHeight});
}

OpenglFaceAreaFilter::~OpenglFaceAreaFilter()
{
    qInfo("~OpenglFaceAreaFilter()");
}

void OpenglFaceAreaFilter::setUniforms(QOpenGLShaderProgram *program, ParameterMap paras, int width, int height)
{
    if (!program)
        return;
    const double smooth = valueOf(paras, FilterKey::kSmoothStrength);
    const double lips = valueOf(paras, FilterKey::kRedlipsStrength);
    program->setUniformValue("smoothStrength", float(smooth * 1.5 / 100.0));
    program->setUniformValue("redLipsStrength", float(lips / 800.0));
    program->setUniformValue("smooth_face_area", normalisedFaceArea(paras, width, height));
}

cv::Rect OpenglFaceAreaFilter::expandFaceRect(const cv::Rect &face, int width, int height) const
{
    return growFaceRect(face, width, height, kFaceAreaGrowth);
}
