/*
 * Maps one whitening strength to three colour amounts and uploads them with the frame size and the
 * normalised face area. toneOf does the arithmetic and setTone the upload; both are static, so the
 * combined smoothing and whitening filter can send a tone of its own through the same uniform
 * names.
 */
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

OpenglWhiteningFilter::Tone OpenglWhiteningFilter::toneOf(const ParameterMap &paras)
{
    // A strength of 80 gives 0.4 redden, 0.8 whitening and 0.8 pinking: the red rises at half the
    // pace of the other two.
    const double strength = valueOf(paras, FilterKey::kWhiteningStrength);
    return {float(strength / 200.0), float(strength / 100.0), float(strength / 100.0)};
}

// The program must not be null; setUniforms checks it before calling.
void OpenglWhiteningFilter::setTone(QOpenGLShaderProgram *program, const Tone &tone)
{
    program->setUniformValue("redden", tone.redden);
    program->setUniformValue("whitening", tone.whitening);
    program->setUniformValue("pinking", tone.pinking);
}

void OpenglWhiteningFilter::setUniforms(QOpenGLShaderProgram *program, ParameterMap paras, int width, int height)
{
    if (!program)
        return;
    setTone(program, toneOf(paras));
    program->setUniformValue("whitening_face_area", normalisedFaceArea(paras, width, height));
    program->setUniformValue("textureWidth", float(width));
    program->setUniformValue("textureHeight", float(height));
}

cv::Rect OpenglWhiteningFilter::expandFaceRect(const cv::Rect &face, int width, int height) const
{
    return growFaceRect(face, width, height, kWhiteningGrowth);
}
