#include "vyodnnl/VirtualBackground.h"

#include "vyodnnl/FaceDetector.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace VYOAI {

namespace {

// The picture is segmented at this width at most; the mask is scaled up.
constexpr int kWorkWidth = 320;
// GrabCut runs at half the working size, every few runs or when the face
// moved by more than a quarter of its width.
constexpr int kRefineEvery = 4;
constexpr double kRefineMove = 0.25;
// Faces smaller than this (working pixels) are not taken.
constexpr float kMinFace = 24.0f;
// Runs the last mask serves while the face is lost.
constexpr int kHoldRuns = 12;
// Weight of the new mask in the blend with the last one.
constexpr float kBlend = 0.5f;
constexpr double kFeatherSigma = 1.5;

bool isTakenPicture(const cv::Mat &picture)
{
    return !picture.empty() && picture.depth() == CV_8U && (picture.channels() == 3 || picture.channels() == 4)
        && picture.dims == 2;
}

cv::Mat threeChannels(const cv::Mat &picture)
{
    if (picture.channels() == 3)
        return picture;
    cv::Mat colour;
    cv::cvtColor(picture, colour, cv::COLOR_BGRA2BGR);
    return colour;
}

cv::Point boxCentre(const cv::Rect &box)
{
    return {box.x + box.width / 2, box.y + box.height / 2};
}

// Head, neck and torso below a face box, 1 inside and 0 outside.
cv::Mat1b headAndTorso(const cv::Rect &face, const cv::Size &size, double grow)
{
    cv::Mat1b prior(size, uchar(0));
    const cv::Point c = boxCentre(face);
    const int w = face.width;
    const int h = face.height;
    // The head with its hair, a little above the face box's middle.
    cv::ellipse(prior, cv::Point(c.x, c.y - h / 10), cv::Size(int(w * 0.62 * grow), int(h * 0.78 * grow)), 0, 0, 360,
                cv::Scalar(1), cv::FILLED);
    const int neckTop = c.y + h / 3;
    const int shoulders = face.y + int(h * 1.35);
    const std::vector<cv::Point> torso = {
        {c.x - int(w * 0.3 * grow), neckTop},
        {c.x + int(w * 0.3 * grow), neckTop},
        {c.x + int(w * 0.4 * grow), shoulders - h / 5},
        {c.x + int(w * 1.25 * grow), shoulders},
        {c.x + int(w * 1.6 * grow), size.height},
        {c.x - int(w * 1.6 * grow), size.height},
        {c.x - int(w * 1.25 * grow), shoulders},
        {c.x - int(w * 0.4 * grow), shoulders - h / 5},
    };
    cv::fillPoly(prior, std::vector<std::vector<cv::Point>>{torso}, cv::Scalar(1));
    return prior;
}

// GrabCut's start: sure background far outside the outline, probable
// background around it, probable person inside, sure person in the face.
cv::Mat1b grabCutSeed(const cv::Rect &face, const cv::Size &size)
{
    cv::Mat1b seed(size, uchar(cv::GC_BGD));
    seed.setTo(cv::GC_PR_BGD, headAndTorso(face, size, 1.4));
    seed.setTo(cv::GC_PR_FGD, headAndTorso(face, size, 1.0));
    const cv::Rect core(face.x + face.width / 4, face.y + face.height / 5, face.width / 2, face.height * 3 / 5);
    seed(core & cv::Rect(cv::Point(), size)).setTo(cv::GC_FGD);
    return seed;
}

} // namespace

class VirtualBackground::Segmenter
{
public:
    // False when no face was found and none is held any more.
    bool segment(const cv::Mat &frame, cv::Mat1b &alpha)
    {
        const double scale = std::min(1.0, double(kWorkWidth) / frame.cols);
        const cv::Size workSize(std::max(1, int(frame.cols * scale)), std::max(1, int(frame.rows * scale)));
        cv::Mat work;
        cv::resize(threeChannels(frame), work, workSize, 0, 0, cv::INTER_AREA);
        if (workSize != m_workSize)
            reset(workSize);
        cv::Rect face;
        if (!findFace(work, face)) {
            if (m_mask.empty() || ++m_runsWithoutFace > kHoldRuns) {
                reset(workSize);
                return false;
            }
        } else {
            m_runsWithoutFace = 0;
            blend(refinedMask(work, face));
        }
        cv::Mat1f soft;
        cv::GaussianBlur(m_mask, soft, cv::Size(), kFeatherSigma);
        cv::Mat1b small;
        soft.convertTo(small, CV_8U, 255.0);
        cv::resize(small, alpha, frame.size(), 0, 0, cv::INTER_LINEAR);
        return true;
    }

private:
    void reset(const cv::Size &workSize)
    {
        m_workSize = workSize;
        m_mask.release();
        m_refined.release();
        m_runsSinceRefine = 0;
        m_runsWithoutFace = 0;
    }

    bool findFace(const cv::Mat &work, cv::Rect &face)
    {
        const std::vector<FaceInfo> faces = m_detector.Run(work, false, false, 1, 1, kMinFace);
        if (faces.empty() || faces.front().corners.size() != 4)
            return false;
        const std::vector<int> &c = faces.front().corners;
        face = cv::Rect(cv::Point(c[0], c[1]), cv::Point(c[2], c[3])) & cv::Rect(cv::Point(), work.size());
        return face.area() > 0;
    }

