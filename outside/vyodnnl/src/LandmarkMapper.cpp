#include "LandmarkMapper.h"

#include <cmath>

namespace {

cv::Point2f midpoint(const cv::Point2f &a, const cv::Point2f &b)
{
    return (a + b) * 0.5f;
}

cv::Point2f landmarkCentre(const std::vector<cv::Point2f> &p, int first, int last)
{
    cv::Point2f sum(0.0f, 0.0f);
    for (int i = first; i <= last; ++i)
        sum += p[size_t(i)];
    return sum * (1.0f / float(last - first + 1));
}

// The lower edge of a brow, four points from its inner end back to its
// outer end, a sixth of its length below the upper edge.
void lowerBrow(const std::vector<cv::Point2f> &p, int outer, int inner, std::vector<cv::Point2f> &out)
{
    const float drop = float(cv::norm(p[size_t(inner)] - p[size_t(outer)])) / 6.0f;
    for (int k = 0; k < 4; ++k) {
        const float t = float(k + 1) / 5.0f;
        const cv::Point2f upper = p[size_t(inner)] + (p[size_t(outer)] - p[size_t(inner)]) * t;
        out.push_back(upper + cv::Point2f(0.0f, drop));
    }
}

} // namespace

std::vector<int> LandmarkMapper::toWflw(const std::vector<cv::Point2f> &p)
{
    std::vector<cv::Point2f> w;
    w.reserve(98);
    // Contour 0..32.
    for (int k = 0; k < 17; ++k) {
        w.push_back(p[size_t(k)]);
        if (k < 16)
            w.push_back(midpoint(p[size_t(k)], p[size_t(k + 1)]));
    }
    // Left brow 33..41: the five upper points, then four lower ones.
    for (int k = 17; k <= 21; ++k)
        w.push_back(p[size_t(k)]);
    lowerBrow(p, 17, 21, w);
    // Right brow 42..50.
    for (int k = 22; k <= 26; ++k)
        w.push_back(p[size_t(k)]);
    lowerBrow(p, 26, 22, w);
    // Nose 51..59.
    for (int k = 27; k <= 35; ++k)
        w.push_back(p[size_t(k)]);
    // Eyes 60..75: corner, three upper, corner, three lower.
    for (int first : {36, 42}) {
        w.push_back(p[size_t(first)]);
        w.push_back(p[size_t(first + 1)]);
        w.push_back(midpoint(p[size_t(first + 1)], p[size_t(first + 2)]));
        w.push_back(p[size_t(first + 2)]);
        w.push_back(p[size_t(first + 3)]);
        w.push_back(p[size_t(first + 4)]);
        w.push_back(midpoint(p[size_t(first + 4)], p[size_t(first + 5)]));
        w.push_back(p[size_t(first + 5)]);
    }
    // Mouth 76..95, outer then inner, in order.
    for (int k = 48; k <= 67; ++k)
        w.push_back(p[size_t(k)]);
    // Eye centres 96, 97.
    w.push_back(landmarkCentre(p, 36, 41));
    w.push_back(landmarkCentre(p, 42, 47));

    std::vector<int> flat;
    flat.reserve(w.size() * 2);
    for (const cv::Point2f &point : w) {
        flat.push_back(int(std::lround(point.x)));
        flat.push_back(int(std::lround(point.y)));
    }
    return flat;
}
