/*
 * Drives smoothing and whitening from a single strength. setUniforms sends it as the smoothing
 * amount and, through toneOf, as the whitening amount, with reddening and pinking held at zero.
 * Both effects get the same normalised face area.
 */
#include "OpenglSmoothAndWhiteningFilter.h"

#include "vyoimage/VyoFilterTypes.h"

#include <QDebug>
#include <QOpenGLShaderProgram>

namespace {

// A face with its top in the picture's first tenth keeps its bare box; the
// area reaches a face's height above and below it.
constexpr BeautyFilterBase::FaceGrowth kSmoothWhiteningGrowth{0.3, 0.1, 0.5, 1.0};

} // namespace

OpenglSmoothAndWhiteningFilter::OpenglSmoothAndWhiteningFilter(QObject *parent)
    : BeautyFilterBase(parent)
{
    registerKeys({FilterKey::kSmoothWhiteningStrength, FilterKey::kFaceAreaX, FilterKey::kFaceAreaY,
                  FilterKey::kFaceAreaWidth, FilterKey::kFaceAreaHeight});
}

OpenglSmoothAndWhiteningFilter::~OpenglSmoothAndWhiteningFilter()
{
    qInfo("~OpenglSmoothAndWhiteningFilter()");
}

float OpenglSmoothAndWhiteningFilter::strengthOf(const ParameterMap &paras)
{
    // A stored 60 becomes 0.6 and toneOf then gives {0, 0.6, 0}, so the two effects cannot be set
    // apart.
    return float(valueOf(paras, FilterKey::kSmoothWhiteningStrength) / 100.0);
}

void OpenglSmoothAndWhiteningFilter::setUniforms(QOpenGLShaderProgram *program, ParameterMap paras, int width,
                                                 int height)
{
    // Must stay ahead of setTone, which uses the program without a check of its own.
    if (!program)
        return;
    OpenglWhiteningFilter::setTone(program, toneOf(paras));
    program->setUniformValue("smoothStrength", strengthOf(paras));
    // Worked out once, so the two areas cannot drift apart.
    const QVector4D area = normalisedFaceArea(paras, width, height);
    program->setUniformValue("whitening_face_area", area);
    program->setUniformValue("smooth_face_area", area);
}

cv::Rect OpenglSmoothAndWhiteningFilter::expandFaceRect(const cv::Rect &face, int width, int height) const
{
    return growFaceRect(face, width, height, kSmoothWhiteningGrowth);
}
