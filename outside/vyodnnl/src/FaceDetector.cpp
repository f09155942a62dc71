/*
 * Turns a picture into face boxes, landmarks, head rotations and avatar coefficients. Run makes a
 * grey copy, shrinks it for the cascade, then scales the boxes found there back up and fits
 * landmarks on the full-size grey picture. The other results are computed from those 68 points.
 * Between runs the detector keeps its last boxes, the size of the shrunken copy and a counter,
 * which decide whether the next run may search near the old faces or must search everywhere. Both
 * model files must load at construction, or each run returns an empty list.
 */
#include "vyodnnl/FaceDetector.h"

#include "LandmarkMapper.h"

#include <dlib/image_processing/shape_predictor.h>
#include <dlib/opencv/cv_image.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace VYOAI {

namespace {

// The cascade runs on a copy no wider than this: fast enough for a frame.
constexpr int kDetectWidth = 480;
// The cascade's step between window sizes, and the overlapping hits a face needs.
constexpr double kScaleStep = 1.1;
constexpr int kNeighbours = 4;

// A variable that is set but empty counts as unset, so the fallback is used then too.
std::string settingOr(const char *name, const char *fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? std::string(value) : std::string(fallback);
}

cv::Mat toGrey(const cv::Mat &picture)
{
    cv::Mat grey;
    if (picture.channels() == 4)
        cv::cvtColor(picture, grey, cv::COLOR_BGRA2GRAY);
    else if (picture.channels() == 3)
        cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    else
        grey = picture;
    // A one-channel picture comes back sharing its pixels with the caller's, so the result must
    // only be read, not written to.
    return grey;
}

// Rotations about x, y and z in degrees from six landmarks against a
// generic face model, for a camera with the picture's width as focal length.
std::vector<int> headPose(const std::vector<cv::Point2f> &points68, const cv::Size &size)
{
    static const std::vector<cv::Point3f> model = {
        {0.0f, 0.0f, 0.0f},          // nose tip (30)
        {0.0f, -330.0f, -65.0f},     // chin (8)
        {-225.0f, 170.0f, -135.0f},  // outer corner of the left eye (36)
        {225.0f, 170.0f, -135.0f},   // outer corner of the right eye (45)
        {-150.0f, -150.0f, -125.0f}, // left mouth corner (48)
        {150.0f, -150.0f, -125.0f},  // right mouth corner (54)
    };
    std::vector<cv::Point2f> image;
    for (int index : {30, 8, 36, 45, 48, 54})
        image.push_back(points68[size_t(index)]);
    // The focal length in pixels equals the picture's width and the optical centre is its middle:
    // a 640 by 480 picture gives f = 640 and a centre of (320, 240).
    const double f = size.width;
    const cv::Matx33d camera(f, 0, size.width / 2.0, 0, f, size.height / 2.0, 0, 0, 1);
    cv::Mat rotation;
    cv::Mat translation;
    // Zero angles are the answer whenever the pose cannot be solved, so the vector always holds
    // three values.
    std::vector<int> angles = {0, 0, 0};
    if (!cv::solvePnP(model, image, camera, cv::noArray(), rotation, translation, false, cv::SOLVEPNP_ITERATIVE))
        return angles;
    cv::Matx33d r;
    cv::Rodrigues(rotation, r);
    // The model's y axis points up, the camera's down: turn the model over
    // about x before reading the angles.
    const cv::Matx33d flip(1, 0, 0, 0, -1, 0, 0, 0, -1);
    const cv::Matx33d m = flip * r;
    const double toDegrees = 180.0 / CV_PI;
    const double x = std::atan2(m(2, 1), m(2, 2)) * toDegrees;
    // Rounding can push the matrix element slightly past 1 or -1, where asin gives NaN; the clamp
    // prevents that.
    const double y = std::asin(std::max(-1.0, std::min(1.0, -m(2, 0)))) * toDegrees;
    const double z = std::atan2(m(1, 0), m(0, 0)) * toDegrees;
    // This has to come before wrap, whose loops would not end on an infinite angle.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        return angles;
    // Folds an angle into -90..90 by half turns, so a pose read as nearly upside down becomes a
    // small tilt: 170 becomes -10 and -175 becomes 5.
    const auto wrap = [](double degrees) {
        while (degrees > 90.0)
            degrees -= 180.0;
        while (degrees < -90.0)
            degrees += 180.0;
        return int(std::lround(degrees));
    };
    return {wrap(x), wrap(y), wrap(z)};
}

double distance(const cv::Point2f &a, const cv::Point2f &b)
{
    return std::hypot(double(a.x - b.x), double(a.y - b.y));
}

// Neutral coefficients but for how far the mouth opens (0) and how far each
// eye closes (1, 2), from landmark ratios.
std::vector<float> coefficients(const std::vector<cv::Point2f> &p)
{
    std::vector<float> values(FaceDetector::kCoefficientCount, 0.0f);
    const double mouthWidth = distance(p[60], p[64]);
    // A zero mouth width would divide by zero, so the value stays 0. The coefficient reaches 1
    // when the gap is half the width: a gap of 15 over a width of 60 gives 0.5.
    if (mouthWidth > 0.0)
        values[0] = float(std::min(1.0, distance(p[62], p[66]) / mouthWidth * 2.0));
    const auto closure = [&](int corner, int otherCorner, int top, int bottom) {
        const double width = distance(p[size_t(corner)], p[size_t(otherCorner)]);
        if (width <= 0.0)
            return 0.0f;
        // With a width of 30 and a gap of 5 the ratio is about 0.167, which gives a closure of
        // about 0.49.
        const double open = distance(p[size_t(top)], p[size_t(bottom)]) / width;
        // An open eye is about a third as high as it is wide.
        return float(std::max(0.0, std::min(1.0, 1.0 - open / 0.33)));
    };
    values[1] = closure(36, 39, 37, 41);
    values[2] = closure(42, 45, 44, 46);
    return values;
}

} // namespace

