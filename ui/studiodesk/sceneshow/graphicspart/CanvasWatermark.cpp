#include "CanvasWatermark.h"

#include "vyoimage/OpenglImageManager.h"

#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace {

const char kMarkPicture[] = ":/images/classroom/watermaskicon.svg";
constexpr double kReferenceSide = 720.0;

} // namespace

CanvasWatermark::CanvasWatermark(int sceneFilterId, int channelId)
    : m_sceneFilterId(sceneFilterId)
    , m_channelId(channelId)
{
    m_layer.channelFilterId = channelId;
}

QRect CanvasWatermark::markRect(const QSize &output)
{
    const double scale = std::min(output.width(), output.height()) / kReferenceSide;
    const int width = int(std::lround(kMarkWidth * scale));
    const int height = int(std::lround(kMarkHeight * scale));
    const int margin = int(std::lround(kMargin * scale));
    return QRect(output.width() - margin - width, margin, width, height) & QRect(QPoint(0, 0), output);
}

CanvasOverlayLayer CanvasWatermark::layer(const QSize &output)
{
    if (output != m_output && output.width() > 0 && output.height() > 0)
        render(output);
    return m_layer;
}

void CanvasWatermark::render(const QSize &output)
{
    m_output = output;
    m_layer.outputRect = markRect(output);
    QImage picture(m_layer.outputRect.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(QString::fromLatin1(kMarkPicture)).render(&painter, QRectF(picture.rect()));
    painter.end();
    m_layer.picture = picture;
    if (m_sceneFilterId >= 0 && m_channelId >= 0)
        OpenglImageManager::instance()->sendChannelFrame(m_sceneFilterId, m_channelId, picture, false, true, false);
}
