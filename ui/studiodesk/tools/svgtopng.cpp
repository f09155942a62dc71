// Renders the hand-drawn SVG pictures (the studio's and the updater's) to
// the PNG files the widgets name, at each drawing's own size, at build time.
//   svgtopng <output.png> <input.svg>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: svgtopng <output.png> <input.svg>\n");
        return 2;
    }
    // Text in a drawing needs the font database, which needs an application;
    // no display is used, and the platform's remarks on the session (no
    // runtime folder in a build) are no build's concern.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type >= QtCriticalMsg)
            std::fprintf(stderr, "svgtopng: %s\n", qPrintable(message));
    });
    QGuiApplication app(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[2]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "svgtopng: cannot read %s\n", argv[2]);
        return 1;
    }
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "svgtopng: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
