// Draws the studio's animation frames at build time:
//   <out>/animation_en/animation_00.png ... animation_79.png   the countdown, English caption
//   <out>/animation_zh/animation_00.png ... animation_79.png   the same with the Chinese caption
//   <out>/animation_REC/REC_0.png ... REC_39.png              the pulsing dot of the REC pill
//   <out>/uploading/uploading_0.png ... uploading_21.png      the uploads' mark, one loop (24 by 24)
//   <out>/spinners/waiting16.gif     the white spinner of the "Connecting" badge (16 by 16)
//   <out>/spinners/connecting.gif    the blue spinner of the live button while it connects (15 by 15)
//   <out>/spinners/connecting_blue.gif  the white spinner of the stream settings' start button (16 by 16)
// Countdown pictures are 500 by 500 and transparent: picture 00 is empty; the
// drawing grows in over 01-24 with the digit 3, shows 2 over 25-44 and 1 from
// 45; the board claps shut over 62-64, the drawing fades out over 65-67 and
// 68-79 are empty.
//   studioanimations <output folder>

#include "GifWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>

namespace {

const int kCountdownFrames = 80;
const int kRecFrames = 40;
const int kUploadingFrames = 22;
const QSize kCountdownSize(500, 500);
const QSize kRecSize(32, 32);

struct CountdownLook
{
    double scale = 1.0;     // of the whole drawing, about the centre
    double opacity = 1.0;
    double clapAngle = -28; // degrees the top stick stands open
    int digit = 3;
};

CountdownLook lookOf(int frame)
{
    CountdownLook look;
    if (frame <= 24)
        look.scale = 0.4 + 0.6 * qMin(1.0, frame / 12.0);
    look.digit = frame <= 24 ? 3 : frame <= 44 ? 2 : 1;
    if (frame >= 62)
        look.clapAngle = frame >= 64 ? 0 : -28 + 14 * (frame - 61);
    if (frame >= 65)
        look.opacity = qMax(0.0, 1.0 - (frame - 64) / 3.0);
    return look;
}

void drawStripes(QPainter *painter, const QRectF &stick)
{
    painter->save();
    painter->setClipRect(stick);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    for (double x = stick.left() - stick.height(); x < stick.right(); x += 44) {
        QPainterPath stripe;
        stripe.moveTo(x, stick.bottom());
        stripe.lineTo(x + 22, stick.bottom());
        stripe.lineTo(x + 22 + stick.height(), stick.top());
        stripe.lineTo(x + stick.height(), stick.top());
        stripe.closeSubpath();
        painter->drawPath(stripe);
    }
    painter->restore();
}

void drawCountdown(QPainter *painter, const CountdownLook &look, const QString &caption)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter->setOpacity(look.opacity);
    painter->translate(250, 250);
    painter->scale(look.scale, look.scale);
    painter->translate(-250, -250);

    const QColor board(0x1F, 0x1F, 0x22);
    const QRectF body(110, 150, 280, 190);
    painter->setPen(Qt::NoPen);
    painter->setBrush(board);
    painter->drawRoundedRect(body, 18, 18);
    const QRectF lowerStick(110, 118, 280, 30);
    painter->drawRoundedRect(lowerStick, 6, 6);
    drawStripes(painter, lowerStick);

    painter->save();
    painter->translate(114, 118);
    painter->rotate(look.clapAngle);
    const QRectF upperStick(-4, -32, 280, 30);
    painter->setBrush(board);
    painter->drawRoundedRect(upperStick, 6, 6);
    drawStripes(painter, upperStick);
    painter->restore();

    QFont font;
    font.setPixelSize(150);
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(body, Qt::AlignCenter, QString::number(look.digit));

    font.setPixelSize(34);
    painter->setFont(font);
    painter->setPen(QColor(0xFF, 0xFF, 0xFF));
    painter->drawText(QRectF(40, 350, 420, 60), Qt::AlignCenter, caption);
}

bool writeCountdown(const QString &folder, const QString &caption)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int frame = 0; frame < kCountdownFrames; ++frame) {
        QImage image(kCountdownSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        if (frame >= 1 && frame <= 67) {
            QPainter painter(&image);
            drawCountdown(&painter, lookOf(frame), caption);
        }
        const QString name = QStringLiteral("%1/animation_%2.png").arg(folder).arg(frame, 2, 10, QLatin1Char('0'));
        if (!image.save(name, "PNG"))
            return false;
    }
    return true;
}

