#include "ShapeSense/ShapeRecognizer.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace ShapeRecognition {

namespace {

// The width the stroke is rendered at: thin enough that corners stay sharp.
const unsigned int kLineWidth = 3;
// An open stroke is a line when it is this much longer than it is wide.
const double kLineSlenderness = 0.12;
// The share of the stroke's filled area a fitted shape must cover (and not
// overshoot) to be taken.
const double kMinOverlap = 0.82;
// Strokes shorter than this (pixels) are not told apart.
const double kMinExtent = 8.0;

struct Fit
{
    ShapeType type = ShapeTypeNone;
    double overlap = 0.0;
    ShapeRecoResult result{};
};

std::int32_t rounded(double value)
{
    return std::int32_t(std::lround(value));
}

// Intersection over union of the region and the polygon or ellipse drawn
// into a picture of the same size.
double overlapWith(const cv::Mat &region, double regionArea, const std::function<void(cv::Mat &)> &draw)
{
    cv::Mat fitted = cv::Mat::zeros(region.size(), CV_8UC1);
    draw(fitted);
    cv::Mat both;
    cv::bitwise_and(region, fitted, both);
    const double common = cv::countNonZero(both);
    const double united = regionArea + cv::countNonZero(fitted) - common;
    return united > 0 ? common / united : 0.0;
}

bool fitLine(const std::vector<cv::Point> &pixels, int left, int top, ShapeRecoResult &result)
{
    cv::Vec4f line;
    cv::fitLine(pixels, line, cv::DIST_L2, 0, 0.01, 0.01);
    const cv::Point2f direction(line[0], line[1]);
    const cv::Point2f origin(line[2], line[3]);
    double lowest = 0, highest = 0, widest = 0;
    for (const cv::Point &pixel : pixels) {
        const cv::Point2f offset = cv::Point2f(pixel) - origin;
        const double along = offset.dot(direction);
        lowest = std::min(lowest, along);
        highest = std::max(highest, along);
        widest = std::max(widest, std::abs(offset.cross(direction)));
    }
    const double length = highest - lowest;
    if (length < kMinExtent || 2 * widest > kLineSlenderness * length + kLineWidth)
        return false;
    // The rendered stroke reaches half a line width past each end.
    const double inset = std::min(kLineWidth / 2.0, length / 4);
    const cv::Point2f start = origin + direction * float(lowest + inset);
    const cv::Point2f end = origin + direction * float(highest - inset);
    result.line = {rounded(start.x + left), rounded(start.y + top), rounded(end.x + left), rounded(end.y + top),
                   {0, 0}, 0.0};
    return true;
}

Fit bestClosedFit(const std::vector<cv::Point> &outline, const cv::Size &size, int left, int top)
{
    cv::Mat region = cv::Mat::zeros(size, CV_8UC1);
    cv::drawContours(region, std::vector<std::vector<cv::Point>>{outline}, 0, cv::Scalar(255), cv::FILLED);
    const double area = cv::countNonZero(region);
    Fit best;
    if (outline.size() < 5 || area <= 0)
        return best;

    // The outline runs along the outer edge of the rendered line.
    const double edge = kLineWidth / 2.0;
    const cv::RotatedRect box = cv::minAreaRect(outline);
    const double boxOverlap = overlapWith(region, area, [&](cv::Mat &into) {
        cv::Point2f corners[4];
        box.points(corners);
        std::vector<cv::Point> polygon(corners, corners + 4);
        cv::fillConvexPoly(into, polygon, cv::Scalar(255));
    });
    if (boxOverlap > best.overlap) {
        best.type = ShapeTypeRectangle;
        best.overlap = boxOverlap;
        best.result.box = {rounded(box.center.x + left), rounded(box.center.y + top),
                           std::max(1.0, box.size.width - 2 * edge), std::max(1.0, box.size.height - 2 * edge),
                           double(box.angle)};
    }

    const cv::RotatedRect ellipse = cv::fitEllipse(outline);
    if (std::isfinite(ellipse.size.width) && std::isfinite(ellipse.size.height) && ellipse.size.width > 0
        && ellipse.size.height > 0) {
        const double ellipseOverlap = overlapWith(region, area, [&](cv::Mat &into) {
            cv::ellipse(into, ellipse, cv::Scalar(255), cv::FILLED);
        });
        if (ellipseOverlap > best.overlap) {
            best.type = ShapeTypeEllipse;
            best.overlap = ellipseOverlap;
            best.result.box = {rounded(ellipse.center.x + left), rounded(ellipse.center.y + top),
                               std::max(1.0, ellipse.size.width - 2 * edge),
                               std::max(1.0, ellipse.size.height - 2 * edge), double(ellipse.angle)};
        }
    }

    std::vector<cv::Point> hull;
    cv::convexHull(outline, hull);
    std::vector<cv::Point2f> corners;
    if (hull.size() >= 3) {
        std::vector<cv::Point2f> hullPoints(hull.begin(), hull.end());
        cv::minEnclosingTriangle(hullPoints, corners);
    }
    if (corners.size() == 3) {
        const double triangleOverlap = overlapWith(region, area, [&](cv::Mat &into) {
            std::vector<cv::Point> polygon(corners.begin(), corners.end());
            cv::fillConvexPoly(into, polygon, cv::Scalar(255));
        });
        if (triangleOverlap > best.overlap) {
            best.type = ShapeTypeTriangle;
            best.overlap = triangleOverlap;
            best.result.triangle = {rounded(corners[0].x + left), rounded(corners[0].y + top),
                                    rounded(corners[1].x + left), rounded(corners[1].y + top),
                                    rounded(corners[2].x + left), rounded(corners[2].y + top), 0.0};
        }
    }
    return best;
}

} // namespace

