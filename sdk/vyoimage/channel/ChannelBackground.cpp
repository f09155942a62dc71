/*
 * Gives a frame a new background through the one operator it owns. apply first makes a blurred
 * background from the frame itself if asked to; then a green screen is keyed by the GL worker, and
 * otherwise the operator's segmentation output replaces the frame. The worker is made on first use
 * and stays when the operator is removed, until clear.
 */
#include "ChannelBackground.h"

#include "background/DnnBgOperator.h"
#include "gl/OpenglBgPreProcess.h"
#include "vyoimage/VyoImageRenderLog.h"

#include <QImage>

namespace {

// Larger frames are blurred at half size and scaled back.
constexpr int kBlurFullWidth = 640;
constexpr int kBlurFullHeight = 480;

} // namespace

ChannelBackground::ChannelBackground() = default;

ChannelBackground::~ChannelBackground() = default;

BgOperatorBase *ChannelBackground::install(std::unique_ptr<DnnBgOperator> op)
{
    // An operator already in place wins and the new one is destroyed on return, so callers must go
    // on with the returned pointer and call remove() first to replace one.
    if (!m_operator)
        m_operator = std::move(op);
    return m_operator.get();
}

void ChannelBackground::remove()
{
    m_operator.reset();
    // Stays set until takeSegmentation next meets an output that fits the frame, even if a new
    // operator made it.
    m_skipNextOutput = true;
}

BgOperatorBase *ChannelBackground::op() const
{
    return m_operator.get();
}

bool ChannelBackground::isTransparent() const
{
    return m_operator && m_operator->isBgTransparent();
}

bool ChannelBackground::apply(QImage &picture)
{
    VyoImageRenderLog::Scope scope("background", this, -1, -1);
    scope.image("input", picture);
    if (!m_operator || picture.isNull())
        return false;
    const bool blur = m_operator->isBgBlured();
    const bool transparent = m_operator->isBgTransparent();
    scope.mark("blur.enabled", blur ? 1 : 0);
    scope.mark("transparent", transparent ? 1 : 0);
    if (!blur)
        m_operator->setBgChanged(false);
    // Transparency wins over blur.
    if (blur && !transparent) {
        blurBackground(picture);
        scope.image("blur.output", m_operator->getBgImage());
    }
    // Checked after the blur, which supplies this image itself.
    if (m_operator->getBgImage().isNull())
        return false;
    if (m_operator->isGreenScreen())
        return keyGreenScreen(picture);
    scope.mark("ai.begin", 0);
    m_operator->genScoreMap(picture);
    scope.mark("ai.end", 0);
    return takeSegmentation(picture);
}

void ChannelBackground::blurBackground(const QImage &source)
{
    // One side over its limit is enough: 1280 by 720 is blurred at 640 by 360, while 640 by 480
    // keeps its size.
    const bool halve = source.width() > kBlurFullWidth || source.height() > kBlurFullHeight;
    QImage blurred = halve ? source.scaled(source.width() / 2, source.height() / 2, Qt::IgnoreAspectRatio,
                                           Qt::FastTransformation)
                           : source.copy();
    // Works on the copy in place, so the frame itself stays sharp for the steps that follow.
    worker()->blurImage(blurred);
    if (halve)
        blurred = blurred.scaled(source.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_operator->updateBgImage(blurred);
}

bool ChannelBackground::keyGreenScreen(QImage &picture)
{
    QImage background = m_operator->getBgImage();
    if (background.size() != picture.size())
        background = background.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    background = background.convertToFormat(QImage::Format_RGBA8888);
    // Storing the fitted image back spares the smooth scaling on later frames of the same size.
    m_operator->updateBgImage(background);
    // Transparency needs an alpha byte in the picture.
    if (m_operator->isBgTransparent() && picture.format() != QImage::Format_RGBA8888)
        picture = picture.convertToFormat(QImage::Format_RGBA8888);
    worker()->composeWithMask(*m_operator, picture, picture, background);
    return true;
}

// The output is taken only at the frame's size, four bytes a pixel.
bool ChannelBackground::takeSegmentation(QImage &picture)
{
    const cv::Mat &output = m_operator->getOutputMat();
    if (output.empty() || output.type() != CV_8UC4 || output.cols != picture.width()
        || output.rows != picture.height())
        return false;
    // Comes after the size check, so an output that does not fit leaves the flag set.
    if (m_skipNextOutput) {
        m_skipNextOutput = false;
        return false;
    }
    // The image only wraps the operator's buffer; the copy gives the picture pixels of its own.
    picture = QImage(output.data, output.cols, output.rows, int(output.step[0]), QImage::Format_RGBA8888).copy();
    return true;
}

void ChannelBackground::releaseBuffers()
{
    if (m_worker)
        m_worker->releaseBuffers();
}

void ChannelBackground::clear()
{
    // Unlike remove(), this leaves the skip flag as it is.
    m_operator.reset();
    m_worker.reset();
}

OpenglBgPreProcess *ChannelBackground::worker()
{
    if (!m_worker)
        m_worker = std::make_unique<OpenglBgPreProcess>();
    return m_worker.get();
}
