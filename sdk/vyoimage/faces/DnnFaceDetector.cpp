/*
 * Runs the outside library's detector on a cv::Mat made from the picture and spreads each face
 * over the four lists of the result. The base class calls detect when its cached faces cannot be
 * used, having already stored the value withAvatar() returns.
 */
#include "DnnFaceDetector.h"

#include "convert/ImageConverter.h"

#include <QDebug>
#include <QImage>

#include <vyodnnl/FaceDetector.h>

namespace {

// Faces smaller than this many pixels are not looked for.
constexpr float kMinFaceSize = 50.0f;

} // namespace

DnnFaceDetector::DnnFaceDetector(MonotonicClock clock)
    : FaceDetector(std::move(clock))
    , m_detector(std::make_unique<VYOAI::FaceDetector>(1, 1, 1))
{
}

DnnFaceDetector::~DnnFaceDetector()
{
    qInfo("~DnnFaceDetector()");
}

void DnnFaceDetector::detect(const QImage &picture, FaceDetectResult &result)
{
    if (picture.isNull())
        return;
    const cv::Mat matrix = ImageConverter::instance().qImageToMat(picture);
    if (matrix.empty())
        return;
    // A channel's faces move little between detections: followed, they cost a fraction of a search.
    const std::vector<VYOAI::FaceInfo> faces = m_detector->Run(matrix, withAvatar(), true, 1, 1, kMinFaceSize);
    for (const VYOAI::FaceInfo &face : faces) {
        // Skipped before anything is appended, so the four lists stay aligned by index.
        if (face.corners.size() < 4 || face.headPose.size() < 3)
            continue;
        // Corners are left, top, right, bottom: 10, 20, 110, 170 becomes a box at 10, 20 of 100 x
        // 150.
        result.rects.emplace_back(face.corners[0], face.corners[1], face.corners[2] - face.corners[0],
                                  face.corners[3] - face.corners[1]);
        result.landmarks.push_back(face.landmarks);
        result.angles.push_back({float(face.headPose[0]), float(face.headPose[1]), float(face.headPose[2])});
        result.avatarCoefficients.push_back(face.coefficients);
    }
}