FaceModelFiles FaceModelFiles::fromSettings()
{
    return {settingOr("OCUVI_FACE_CASCADE", "/usr/share/opencv4/haarcascades/haarcascade_frontalface_alt2.xml"),
            settingOr("OCUVI_FACE_LANDMARK_MODEL", "/usr/share/dlib/shape_predictor_68_face_landmarks.dat")};
}

// Holds the two loaded models, kept out of the header so that its users need neither dlib nor the
// cascade's header.
class FaceDetector::Models
{
public:
    explicit Models(const FaceModelFiles &files)
    {
        // The shape model is not tried once the cascade has failed, so at most one message is
        // printed per detector.
        if (!loadCascade(files.cascade) || !loadShapeModel(files.landmarkModel))
            return;
        ready = true;
    }

    bool ready = false;
    cv::CascadeClassifier cascade;
    dlib::shape_predictor shapeModel;

private:
    bool loadCascade(const std::string &path)
    {
        // OpenCV logs a missing file itself: look first.
        try {
            // A load that returns false and one that throws both end at the message below.
            if (std::ifstream(path).good() && cascade.load(path))
                return true;
        } catch (const cv::Exception &) {
        }
        std::fprintf(stderr, "[VYOAI::FaceDetector] face cascade %s cannot be read: no faces will be found\n",
                     path.c_str());
        return false;
    }

    bool loadShapeModel(const std::string &path)
    {
        std::ifstream file(path, std::ios::binary);
        if (file) {
            try {
                // Reports a damaged or foreign file by throwing, which leads to the same message
                // as a file that cannot be opened.
                dlib::deserialize(shapeModel, file);
                return true;
            } catch (const std::exception &) {
            }
        }
        std::fprintf(stderr, "[VYOAI::FaceDetector] landmark model %s cannot be read: no faces will be found\n",
                     path.c_str());
        return false;
    }
};

FaceDetector::FaceDetector(int, int, int, const FaceModelFiles &files)
    : m_models(std::make_unique<Models>(files))
{
}

// Defined here because unique_ptr needs the complete Models type to delete it.
FaceDetector::~FaceDetector() = default;

bool FaceDetector::isReady() const
{
    return m_models->ready;
}

