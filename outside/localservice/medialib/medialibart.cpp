// Draws the local service's media library: four pictures with their posters
// and the frames of one short video, which the build encodes with ffmpeg.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// All three sizes are 16:9 and the drawings work in fractions of the size, so a poster shows the
// same picture as its large version.
const QSize kPictureSize(1280, 720);
const QSize kPosterSize(192, 108);
const QSize kFrameSize(640, 360);
// Also the period of the dots' movement: a new count changes how far they move per frame.
const int kFrameCount = 48;

using Drawing = std::function<void(QPainter &, const QSizeF &)>;

void dawnHills(QPainter &p, const QSizeF &s)
{
    QLinearGradient sky(0, 0, 0, s.height());
    sky.setColorAt(0, QColor(0xF6, 0xB0, 0x7A));
    sky.setColorAt(1, QColor(0xFB, 0xE3, 0xC4));
    p.fillRect(QRectF(QPointF(), s), sky);
    p.setBrush(QColor(0xFF, 0xF1, 0xB8));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(s.width() * 0.7, s.height() * 0.45), s.height() * 0.12, s.height() * 0.12);
    const QColor hills[] = {QColor(0x8E, 0x6C, 0x8A), QColor(0x5B, 0x4A, 0x6E), QColor(0x33, 0x2C, 0x50)};
    // Drawn from back to front, each layer covering the foot of the one before. At height 720 the
    // middle lines lie at 396, 482.4 and 568.8, and the sine moves the edge by up to 43.2 either
    // way.
    for (int layer = 0; layer < 3; ++layer) {
        // The outline starts at the bottom left, follows 65 points along the ridge and ends at the
        // bottom right; filling closes it.
        QPainterPath path(QPointF(0, s.height()));
        for (int x = 0; x <= 64; ++x) {
            const double fx = x / 64.0;
            const double y = s.height() * (0.55 + 0.12 * layer + 0.06 * std::sin(fx * 6.0 + layer * 1.7));
            path.lineTo(fx * s.width(), y);
        }
        path.lineTo(s.width(), s.height());
        p.setBrush(hills[layer]);
        p.drawPath(path);
    }
}

void oceanGrid(QPainter &p, const QSizeF &s)
{
    QLinearGradient sea(0, 0, s.width(), s.height());
    sea.setColorAt(0, QColor(0x0B, 0x3D, 0x6E));
    sea.setColorAt(1, QColor(0x1B, 0x8C, 0x9E));
    p.fillRect(QRectF(QPointF(), s), sea);
    p.setPen(QPen(QColor(255, 255, 255, 60), s.width() / 640.0));
    // Taken from the width for both directions, so the cells are square: 80 pixels at 1280x720,
    // which gives 16 by 9 cells.
    const double step = s.width() / 16.0;
    for (double x = 0; x <= s.width(); x += step)
        p.drawLine(QPointF(x, 0), QPointF(x, s.height()));
    for (double y = 0; y <= s.height(); y += step)
        p.drawLine(QPointF(0, y), QPointF(s.width(), y));
}

void paperDesk(QPainter &p, const QSizeF &s)
{
    p.fillRect(QRectF(QPointF(), s), QColor(0xC9, 0xA2, 0x7E));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFA, 0xF7, 0xF0));
    p.save();
    // With the origin at the centre, the rotation turns the sheet about its own middle.
    p.translate(s.width() * 0.5, s.height() * 0.5);
    p.rotate(-6);
    p.drawRect(QRectF(-s.width() * 0.28, -s.height() * 0.38, s.width() * 0.56, s.height() * 0.76));
    // Set only after the sheet is drawn, which therefore has no outline.
    p.setPen(QPen(QColor(0x9F, 0xB8, 0xD9), s.height() / 360.0));
    for (int line = 1; line < 12; ++line) {
        // Eleven lines from -0.317 to 0.313 of the height, inside the sheet's edges at -0.38 and
        // 0.38.
        const double y = -s.height() * 0.38 + line * s.height() * 0.063;
        p.drawLine(QPointF(-s.width() * 0.25, y), QPointF(s.width() * 0.25, y));
    }
    p.restore();
}

