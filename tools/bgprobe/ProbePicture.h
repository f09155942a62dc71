#pragma once

#include <opencv2/core/mat.hpp>

#include <string>

// The probe's built-in test picture: 64 x 36, BGRA, opaque, a face in the
// middle, stored as lower-case hexadecimal text, 256 bytes a row.
class ProbePicture
{
public:
    static constexpr int Width = 64;
    static constexpr int Height = 36;

    static const char *hexText();
    // Decodes text into a Width x Height CV_8UC4 picture; characters other
    // than 0-9 and a-f count as 0, missing digits leave zeros.
    static cv::Mat decode(const std::string &text);
};
