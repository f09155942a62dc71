#include "OpenglWhiteningFilter.h"

#include "vyoimage/VyoFilterTypes.h"

#include <QDebug>
#include <QOpenGLShaderProgram>

namespace {

// A face with its top in the picture's first hundredth keeps its bare box;
// the area reaches a face's height above and below it.
constexpr BeautyFilterBase::FaceGrowth kWhiteningGrowth{0.3, 0.01, 0.5, 1.0};

} // namespace

OpenglWhiteningFilter::OpenglWhiteningFilter(QObject *parent)
    : BeautyFilterBase(parent)
{
    registerKeys({FilterKey::kWhiteningStrength, FilterKey::kFaceAreaX, FilterKey::kFaceAreaY,
                  FilterKey::kFaceAreaWidth, FilterKey::kFaceAreaHeight});
}

OpenglWhiteningFilter::~OpenglWhiteningFilter()
{
    qInfo("~OpenglWhiteningFilter()");
}

void OpenglWhiteningFilter::setUniforms(QOpenGLShaderProgram *program, ParameterMap paras, int width, int height)
{
    if (!program)
        return;
    const double strength = valueOf(paras, FilterKey::kWhiteningStrength);
    program->setUniformValue("redden", float(strength / 200.0));
    program->setUniformValue("whitening", float(strength / 100.0));
    program->setUniformValue("pinking", float(strength / 100.0));
    program->setUniformValue("whitening_face_area", normalisedFaceArea(paras, width, height));
    program->setUniformValue("textureWidth", float(width));
    program->setUniformValue("textureHeight", float(height));
}

cv::Rect OpenglWhiteningFilter::expandFaceRect(const cv::Rect &face, int width, int height) const
{
    return growFaceRect(face, width, height, kWhiteningGrowth);
}