std::vector<cv::Rect> FaceDetector::followLastFaces(const cv::Mat &small, int minSide) const
{
    const cv::Rect whole(0, 0, small.cols, small.rows);
    std::vector<cv::Rect> boxes;
    for (const cv::Rect &last : m_lastFaces) {
        // Half a face's width of movement either way, and 0.7 to 1.4 times its size.
        const int margin = last.width / 2;
        // Clipped to the copy, so a face near the edge gets a smaller area. A box 100 wide is
        // searched for in up to 200 by 200 pixels, at sizes from 70 to 140.
        const cv::Rect area =
            cv::Rect(last.x - margin, last.y - margin, last.width + 2 * margin, last.height + 2 * margin) & whole;
        const int smallest = std::max(minSide, last.width * 7 / 10);
        // Adding 9 rounds the division up: a width of 33 gives 47, not 46.
        const int largest = (last.width * 14 + 9) / 10;
        if (area.width < smallest || area.height < smallest)
            return {};
        std::vector<cv::Rect> found;
        m_models->cascade.detectMultiScale(small(area), found, kScaleStep, kNeighbours, 0,
                                           cv::Size(smallest, smallest), cv::Size(largest, largest));
        // One lost face drops the boxes already followed as well, and Run then searches the whole
        // copy.
        if (found.empty())
            return {};
        // The one nearest the face followed, should the area hold two.
        const cv::Point centre = (last.tl() + last.br()) / 2 - area.tl();
        // Squared distance is enough for comparing. Both centres are relative to the area's
        // corner, as the cascade's hits are; that corner is added back when the box is stored.
        const auto distance = [&centre](const cv::Rect &box) {
            const cv::Point offset = (box.tl() + box.br()) / 2 - centre;
            return offset.dot(offset);
        };
        const auto nearer = [&distance](const cv::Rect &a, const cv::Rect &b) { return distance(a) < distance(b); };
        boxes.push_back(*std::min_element(found.begin(), found.end(), nearer) + area.tl());
    }
    return boxes;
}

std::vector<FaceInfo> FaceDetector::Run(const cv::Mat &picture, bool withAvatar, bool tracking, int, int,
                                        float minFaceSize)
{
    std::vector<FaceInfo> faces;
    // Returning here leaves the remembered faces and the counter as they were.
    if (!m_models->ready || picture.empty() || picture.depth() != CV_8U)
        return faces;
    const cv::Mat grey = toGrey(picture);
    // Never enlarges: a picture 1920 wide gives 0.25, one 400 wide gives 1.
    const double scale = grey.cols > kDetectWidth ? double(kDetectWidth) / grey.cols : 1.0;
    cv::Mat small;
    cv::resize(grey, small, cv::Size(), scale, scale, cv::INTER_AREA);
    // Spreads the contrast for the cascade. It works in place on the small copy, so the full-size
    // grey picture used for the landmarks is unchanged.
    cv::equalizeHist(small, small);
    // The caller's limit is in picture pixels and is scaled down here, with a floor of 12 in the
    // copy: 80 at a scale of 0.25 becomes 20.
    const int minSide = std::max(12, int(minFaceSize * scale));
    // The counter is 0 after a full search, so at most seven followed runs come between two full
    // ones.
    const bool follow = tracking && !m_lastFaces.empty() && small.size() == m_lastSize
        && m_runsSinceFullSearch + 1 < kRunsPerFullSearch;
    std::vector<cv::Rect> boxes = follow ? followLastFaces(small, minSide) : std::vector<cv::Rect>();
    if (boxes.empty()) {
        m_models->cascade.detectMultiScale(small, boxes, kScaleStep, kNeighbours, 0, cv::Size(minSide, minSide));
        m_runsSinceFullSearch = 0;
    } else {
        ++m_runsSinceFullSearch;
    }
    std::sort(boxes.begin(), boxes.end(), [](const cv::Rect &a, const cv::Rect &b) { return a.area() > b.area(); });
    // Stored in the copy's coordinates, as followLastFaces expects, and on untracked runs too. If
    // no face was found the list is empty, which forces a full search next time.
    m_lastFaces = boxes;
    m_lastSize = small.size();

    // Wraps grey without copying, so grey must outlive it.
    const dlib::cv_image<unsigned char> image(grey);
    for (const cv::Rect &found : boxes) {
        const cv::Rect box(int(found.x / scale), int(found.y / scale), int(found.width / scale),
                           int(found.height / scale));
        // dlib's rectangles include their right and bottom pixels, hence the -1; the corners
        // reported below exclude them.
        const dlib::full_object_detection shape = m_models->shapeModel(
            image, dlib::rectangle(box.x, box.y, box.x + box.width - 1, box.y + box.height - 1));
        std::vector<cv::Point2f> points68;
        for (unsigned long k = 0; k < shape.num_parts(); ++k)
            points68.emplace_back(float(shape.part(k).x()), float(shape.part(k).y()));
        // The functions below index up to point 67, so a shape model with another number of points
        // yields no faces rather than reads out of range.
        if (points68.size() != 68)
            continue;
        FaceInfo face;
        face.corners = {box.x, box.y, box.x + box.width, box.y + box.height};
        face.landmarks = LandmarkMapper::toWflw(points68);
        face.headPose = headPose(points68, grey.size());
        face.coefficients = withAvatar ? coefficients(points68) : std::vector<float>(kCoefficientCount, 0.0f);
        faces.push_back(std::move(face));
    }
    return faces;
}

} // namespace VYOAI
