// Renders the studio's hand-drawn SVG pictures to the PNG files the widgets
// name, at each drawing's own size, at build time.
//   svgtopng <output.png> <input.svg>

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
