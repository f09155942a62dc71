/*
 * Turns a channel's parameter map into what the basic program draws with. Colour and opacity go
 * straight to the program as uniforms, while zoom, rotation, centre, sizes and flags are kept in
 * members. Both are updated key by key, so a map with a few keys changes just those and the rest
 * stay from earlier calls. The CPU path through filter copies a picture and narrows it to a width
 * divisible by 4, without applying any parameter.
 */
#include "OpenglBasicImageFilter.h"

#include "BasicColourAdjustment.h"

#include "convert/ImageConverter.h"
#include "vyoimage/VyoFilterTypes.h"

#include <QDebug>
#include <QImage>
#include <QOpenGLShaderProgram>

#include <opencv2/imgproc.hpp>

#include <cmath>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

using Map = BeautyFilterBase::ParameterMap;

// A channel drawn before its first parameter set shows the picture as it
// is: the zoom key starts at 0, which is no zoom.
const Map &defaultMap()
{
    static const Map defaults = {
        {FilterKey::kScaleStrength, 0.0},      {FilterKey::kBrightnessStrength, 0.0},
        {FilterKey::kContrastStrength, 0.0},   {FilterKey::kSaturationStrength, 0.0},
        {FilterKey::kAlphaStrength, 1.0},      {FilterKey::kCornerRadius, 0.0},
        {FilterKey::kRotationX, 0.0},          {FilterKey::kRotationY, 0.0},
        {FilterKey::kRotationZ, 0.0},          {FilterKey::kIsMirrored, 0.0},
        {FilterKey::kIsRoundCamera, 0.0},      {FilterKey::kIsClip, 0.0},
        {FilterKey::kChannelWidth, 0.0},       {FilterKey::kChannelHeight, 0.0},
        {FilterKey::kResWidth, 0.0},           {FilterKey::kResHeight, 0.0},
        {FilterKey::kCenterXOffset, 0.5},      {FilterKey::kCenterYOffset, 0.5},
        {FilterKey::kFileType, 0.0},           {FilterKey::kFirstPageWidth, 0.0},
        {FilterKey::kFirstPageHeight, 0.0},
    };
    return defaults;
}

// Leaves value untouched and returns false when the key is absent or its number is NaN or
// infinite, so a bad entry counts as a missing one and the caller keeps its previous setting.
bool take(const Map &paras, const char *key, double &value)
{
    const auto found = paras.find(key);
    if (found == paras.end() || !std::isfinite(found->second))
        return false;
    value = found->second;
    return true;
}

// A null program is skipped here and not at the top of setUniforms, so the members are still
// updated without one.
void setUniform(QOpenGLShaderProgram *program, const char *name, float value)
{
    if (program)
        program->setUniformValue(name, value);
}

} // namespace

OpenglBasicImageFilter::OpenglBasicImageFilter(QObject *parent)
    : BeautyFilterBase(parent)
{
    m_paras = defaultMap();
}

OpenglBasicImageFilter::~OpenglBasicImageFilter()
{
    qInfo() << "~OpenglBasicImageFilter()";
}

// The program must be bound in the current context when it is not null, since Qt sets uniforms on
// the bound program.
void OpenglBasicImageFilter::setUniforms(QOpenGLShaderProgram *program, ParameterMap paras, int, int)
{
    double v = 0.0;
    // Linear in the key: 0 gives a scale of 1, 25 gives 2 and -25 gives 0.
    if (take(paras, FilterKey::kScaleStrength, v))
        m_scale = float(v) / 25.0f + 1.0f;
    if (take(paras, FilterKey::kBrightnessStrength, v))
        setUniform(program, "brightness", BasicColourAdjustment::brightnessOf(v));
    if (take(paras, FilterKey::kContrastStrength, v))
        setUniform(program, "contrast", BasicColourAdjustment::contrastOf(v));
    if (take(paras, FilterKey::kSaturationStrength, v))
        setUniform(program, "saturation", BasicColourAdjustment::saturationOf(v));
    if (take(paras, FilterKey::kAlphaStrength, v))
        setUniform(program, "alphaValue", BasicColourAdjustment::alphaOf(v));
    const std::pair<const char *, float *> floats[] = {
        {FilterKey::kRotationX, &m_rotationX},         {FilterKey::kRotationY, &m_rotationY},
        {FilterKey::kRotationZ, &m_rotationZ},         {FilterKey::kCenterXOffset, &m_centerXOffset},
        {FilterKey::kCenterYOffset, &m_centerYOffset}, {FilterKey::kFirstPageWidth, &m_firstPageWidth},
        {FilterKey::kFirstPageHeight, &m_firstPageHeight},
    };
    for (const auto &entry : floats) {
        if (take(paras, entry.first, v))
            *entry.second = float(v);
    }
    const std::pair<const char *, float *> sizes[] = {
        {FilterKey::kChannelWidth, &m_channelWidth}, {FilterKey::kChannelHeight, &m_channelHeight},
        {FilterKey::kResWidth, &m_resWidth},         {FilterKey::kResHeight, &m_resHeight},
    };
    // Sizes drop their fraction on the way through int, so 1279.9 is stored as 1279; the floats
    // above keep theirs.
    for (const auto &entry : sizes) {
        if (take(paras, entry.first, v))
            *entry.second = float(int(v));
    }
    const std::pair<const char *, int *> ints[] = {
        {FilterKey::kCornerRadius, &m_cornerRadius},   {FilterKey::kIsMirrored, &m_isMirrored},
        {FilterKey::kIsRoundCamera, &m_isRoundCamera}, {FilterKey::kIsClip, &m_isClip},
        {FilterKey::kFileType, &m_fileType},
    };
    // Flags are truncated too, not rounded: 0.9 becomes 0.
    for (const auto &entry : ints) {
        if (take(paras, entry.first, v))
            *entry.second = int(v);
    }
}

void OpenglBasicImageFilter::filterWithParas(cv::Mat &in, cv::Mat &out, const ParameterMap &paras)
{
    setFilterParas(paras);
    filter(in, out);
}

void OpenglBasicImageFilter::filter(cv::Mat &in, cv::Mat &out)
{
    // A deep copy, so writing to out never changes the caller's input.
    out = in.clone();
    // Clearing the two low bits rounds down to a multiple of 4: 1283 becomes 1280, and 3 becomes
    // 0.
    const int width = out.cols & ~3;
    // A picture under 4 columns wide keeps its width, as cv::resize rejects an empty target size.
    if (width == out.cols || width == 0)
        return;
    cv::Mat narrowed;
    // Only the width shrinks, by at most 3 columns; the picture is squeezed slightly, not cropped.
    cv::resize(out, narrowed, cv::Size(width, out.rows), 0, 0, cv::INTER_LINEAR);
    out = narrowed;
}

void OpenglBasicImageFilter::filterImage(const QImage &in, QImage &out)
{
    const QImage bgr = in.convertToFormat(QImage::Format_BGR888);
    cv::Mat source = ImageConverter::instance().qImageToMat(bgr);
    // With no pixels to work on, out keeps whatever the caller had in it.
    if (source.empty())
        return;
    cv::Mat result;
    filter(source, result);
    out = ImageConverter::instance().matToQImage(result);
}

void OpenglBasicImageFilter::filterFrame(AVFrame *in, AVFrame **out)
{
    if (!in || !out || in->width <= 0 || in->height <= 0)
        return;
    cv::Mat picture;
    // Converted at the frame's own size; the narrowing in filter is not applied on this path.
    ImageConverter::instance().avFrameToMat(in, picture, false, in->width, in->height);
    ImageConverter::instance().matToAvFrame(picture, *out, in->width, in->height);
}
