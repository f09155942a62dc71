/*
 * Scales a face's smoothing and lip strengths to the program's range and hands them over with the
 * face's area. The strengths come from the map passed in, not from stored state, so setUniforms
 * has to run again for each face before it is drawn.
 */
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

// A key of 100 gives 1.5, and 50 gives 0.75.
float OpenglFaceAreaFilter::smoothStrengthOf(const ParameterMap &paras)
{
    return float(valueOf(paras, FilterKey::kSmoothStrength) * 1.5 / 100.0);
}

// A much smaller range than smoothing: 100 gives 0.125.
float OpenglFaceAreaFilter::redLipsStrengthOf(const ParameterMap &paras)
{
    return float(valueOf(paras, FilterKey::kRedlipsStrength) / 800.0);
}

void OpenglFaceAreaFilter::setUniforms(QOpenGLShaderProgram *program, ParameterMap paras, int width, int height)
{
    if (!program)
        return;
    program->setUniformValue("smoothStrength", smoothStrengthOf(paras));
    program->setUniformValue("redLipsStrength", redLipsStrengthOf(paras));
    // Width and height are the size the face's area is normalised against.
    program->setUniformValue("smooth_face_area", normalisedFaceArea(paras, width, height));
}

cv::Rect OpenglFaceAreaFilter::expandFaceRect(const cv::Rect &face, int width, int height) const
{
    return growFaceRect(face, width, height, kFaceAreaGrowth);
}