    // The GrabCut mask of the last refinement moved with the face, or a
    // fresh one when it is due.
    cv::Mat1f refinedMask(const cv::Mat &work, const cv::Rect &face)
    {
        const cv::Point moved = boxCentre(face) - boxCentre(m_refinedFace);
        const bool due = m_refined.empty() || ++m_runsSinceRefine >= kRefineEvery
            || std::abs(moved.x) > face.width * kRefineMove || std::abs(moved.y) > face.height * kRefineMove;
        if (due)
            refine(work, face);
        const cv::Point shift = boxCentre(face) - boxCentre(m_refinedFace);
        const cv::Mat transform = (cv::Mat_<double>(2, 3) << 1, 0, shift.x, 0, 1, shift.y);
        cv::Mat1b shifted;
        cv::warpAffine(m_refined, shifted, transform, m_refined.size(), cv::INTER_NEAREST, cv::BORDER_CONSTANT);
        // Never far outside the outline, whatever GrabCut made of the room.
        shifted &= headAndTorso(face, work.size(), 1.4);
        cv::Mat1f mask;
        shifted.convertTo(mask, CV_32F);
        return mask;
    }

    void refine(const cv::Mat &work, const cv::Rect &face)
    {
        m_runsSinceRefine = 0;
        m_refinedFace = face;
        const cv::Size half(std::max(1, work.cols / 2), std::max(1, work.rows / 2));
        cv::Mat small;
        cv::resize(work, small, half, 0, 0, cv::INTER_AREA);
        const cv::Rect halfFace(face.x / 2, face.y / 2, std::max(1, face.width / 2), std::max(1, face.height / 2));
        cv::Mat1b seed = grabCutSeed(halfFace, half);
        cv::Mat background;
        cv::Mat foreground;
        try {
            cv::grabCut(small, seed, cv::Rect(), background, foreground, 1, cv::GC_INIT_WITH_MASK);
        } catch (const cv::Exception &) {
            // A seed without both kinds of pixels: the outline alone.
            seed = grabCutSeed(halfFace, half);
        }
        const cv::Mat1b person = (seed == cv::GC_FGD) | (seed == cv::GC_PR_FGD);
        cv::Mat1b full;
        cv::resize(person, full, work.size(), 0, 0, cv::INTER_NEAREST);
        m_refined = full / 255;
    }

    void blend(const cv::Mat1f &target)
    {
        if (m_mask.empty() || m_mask.size() != target.size())
            m_mask = target.clone();
        else
            cv::addWeighted(target, kBlend, m_mask, 1.0f - kBlend, 0.0, m_mask);
    }

    FaceDetector m_detector{COMPUTE_DEVICE_CPU, 1, 1};
    cv::Size m_workSize;
    cv::Mat1f m_mask;
    cv::Mat1b m_refined;
    cv::Rect m_refinedFace;
    int m_runsSinceRefine = 0;
    int m_runsWithoutFace = 0;
};

namespace {

bool forcedUnsupported()
{
    const char *value = std::getenv("OCUVI_VIRTUAL_BACKGROUND_UNSUPPORTED");
    return value && std::strcmp(value, "1") == 0;
}

// The person over the background, alpha from the mask over the
// background's own (opaque without one).
void compose(const cv::Mat &frame, const cv::Mat &background, const cv::Mat1b &alpha, cv::Mat &output)
{
    cv::Mat fitted = background;
    if (background.size() != frame.size())
        cv::resize(background, fitted, frame.size(), 0, 0, cv::INTER_LINEAR);
    output.create(frame.size(), CV_8UC4);
    const int frameStep = frame.channels();
    const int backStep = fitted.channels();
    for (int y = 0; y < frame.rows; ++y) {
        const uchar *f = frame.ptr<uchar>(y);
        const uchar *b = fitted.ptr<uchar>(y);
        const uchar *a = alpha.ptr<uchar>(y);
        uchar *o = output.ptr<uchar>(y);
        for (int x = 0; x < frame.cols; ++x, f += frameStep, b += backStep, o += 4) {
            const int m = a[x];
            const int n = 255 - m;
            for (int c = 0; c < 3; ++c)
                o[c] = uchar((f[c] * m + b[c] * n + 127) / 255);
            const int backAlpha = backStep == 4 ? b[3] : 255;
            const int frameAlpha = frameStep == 4 ? f[3] : 255;
            o[3] = uchar((frameAlpha * m + backAlpha * n + 127) / 255);
        }
    }
}

} // namespace

VirtualBackground::VirtualBackground(bool &supported, ComputeDeviceType, unsigned, GpuModeType, const char *)
{
    supported = !forcedUnsupported();
}

VirtualBackground::~VirtualBackground() = default;

bool VirtualBackground::Process(const cv::Mat &frame, const cv::Mat &background, cv::Mat &output, cv::Mat &mask,
                                int)
{
    if (!isTakenPicture(frame) || !isTakenPicture(background))
        return false;
    // The models load at the first run, not with the object.
    if (!m_segmenter)
        m_segmenter = std::make_unique<Segmenter>();
    cv::Mat1b alpha;
    if (!m_segmenter->segment(frame, alpha)) {
        output.release();
        mask = cv::Mat::zeros(frame.size(), CV_8UC1);
        return true;
    }
    compose(frame, background, alpha, output);
    mask = alpha;
    return true;
}

} // namespace VYOAI
