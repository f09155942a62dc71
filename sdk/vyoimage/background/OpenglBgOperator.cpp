/*
 * Runs the chroma key on the CPU side of the GPU pass: a picture is converted to RGB, handed over
 * with the current key values, and the returned buffer is converted back to BGR. The QImage and
 * AVFrame overloads wrap their pixels in a matrix and end up in the matrix overload. Key values
 * are read from the parameter map for each picture, so a change takes effect on the next one.
 */
#include "OpenglBgOperator.h"

#include "convert/ImageConverter.h"
#include "gl/OpenglBgTranscoder.h"
#include "gl/Yuv2RgbTranscoder.h"
#include "vyoimage/VyoFilterTypes.h"

#include <QDebug>

#include <opencv2/imgproc.hpp>

#include <climits>
#include <cmath>

namespace {

const char kRed[] = "rgb_r";
const char kGreen[] = "rgb_g";
const char kBlue[] = "rgb_b";

} // namespace

OpenglBgOperator::OpenglBgOperator(QObject *parent)
    : BgOperatorBase(parent)
    , m_transcoder(std::make_unique<OpenglBgTranscoder>())
    , m_yuvTranscoder(std::make_unique<Yuv2RgbTranscoder>())
{
    m_paras[kRed] = 0.0;
    m_paras[kGreen] = 255.0;
    m_paras[kBlue] = 0.0;
}

OpenglBgOperator::~OpenglBgOperator()
{
    qInfo("~OpenglBgOperator()");
}

void OpenglBgOperator::filter(const cv::Mat &in, cv::Mat &out)
{
    // A refused matrix leaves out as it was.
    if (!isKeyable(in))
        return;
    cv::Mat rgb;
    cv::cvtColor(in, rgb, in.channels() == 4 ? cv::COLOR_BGRA2RGB : cv::COLOR_BGR2RGB);
    m_transcoder->setChromaKeyParameters(keyValue(kRed), keyValue(kGreen), keyValue(kBlue),
                                         keyValue(FilterKey::kSimilarity), keyValue(FilterKey::kSmoothness),
                                         keyValue(FilterKey::kSpill));
    uchar *result = nullptr;
    // cvtColor's result has tight rows.
    m_transcoder->transcode(rgb.data, &result, rgb.cols, rgb.rows);
    if (!result) {
        cv::cvtColor(rgb, out, cv::COLOR_RGB2BGR);
        return;
    }
    cv::cvtColor(cv::Mat(rgb.rows, rgb.cols, CV_8UC3, result), out, cv::COLOR_RGB2BGR);
    // The pass's buffer is released here, after the conversion has copied it into out.
    delete[] result;
}

void OpenglBgOperator::filter(const QImage &in, QImage &out)
{
    // Input and output are two headers on the same pixels, which works because filter copies them
    // into its own RGB matrix before it writes.
    if (m_enabled)
        keyPicture(in, out, [this](cv::Mat &frame) { filter(cv::Mat(frame), frame); });
}

void OpenglBgOperator::filter(AVFrame *in, AVFrame **out)
{
    if (m_enabled)
        keyFrame(in, out, [this](cv::Mat &frame) { filter(cv::Mat(frame), frame); }, false);
}

void OpenglBgOperator::setBgImagePath(const std::string &path, bool blurred)
{
    updateBgImg(path, blurred, false, false);
    const cv::Mat &background = getBgMat();
    if (!background.empty())
        m_transcoder->setBackgroundImage(ImageConverter::instance().matToQImage(background));
    else if (!getBgImage().isNull())
        m_transcoder->setBackgroundImage(getBgImage());
}

// A value as the pass takes it: truncated, within int.
int OpenglBgOperator::keyValue(const char *key)
{
    const double value = m_paras[key];
    if (!std::isfinite(value))
        return 0;
    // The bounds are tested before the cast, as converting a double outside int's range is
    // undefined.
    return value >= double(INT_MAX) ? INT_MAX : value <= double(INT_MIN) ? INT_MIN : int(value);
}
