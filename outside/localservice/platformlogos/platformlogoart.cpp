// Draws the logos of the local service's live platforms that have a mark of
// their own: the round logo of a channel and the larger mark of the platform
// choice's card (the card writes the name under it).
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

const int kLogoSide = 64;
const int kCardMarkSide = 56;

// Beamline: a beam of light widening from a bright source across a violet disc.
void beamline(QPainter &p, qreal side)
{
    QLinearGradient ground(0, 0, side, side);
    ground.setColorAt(0, QColor(0x5B, 0x4B, 0xE8));
    ground.setColorAt(1, QColor(0x2E, 0x1F, 0x9C));
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawEllipse(QRectF(0, 0, side, side));
    const QPointF source(side * 0.26, side * 0.72);
    QPainterPath beam(source);
    beam.lineTo(side * 0.86, side * 0.22);
    beam.lineTo(side * 0.92, side * 0.50);
    beam.closeSubpath();
    QLinearGradient light(source, QPointF(side * 0.9, side * 0.36));
    light.setColorAt(0, QColor(255, 255, 255, 250));
    light.setColorAt(1, QColor(255, 255, 255, 60));
    p.setBrush(light);
    p.drawPath(beam);
    p.setBrush(QColor(0xFF, 0xE0, 0x7A));
    p.drawEllipse(source, side * 0.11, side * 0.11);
}

bool save(const QString &path, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    beamline(painter, side);
    painter.end();
    return image.save(path, "PNG");
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: platformlogoart <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const bool ok = QDir().mkpath(out) && save(out + QStringLiteral("/beamline.png"), kLogoSide)
                    && save(out + QStringLiteral("/beamline_card.png"), kCardMarkSide);
    if (!ok) {
        std::fprintf(stderr, "platformlogoart: cannot write below %s\n", argv[1]);
        return 1;
    }
    return 0;
}
