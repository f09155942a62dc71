#pragma once

#include <opencv2/core/matx.hpp>

#include <map>
#include <string>
#include <vector>

// The triangles over a face's lips, from its 20 mouth points (x, y pairs in
// picture pixels, outer lip 0 to 11, inner 12 to 19): a Delaunay
// triangulation of the upper lip and one of the lower lip, each band
// widened by a hundredth of the face area's height. When the mouth is open
// (point 18 more than 5 pixels below point 14) the triangles around the
// mouth's centre are left out, so its inside keeps its colour. Corners are
// whole pixels.
class LipMesh
{
public:
    // Empty when the list holds fewer than 19 points.
    static std::vector<cv::Vec6f> triangles(const std::vector<int> &mouth, int faceAreaHeight, int width,
                                            int height);
    // The triangles of a face's map and mouth; empty too unless the face's
    // detected box lies inside the picture, one pixel in from its top and left.
    static std::vector<cv::Vec6f> forFace(const std::map<std::string, double> &face, const std::vector<int> &mouth,
                                          int width, int height);
};