ShapeRecognizer::ShapeRecognizer() = default;
ShapeRecognizer::~ShapeRecognizer() = default;

void ShapeRecognizer::setProvider(std::shared_ptr<DataProvider> provider, std::shared_ptr<DataReleaser> releaser,
                                  std::shared_ptr<Logger> logger)
{
    m_provider = std::move(provider);
    m_releaser = std::move(releaser);
    m_logger = std::move(logger);
}

bool ShapeRecognizer::recognizeShape(ShapeType &type, ShapeRecoResult &result)
{
    if (!m_provider || !*m_provider)
        return false;
    unsigned int height = 0, width = 0, bytesPerLine = 0;
    unsigned char *pixels = nullptr;
    int left = 0, top = 0;
    bool closed = false;
    if (!(*m_provider)(kLineWidth, height, width, pixels, bytesPerLine, left, top, closed) || !pixels) {
        if (pixels && m_releaser && *m_releaser)
            (*m_releaser)(pixels);
        return false;
    }
    cv::Mat mask;
    if (width > 0 && height > 0 && bytesPerLine >= width * 3) {
        const cv::Mat rgb(int(height), int(width), CV_8UC3, pixels, bytesPerLine);
        cv::Mat grey;
        cv::cvtColor(rgb, grey, cv::COLOR_RGB2GRAY);
        cv::threshold(grey, mask, 127, 255, cv::THRESH_BINARY);
    }
    if (m_releaser && *m_releaser)
        (*m_releaser)(pixels);
    if (mask.empty())
        return false;

    std::vector<cv::Point> ink;
    cv::findNonZero(mask, ink);
    if (ink.size() < 2)
        return false;
    ShapeRecoResult found{};
    if (fitLine(ink, left, top, found)) {
        type = ShapeTypeLine;
        result = found;
        return true;
    }
    if (!closed)
        return false;
    std::vector<std::vector<cv::Point>> outlines;
    cv::findContours(mask, outlines, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
    const auto largest = std::max_element(outlines.begin(), outlines.end(), [](const auto &a, const auto &b) {
        return cv::contourArea(a) < cv::contourArea(b);
    });
    if (largest == outlines.end())
        return false;
    const Fit fit = bestClosedFit(*largest, mask.size(), left, top);
    if (m_logger && *m_logger) {
        std::ostringstream text;
        text << "[shape-sense] best fit " << int(fit.type) << " overlap " << fit.overlap;
        (*m_logger)(text.str());
    }
    if (fit.type == ShapeTypeNone || fit.overlap < kMinOverlap)
        return false;
    type = fit.type;
    result = fit.result;
    return true;
}

} // namespace ShapeRecognition
