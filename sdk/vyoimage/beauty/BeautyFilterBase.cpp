#include "BeautyFilterBase.h"

#include "vyoimage/VyoFilterTypes.h"

#include <cmath>

namespace {

// Page sizes above these are shown smaller: the channel's texture limits.
constexpr int kMaxPageWidth = 5760;
constexpr int kMaxPageHeight = 5400;

QSize pageBound(int channelWidth, int channelHeight)
{
    if (channelWidth > channelHeight)
        return channelWidth <= 1280 && channelHeight <= 720 ? QSize(1280, 720) : QSize(1920, 1080);
    return channelWidth <= 720 && channelHeight <= 1280 ? QSize(720, 1280) : QSize(1080, 1920);
}

} // namespace

BeautyFilterBase::BeautyFilterBase(QObject *parent)
    : QObject(parent)
{
}

BeautyFilterBase::~BeautyFilterBase() = default;

void BeautyFilterBase::setFilterParas(const ParameterMap &paras)
{
    int channelWidth = 0;
    int channelHeight = 0;
    for (const auto &entry : paras) {
        const auto held = m_paras.find(entry.first);
        if (held == m_paras.end() || !std::isfinite(entry.second))
            continue;
        held->second = entry.second;
        const std::string &key = entry.first;
        if (key == FilterKey::kFirstPageWidth)
            m_firstPageWidth = float(entry.second);
        else if (key == FilterKey::kFirstPageHeight)
            m_firstPageHeight = float(entry.second);
        else if (key == FilterKey::kChannelWidth)
            channelWidth = int(entry.second);
        else if (key == FilterKey::kChannelHeight)
            channelHeight = int(entry.second);
    }
    if (m_firstPageWidth == 0.0f || m_firstPageHeight == 0.0f || channelWidth == 0 || channelHeight == 0)
        return;
    const QSize fitted = fitPageSize(m_firstPageWidth, m_firstPageHeight, channelWidth, channelHeight);
    m_firstPageWidth = float(fitted.width());
    m_firstPageHeight = float(fitted.height());
    m_paras[FilterKey::kFirstPageWidth] = fitted.width();
    m_paras[FilterKey::kFirstPageHeight] = fitted.height();
}

void BeautyFilterBase::setUniforms(QOpenGLShaderProgram *, ParameterMap, int, int)
{
}

QSize BeautyFilterBase::fitPageSize(double pageWidth, double pageHeight, int channelWidth, int channelHeight)
{
    const QSize bound = pageBound(channelWidth, channelHeight);
    const bool landscape = bound.width() > bound.height();
    int width = int(pageWidth);
    int height = int(pageHeight);
    if (width <= 0 || height <= 0)
        return QSize(width, height);
    const double ratio = pageHeight / pageWidth;
    if (pageWidth > bound.width() && landscape) {
        width = bound.width();
        height = int(width * ratio);
    } else if (pageHeight > bound.height() && !landscape) {
        height = bound.height();
        width = int(height / ratio);
    }
    if (width > height && width > kMaxPageWidth) {
        width = kMaxPageWidth;
        height = int(kMaxPageWidth * ratio);
    } else if (height > width && height > kMaxPageHeight) {
        height = kMaxPageHeight;
        width = int(kMaxPageHeight / ratio);
    }
    return QSize(width & ~3, height);
}
