/*
 * Paints the stand-by picture with QPainter and converts it to a raw frame. picture() draws the
 * ground, the camera, the stroke and the name in that order, each over the last, with measures
 * derived from the frame size. frame() takes that image through an NV12 frame to the wanted
 * format.
 */
#include "CameraOffPicture.h"

#include "QueueFollower.h"
#include "vyoimage/SharedNv12Frame.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <memory>

namespace {

const QColor kGroundTop(0x26, 0x2b, 0x36);
const QColor kGroundBottom(0x14, 0x17, 0x1d);
const QColor kCamera(0x9a, 0xa3, 0xb5);
const QColor kStroke(0xe0, 0x4f, 0x5f);
const QColor kName(0xc8, 0xce, 0xda);

// The camera: a rounded body with a lens and the wedge of a webcam's
// viewfinder, centred on centre, unit wide.
void drawCamera(QPainter &painter, const QPointF &centre, qreal unit)
{
    // The body reaches from -0.5 to +0.22 units around the centre and the wedge from +0.26 to
    // +0.5, so together they span one unit with a gap of 0.04.
    const QRectF body(centre.x() - unit * 0.5, centre.y() - unit * 0.3, unit * 0.72, unit * 0.6);
    QPainterPath wedge;
    wedge.moveTo(body.right() + unit * 0.04, centre.y() - unit * 0.08);
    wedge.lineTo(centre.x() + unit * 0.5, centre.y() - unit * 0.24);
    wedge.lineTo(centre.x() + unit * 0.5, centre.y() + unit * 0.24);
    wedge.lineTo(body.right() + unit * 0.04, centre.y() + unit * 0.08);
    wedge.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kCamera);
    painter.drawRoundedRect(body, unit * 0.08, unit * 0.08);
    painter.drawPath(wedge);
    // Filled in a ground colour, the lens looks like a hole in the body.
    painter.setBrush(kGroundBottom);
    painter.drawEllipse(body.center(), unit * 0.16, unit * 0.16);
}

// Draws the same line twice: first wide in a ground colour, then half as wide in red. This leaves
// a dark rim of 0.035 units on each side that sets the stroke off from the camera.
void drawStroke(QPainter &painter, const QPointF &centre, qreal unit)
{
    QPen pen(kGroundTop, unit * 0.14, Qt::SolidLine, Qt::RoundCap);
    const QPointF from(centre.x() - unit * 0.48, centre.y() - unit * 0.48);
    const QPointF to(centre.x() + unit * 0.48, centre.y() + unit * 0.48);
    painter.setPen(pen);
    painter.drawLine(from, to);
    pen.setColor(kStroke);
    pen.setWidthF(unit * 0.07);
    painter.setPen(pen);
    painter.drawLine(from, to);
}

} // namespace

QImage CameraOffPicture::picture(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    // An empty or invalid size gives a null image, which a painter cannot draw on.
    if (image.isNull())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, size.height());
    ground.setColorAt(0, kGroundTop);
    ground.setColorAt(1, kGroundBottom);
    painter.fillRect(image.rect(), ground);

    // Taken from the shorter side, so the camera fits upright frames too. At 1280x720 the unit is
    // 230.4 and the centre (640, 316.8).
    const qreal unit = qMin(size.width(), size.height()) * 0.32;
    const QPointF centre(size.width() / 2.0, size.height() * 0.44);
    drawCamera(painter, centre, unit);
    drawStroke(painter, centre, unit);

    QFont font;
    // At 1280x720 this is 50 px; the floor of 8 keeps the size positive for tiny frames.
    font.setPixelSize(qMax(8, int(unit * 0.22)));
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(kName);
    const QRectF nameBox(0, centre.y() + unit * 0.62, size.width(), unit * 0.4);
    painter.drawText(nameBox, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Ocuvi"));
    return image;
}

QByteArray CameraOffPicture::frame(const QSize &size, VirtualCamFrameConverter::OutputFormat format)
{
    const std::shared_ptr<SharedNv12Frame> nv12 =
        SharedNv12Frame::fromPicture(picture(size), size.width(), size.height());
    if (!nv12)
        return QByteArray();
    // Left uninitialised because the converter fills it, so frameBytes() and the converter must
    // agree on the size of a frame.
    QByteArray converted(int(QueueFollower::frameBytes(format, size)), Qt::Uninitialized);
    const VirtualCamFrameConverter converter(format, size.width(), size.height(), size.width(), size.height());
    converter.convert(reinterpret_cast<unsigned char *>(converted.data()), nv12->bytes());
    return converted;
}