bool writeRecFrames(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int frame = 0; frame < kRecFrames; ++frame) {
        QImage image(kRecSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const double pulse = 0.5 + 0.5 * std::cos(2 * M_PI * frame / kRecFrames);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xFB, 0x2C, 0x36, 60 + static_cast<int>(80 * pulse)));
        painter.drawEllipse(QPointF(16, 16), 15, 15);
        painter.setBrush(QColor(0xFB, 0x2C, 0x36));
        painter.drawEllipse(QPointF(16, 16), 7 + 2 * pulse, 7 + 2 * pulse);
        painter.end();
        if (!image.save(QStringLiteral("%1/REC_%2.png").arg(folder).arg(frame), "PNG"))
            return false;
    }
    return true;
}

// The uploads' mark: an arrow rising through a blue ring, one loop over the
// frames.
bool writeUploadingFrames(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int frame = 0; frame < kUploadingFrames; ++frame) {
        QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x42, 0x57, 0xFF, 60), 8));
        painter.drawEllipse(QPointF(48, 48), 40, 40);
        painter.setPen(QPen(QColor(0x42, 0x57, 0xFF), 8, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(QRectF(8, 8, 80, 80), 90 * 16 - frame * 360 * 16 / kUploadingFrames, -100 * 16);
        const double rise = 10.0 * std::sin(M_PI * frame / kUploadingFrames);
        painter.setPen(QPen(QColor(0x42, 0x57, 0xFF), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPointF(48, 68 - rise), QPointF(48, 30 - rise));
        painter.drawPolyline(QPolygonF({QPointF(34, 44 - rise), QPointF(48, 30 - rise), QPointF(62, 44 - rise)}));
        painter.end();
        const QImage small = image.scaled(24, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!small.save(QStringLiteral("%1/uploading_%2.png").arg(folder).arg(frame), "PNG"))
            return false;
    }
    return true;
}

// Eight dots on a ring, the head full and the tail fading; each frame turns
// the ring by one dot.
bool writeSpinner(const QString &path, int side, const QColor &ink, const QColor &matte)
{
    const int dots = 8;
    const int scale = 8;   // drawn large, then scaled down smoothly
    GifWriter gif(QSize(side, side), ink, matte);
    for (int frame = 0; frame < dots; ++frame) {
        QImage big(side * scale, side * scale, QImage::Format_ARGB32_Premultiplied);
        big.fill(Qt::transparent);
        QPainter painter(&big);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.translate(big.width() / 2.0, big.height() / 2.0);
        const double ring = big.width() * 0.36;
        const double dot = big.width() * 0.10;
        for (int i = 0; i < dots; ++i) {
            QColor shade = ink;
            shade.setAlphaF(1.0 - 0.8 * ((i - frame + dots) % dots) / double(dots - 1));
            painter.setBrush(shade);
            const double angle = -2 * M_PI * i / dots;
            painter.drawEllipse(QPointF(ring * std::sin(angle), -ring * std::cos(angle)), dot, dot);
        }
        painter.end();
        gif.addFrame(big.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 10);
    }
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
           && file.write(gif.bytes()) > 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: studioanimations <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const bool written = writeCountdown(out + QStringLiteral("/animation_en"), QStringLiteral("Start Recording"))
        && writeCountdown(out + QStringLiteral("/animation_zh"), QStringLiteral("即将开始录制"))
        && writeRecFrames(out + QStringLiteral("/animation_REC"))
        && writeUploadingFrames(out + QStringLiteral("/uploading"))
        // On the badge's blue at 60 % over white, and on the live button's white.
        && writeSpinner(out + QStringLiteral("/spinners/waiting16.gif"), 16, Qt::white, QColor(147, 163, 243))
        && writeSpinner(out + QStringLiteral("/spinners/connecting.gif"), 15, QColor(0x2F, 0x6B, 0xFF), Qt::white)
        // On the start button's disabled blue.
        && writeSpinner(out + QStringLiteral("/spinners/connecting_blue.gif"), 16, Qt::white, QColor(0x8E, 0xAF, 0xFF));
    if (!written) {
        std::fprintf(stderr, "studioanimations: cannot write below %s\n", argv[1]);
        return 1;
    }
    return 0;
}
