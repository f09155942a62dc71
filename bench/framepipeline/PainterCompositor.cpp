/*
 * Runs a compose, convert and show cycle on one worker thread between start and stop. compose
 * draws the layers into a new picture, convert turns it into NV12 in a frame that is reused, and
 * the picture goes to the preview widget by queued call. The stamp read back from the picture
 * decides whether it counts as a new frame.
 */
#include "PainterCompositor.h"

#include "FrameStamp.h"

#include "capture/CFileBase.h"

#include <QPainter>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/macros.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

namespace {

const QSize kCompositorOutput(1280, 720);
const QColor kBackground(53, 53, 53);
constexpr int kCompositorFps = 30;


// Rows 64-byte aligned with room after each row and after the picture, for
// the vectors swscale reads past them.
QImage paddedPicture()
{
    constexpr int kSlack = 64;
    // 5120 bytes of pixels and 64 of slack make a stride of 5184, already a multiple of 64.
    const int stride = FFALIGN(kCompositorOutput.width() * 4 + kSlack, 64);
    auto *pixels = static_cast<uchar *>(av_malloc(size_t(stride) * size_t(kCompositorOutput.height()) + kSlack));
    // The pixels belong to the image data: av_free runs when the last QImage sharing them is gone.
    return QImage(pixels, kCompositorOutput.width(), kCompositorOutput.height(), stride, QImage::Format_RGB32,
                  av_free, pixels);
}

} // namespace

PainterCompositor::PainterCompositor(const QList<StudioScene::Layer> &layers)
    : m_layers(layers)
    , m_nv12(av_frame_alloc())
{
    m_converter = sws_getContext(kCompositorOutput.width(), kCompositorOutput.height(), AV_PIX_FMT_BGRA, kCompositorOutput.width(),
                                 kCompositorOutput.height(), AV_PIX_FMT_NV12, SWS_BILINEAR, nullptr, nullptr, nullptr);
    // av_frame_get_buffer sizes the planes from these three fields, so they are set before it is
    // called.
    m_nv12->format = AV_PIX_FMT_NV12;
    m_nv12->width = kCompositorOutput.width();
    m_nv12->height = kCompositorOutput.height();
    if (!m_converter || av_frame_get_buffer(m_nv12, 64) < 0)
        m_error = QStringLiteral("swscale has no BGRA to NV12 conversion");
    m_preview.setFixedSize(640, 360);
}

PainterCompositor::~PainterCompositor()
{
    // The worker uses the converter and the NV12 frame, so it has to end before they are freed.
    stop();
    sws_freeContext(m_converter);
    av_frame_free(&m_nv12);
}

void PainterCompositor::start()
{
    m_preview.show();
    m_stop = false;
    m_thread = std::thread([this] { run(); });
}

void PainterCompositor::stop()
{
    m_stop = true;
    // Not joinable before start or after an earlier stop, so the destructor can call stop a second
    // time.
    if (m_thread.joinable())
        m_thread.join();
    m_preview.hide();
}

void PainterCompositor::run()
{
    const auto period = std::chrono::nanoseconds(1000000000LL / kCompositorFps);
    auto next = std::chrono::steady_clock::now();
    while (!m_stop) {
        const QImage picture = compose();
        convert(picture);
        // A widget may be touched on the GUI thread only. The captured QImage shares the pixels
        // and keeps them alive until the call has run.
        QMetaObject::invokeMethod(
            &m_preview, [this, picture] { m_preview.showPicture(picture); }, Qt::QueuedConnection);
        const int stamp = FrameStamp::read(picture);
        if (stamp >= 0 && stamp != m_lastStamp && m_measuring) {
            ++m_newFrames;
            m_wrongSize += picture.size() == kCompositorOutput ? 0 : 1;
        }
        m_lastStamp = stamp;
        // The deadline moves on by a fixed 33333333 ns, not from the current time, so a late pass
        // shortens the next wait and the rate does not drift.
        next += period;
        std::this_thread::sleep_until(next);
    }
}

QImage PainterCompositor::compose() const
{
    QImage picture = paddedPicture();
    picture.fill(kBackground);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const StudioScene::Layer &layer : m_layers) {
        QImage source;
        layer.source->getImg(source);
        // A source without a picture leaves the background, or the layers below, in its area.
        if (!source.isNull())
            painter.drawImage(layer.area, source);
    }
    return picture;
}

void PainterCompositor::convert(const QImage &picture)
{
    const uint8_t *const source[] = {picture.constBits()};
    const int sourceStrides[] = {int(picture.bytesPerLine())};
    sws_scale(m_converter, source, sourceStrides, 0, kCompositorOutput.height(), m_nv12->data, m_nv12->linesize);
}

void PainterCompositor::Preview::showPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void PainterCompositor::Preview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_picture);
}
