/*
 * Composes each frame in one reused image: the caller's picture first, scaled to the output size
 * if needed, then the figure in flat shapes. Loading sets the model, size and image that drawing
 * relies on, and unloading clears the size, which is what marks the renderer as empty. All shapes
 * are sized from the shorter output side, so the figure keeps its proportions in landscape and
 * portrait.
 */
#include "FigureRenderer.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// Positions in the caller's coefficient list; the values between them are not read.
enum Coefficient { MouthOpen = 0, LeftEyeClosed = 1, RightEyeClosed = 2, PitchDegrees = 49, YawDegrees = 50,
                   RollDegrees = 51 };

// A missing list or a short one gives 0, the neutral value of every coefficient used here; others
// are limited to low..high.
float coefficient(const float *values, int count, Coefficient index, float low, float high)
{
    if (!values || index >= count)
        return 0.0f;
    return std::clamp(values[index], low, high);
}

} // namespace

void FigureRenderer::load(const FigureModel &model, const QSize &output)
{
    m_model = model;
    m_output = output;
    m_frame = QImage(output, QImage::Format_RGBA8888);
}

void FigureRenderer::unload()
{
    m_output = QSize();
    m_frame = QImage();
}

const QImage *FigureRenderer::render(const float *coefficients, int count, const unsigned char *pixels, int width,
                                     int height, bool overBackground)
{
    if (!isLoaded() || !pixels || width <= 0 || height <= 0)
        return nullptr;
    // Wraps the caller's pixels without copying, so they must stay valid until this call returns.
    // Rows are taken as packed, with no padding.
    const QImage picture(pixels, width, height, width * 4, QImage::Format_RGBA8888);
    QPainter painter(&m_frame);
    // Replaces every pixel, alpha included, so nothing of the previous frame shows through a
    // transparent picture.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (picture.size() == m_output)
        painter.drawImage(0, 0, picture);
    else
        painter.drawImage(QRect(QPoint(0, 0), m_output), picture);
    // Back to blending, which the smoothed edges of the shapes need to mix with the picture.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing);
    drawFigure(painter, coefficients, count, overBackground);
    return &m_frame;
}

// In units of the output's shorter side; the head is drawn about its centre
// so the angles turn it in place.
void FigureRenderer::drawFigure(QPainter &painter, const float *coefficients, int count, bool overBackground) const
{
    // For 1280 by 720 the unit is 720 and the head's centre is (640, 324).
    const qreal unit = std::min(m_output.width(), m_output.height());
    const QPointF centre(m_output.width() / 2.0, m_output.height() * 0.45);
    const float pitch = coefficient(coefficients, count, PitchDegrees, -90.0f, 90.0f);
    const float yaw = coefficient(coefficients, count, YawDegrees, -90.0f, 90.0f);
    const float roll = coefficient(coefficients, count, RollDegrees, -90.0f, 90.0f);

    // Over the camera picture the figure keeps the presenter's body.
    if (!overBackground) {
        // The ellipse's centre lies below the picture, so only the shoulders show: at 720 high it
        // is at 806.4 with a half height of 360, and its top is at 446.4.
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_model.body);
        painter.drawEllipse(QPointF(centre.x(), m_output.height() + unit * 0.12), unit * 0.42, unit * 0.5);
    }
    painter.save();
    // A yaw of 45 moves the head 720 * 0.3 * 0.5 = 108 pixels to the right, a pitch of 45 moves it
    // 72 down. Rotating before scaling keeps the narrowing along the head's own width when it is
    // tilted.
    painter.translate(centre + QPointF(unit * 0.3 * yaw / 90.0, unit * 0.2 * pitch / 90.0));
    painter.rotate(roll);
    const qreal radius = unit * 0.22;
    // A turned head shows less of its width.
    const qreal widthScale = 1.0 - 0.35 * std::abs(yaw) / 90.0;
    painter.scale(widthScale, 1.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_model.skin);
    painter.drawEllipse(QPointF(0, 0), radius, radius * 1.1);
    const QRectF crown(-radius, -radius * 1.15, radius * 2, radius * 1.4);
    QPainterPath hair;
    // Starts at the left end and sweeps clockwise over the top to the right; closing adds the
    // straight fringe, 0.45 of the radius above the centre and so clear of the eyes.
    hair.arcMoveTo(crown, 180);
    hair.arcTo(crown, 180, -180);
    hair.closeSubpath();
    painter.setBrush(m_model.hair);
    painter.drawPath(hair);

    // The face moves across the head as it turns.
    const qreal faceShift = radius * 0.45 * yaw / 90.0;
    painter.setBrush(m_model.eyes);
    const float closed[] = {coefficient(coefficients, count, LeftEyeClosed, 0.0f, 1.0f),
                            coefficient(coefficients, count, RightEyeClosed, 0.0f, 1.0f)};
    for (int side = 0; side < 2; ++side) {
        const qreal x = faceShift + (side == 0 ? -1 : 1) * radius * 0.38;
        // The floor of 0.06 leaves a shut eye visible as a thin line.
        const qreal open = std::max(0.06, 1.0 - double(closed[side]));
        painter.drawEllipse(QPointF(x, radius * 0.05), radius * 0.12, radius * 0.14 * open);
    }
    const qreal mouth = coefficient(coefficients, count, MouthOpen, 0.0f, 1.0f);
    painter.setBrush(m_model.mouth);
    // The half height runs from 0.04 of the radius when shut to 0.26 when fully open, so a shut
    // mouth is still drawn.
    painter.drawEllipse(QPointF(faceShift, radius * 0.55), radius * 0.28, radius * (0.04 + 0.22 * mouth));
    painter.restore();
}
