/*
 * Builds the lip triangles in picture pixels. forFace checks the face's detected box against the
 * picture and passes the mouth points to triangles, which runs one Delaunay subdivision per entry
 * of kBands, pools both lists, rounds the corners and drops those around an open mouth's centre.
 * Nothing is kept between calls.
 */
#include "LipMesh.h"

#include "beauty/BeautyFilterBase.h"
#include "vyoimage/VyoFilterTypes.h"

#include <QDebug>

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace {

// Points read by index: the inner lip's middle points 14 and 18.
constexpr int kPointsNeeded = 19;

struct Band
{
    bool (*takes)(int index);
    // Pixels a point moves up (negative) or down, in hundredths of the
    // face area's height.
    int (*shift)(int index, int d);
};

// Points 0 and 6 belong to both bands, so the two meshes meet at the same unshifted spots; 12 and
// 16 belong to neither. With d = 5, point 3 rises by 3 pixels and points 2 and 4 by 5.
const Band kBands[] = {
    // Upper lip: outer 0 to 6 and inner 13 to 15; 2 to 4 raised, 3 a little less.
    {[](int i) { return i <= 6 || (i >= 13 && i <= 15); },
     [](int i, int d) { return i == 3 ? -d + d / 2 : (i >= 2 && i <= 4 ? -d : 0); }},
    // Lower lip: 0, outer 6 to 11 and inner 17 to 19; 7 to 11 lowered.
    {[](int i) { return i == 0 || (i >= 6 && i <= 11) || i >= 17; },
     [](int i, int d) { return i >= 7 && i <= 11 ? d : 0; }},
};

} // namespace

std::vector<cv::Vec6f> LipMesh::triangles(const std::vector<int> &mouth, int faceAreaHeight, int width, int height)
{
    std::vector<cv::Vec6f> result;
    const int count = int(mouth.size() / 2);
    if (count < kPointsNeeded || width <= 1 || height <= 1)
        return result;
    const auto at = [&mouth](int index) { return cv::Point(mouth[size_t(2 * index)], mouth[size_t(2 * index + 1)]); };
    const cv::Point centre((at(14).x + at(18).x) / 2, (at(14).y + at(18).y) / 2);
    // Whole-number division: a height of 250 gives 2 pixels, and below 100 the bands are not
    // widened.
    const int d = faceAreaHeight / 100;
    const bool hole = at(18).y > at(14).y + 5;
    const bool centreInside = centre.x > 0 && centre.x < width && centre.y > 0 && centre.y < height;
    try {
        for (const Band &band : kBands) {
            cv::Subdiv2D subdivision(cv::Rect(0, 0, width, height));
            for (int i = 0; i < count; ++i) {
                if (!band.takes(i))
                    continue;
                const cv::Point p = at(i) + cv::Point(0, band.shift(i, d));
                // Tested after the shift, because Subdiv2D throws on a point outside its
                // rectangle. One such point is skipped and the rest still form a mesh.
                if (p.x < 1 || p.y < 1 || p.x > width - 1 || p.y > height - 1)
                    continue;
                subdivision.insert(cv::Point2f(float(p.x), float(p.y)));
            }
            // As an extra vertex, the centre splits the opening into triangles that have it as a
            // corner, which is how the loop below recognises them.
            if (hole && centreInside)
                subdivision.insert(cv::Point2f(float(centre.x), float(centre.y)));
            std::vector<cv::Vec6f> list;
            subdivision.getTriangleList(list);
            result.insert(result.end(), list.begin(), list.end());
        }
    } catch (const cv::Exception &error) {
        qWarning("[LipMesh::triangles]triangulation failed: %s", error.what());
        // Also discards a band that was already finished.
        return {};
    }
    std::vector<cv::Vec6f> kept;
    for (cv::Vec6f triangle : result) {
        bool atCentre = false;
        for (int corner = 0; corner < 3; ++corner) {
            // Rounding first makes the exact float comparison with the whole-pixel centre
            // dependable.
            triangle[corner * 2] = std::round(triangle[corner * 2]);
            triangle[corner * 2 + 1] = std::round(triangle[corner * 2 + 1]);
            atCentre = atCentre
                       || (triangle[corner * 2] == float(centre.x) && triangle[corner * 2 + 1] == float(centre.y));
        }
        if (!(hole && atCentre))
            kept.push_back(triangle);
    }
    return kept;
}

std::vector<cv::Vec6f> LipMesh::forFace(const std::map<std::string, double> &face, const std::vector<int> &mouth,
                                        int width, int height)
{
    const double x = BeautyFilterBase::valueOf(face, FilterKey::kDetectFaceAreaX);
    const double y = BeautyFilterBase::valueOf(face, FilterKey::kDetectFaceAreaY);
    if (mouth.empty() || face.empty() || x < 1.0 || y < 1.0
        || x + BeautyFilterBase::valueOf(face, FilterKey::kDetectFaceAreaWidth) > width
        || y + BeautyFilterBase::valueOf(face, FilterKey::kDetectFaceAreaHeight) > height)
        return {};
    // This height, which sets the widening, comes from another key than the box tested above.
    return triangles(mouth, int(BeautyFilterBase::valueOf(face, FilterKey::kFaceAreaHeight)), width, height);
}
