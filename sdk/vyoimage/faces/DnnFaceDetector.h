#pragma once

#include "faces/FaceDetector.h"

#include <memory>

namespace VYOAI {
class FaceDetector;
}

// The engine's face detector: the outside library's detector on a BGR copy
// of the picture, its faces turned into boxes, landmarks, angles and avatar
// coefficients.
class DnnFaceDetector : public FaceDetector
{

public:
    explicit DnnFaceDetector(MonotonicClock clock = MonotonicClock());
    ~DnnFaceDetector() override;

protected:
    void detect(const QImage &picture, FaceDetectResult &result) override;

private:
    std::unique_ptr<VYOAI::FaceDetector> m_detector;
};