void warmRays(QPainter &p, const QSizeF &s)
{
    QRadialGradient glow(QPointF(s.width() * 0.2, s.height() * 0.2), s.width());
    glow.setColorAt(0, QColor(0xFF, 0xD5, 0x6B));
    glow.setColorAt(1, QColor(0xD9, 0x48, 0x2B));
    p.fillRect(QRectF(QPointF(), s), glow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    const QPointF origin(s.width() * 0.2, s.height() * 0.2);
    for (int ray = 0; ray < 9; ++ray) {
        // Rays start 0.2 radians apart and are 0.08 wide, so the nine span 0 to 1.68, from
        // pointing right to just past straight down.
        const double a = ray * 0.2;
        QPainterPath path(origin);
        // Twice the width reaches beyond the farthest corner, so the outer ends of the rays stay
        // out of sight.
        path.lineTo(origin + QPointF(std::cos(a) * s.width() * 2, std::sin(a) * s.width() * 2));
        path.lineTo(origin + QPointF(std::cos(a + 0.08) * s.width() * 2, std::sin(a + 0.08) * s.width() * 2));
        p.drawPath(path);
    }
}

// One frame of the video: dots drifting to the right, one loop over the frames.
void driftingDots(QPainter &p, const QSizeF &s, int frame)
{
    p.fillRect(QRectF(QPointF(), s), QColor(0x1E, 0x1B, 0x3A));
    p.setPen(Qt::NoPen);
    for (int dot = 0; dot < 24; ++dot) {
        // Dot 12 in frame 36 has phase 0.75 + 0.5 = 1.25, which wraps to 0.25 and puts it at x =
        // 160 of 640. Frame 48 would equal frame 0, so the video repeats without a jump.
        const double phase = (frame / double(kFrameCount) + dot / 24.0);
        const double x = std::fmod(phase, 1.0) * s.width();
        // The fractional part scatters the heights between 0.15 and 0.85: dot 2 gives 0.236 and
        // lands at about 0.315 of the height.
        const double y = s.height() * (0.15 + 0.7 * std::fmod(dot * 0.618, 1.0));
        // A hue must stay below 360, so dot 10 with 370 wraps to 10.
        p.setBrush(QColor::fromHsv((dot * 37) % 360, 150, 255));
        p.drawEllipse(QPointF(x, y), s.height() * 0.03, s.height() * 0.03);
    }
}

// The new image holds undefined pixels, so each drawing has to fill its whole area first. The file
// name's ending chooses the format, and false comes back if the file cannot be written.
bool save(const QString &path, const QSize &size, const Drawing &draw)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, QSizeF(size));
    // The painter must let go of the image before it is saved.
    painter.end();
    return image.save(path);
}

} // namespace

int main(int argc, char *argv[])
{
    // The platform is chosen when the application object is built, so this comes first; it lets
    // the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application has taken Qt's own options out of argc.
    if (argc != 2) {
        std::fprintf(stderr, "usage: medialibart <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // mkpath also succeeds for folders that exist, so the tool can run again on the same output.
    // After the first failure, ok stays false and the remaining steps are skipped.
    bool ok = QDir().mkpath(out + QStringLiteral("/poster")) && QDir().mkpath(out + QStringLiteral("/file"))
        && QDir().mkpath(out + QStringLiteral("/frames"));
    const std::pair<const char *, Drawing> pictures[] = {
        {"dawn_hills", dawnHills}, {"ocean_grid", oceanGrid}, {"paper_desk", paperDesk}, {"warm_rays", warmRays}};
    for (const auto &picture : pictures) {
        const QString name = QLatin1String(picture.first) + QStringLiteral(".png");
        ok = ok && save(out + QStringLiteral("/file/") + name, kPictureSize, picture.second)
            && save(out + QStringLiteral("/poster/") + name, kPosterSize, picture.second);
    }
    // Binds frame 0, since driftingDots takes one argument more than a Drawing passes.
    const auto firstFrame = [](QPainter &p, const QSizeF &s) { driftingDots(p, s, 0); };
    ok = ok && save(out + QStringLiteral("/poster/drifting_dots.png"), kPosterSize, firstFrame);
    for (int frame = 0; ok && frame < kFrameCount; ++frame) {
        // Two digits with a leading zero, frame_00.png to frame_47.png, keep the names in frame
        // order when sorted.
        const QString path = QStringLiteral("%1/frames/frame_%2.png").arg(out).arg(frame, 2, 10, QLatin1Char('0'));
        ok = save(path, kFrameSize, [frame](QPainter &p, const QSizeF &s) { driftingDots(p, s, frame); });
    }
    if (!ok) {
        std::fprintf(stderr, "medialibart: cannot write below %s\n", argv[1]);
        return 1;
    }
    return 0;
}
