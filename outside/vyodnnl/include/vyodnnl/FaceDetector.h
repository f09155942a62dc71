#pragma once

#include <opencv2/core/mat.hpp>

#include <memory>
#include <string>
#include <vector>

namespace VYOAI {

// The files the detector reads; the defaults are where Debian's opencv-data
// and libdlib-data install them. OCUVI_FACE_CASCADE and
// OCUVI_FACE_LANDMARK_MODEL replace them.
struct FaceModelFiles
{
    std::string cascade;
    std::string landmarkModel;

    static FaceModelFiles fromSettings();
};

// One face: its box as left, top, right, bottom; 98 landmarks flat as x, y
// in the WFLW order; rotations about x, y and z in whole degrees; and the
// coefficients that drive an avatar.
struct FaceInfo
{
    std::vector<int> corners;
    std::vector<int> landmarks;
    std::vector<int> headPose;
    std::vector<float> coefficients;
};

// Finds frontal faces with a cascade on a scaled-down grey copy and places
// their landmarks with a 68-point shape model. Not thread-safe: one caller
// at a time.
class FaceDetector
{
public:
    // Length of every coefficient vector.
    static constexpr int kCoefficientCount = 52;
    static constexpr int kLandmarkCount = 98;

    FaceDetector(int deviceType, int detectThreads, int landmarkThreads,
                 const FaceModelFiles &files = FaceModelFiles::fromSettings());
    ~FaceDetector();
    FaceDetector(const FaceDetector &) = delete;
    FaceDetector &operator=(const FaceDetector &) = delete;

    // Faces of a BGRA, BGR or grey picture, largest first, none smaller
    // than minFaceSize pixels. With a missing model file there are none
    // (said once in the log). With tracking, the faces of the last run are
    // looked for first around where they were and at about their size, and
    // the whole picture is searched only when one of them is not found
    // there, when the picture's size changed, or every kRunsPerFullSearch
    // runs for faces that came in. The two counts are taken for the call's
    // shape and not used.
    std::vector<FaceInfo> Run(const cv::Mat &picture, bool withAvatar, bool tracking, int detectCount,
                              int landmarkCount, float minFaceSize);

    bool isReady() const;

    static constexpr int kRunsPerFullSearch = 8;

private:
    class Models;

    // The boxes of the last faces found again near them in the scaled-down
    // copy; empty when any of them is not.
    std::vector<cv::Rect> followLastFaces(const cv::Mat &small, int minSide) const;

    std::unique_ptr<Models> m_models;
    // The last run's boxes in its scaled-down copy, and that copy's size.
    std::vector<cv::Rect> m_lastFaces;
    cv::Size m_lastSize;
    int m_runsSinceFullSearch = 0;
};

} // namespace VYOAI
